#pragma once
// What the fuzz targets share: a property check that stops the run with its message, a scratch
// data folder of this process, and the game files that come with the program.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "games/qb_folders.h"
#include "model/qb_levsol.h"

namespace qb::fuzz {

// A property the reader must keep; a failure is a finding, reported like a crash.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s\n", what);
  std::abort();
}

inline std::string AsText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The first line of the input (without its end), as the readers of one line are handed it.
std::string_view FirstLine(std::string_view text);

// A folder of this process, emptied of everything but the shipped games when `clean` is called;
// removed when the process ends normally. Ends in "/".
const std::string& ScratchFolder();
// Removes every file of the scratch folder.
void CleanScratch();
// The whole content of a file, or empty when there is none (with `exists` false).
std::string FileBytes(const std::string& path, bool& exists);
// The content of a file just saved, which must be there.
std::string SavedBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);
// Files are rewritten as the game does it, but not flushed to disk: no property here depends on
// a power cut, and a flush per run would cost most of the fuzzing time.
void SkipDiskFlush();
// Data and game folders both in the scratch folder, with the disk flush skipped.
TFolders ScratchFolders();
// The same moves in the same order.
bool SameMoves(const TLevSol& a, const TLevSol& b);
// The program's own content folder in the source tree ("data/"), ending in "/".
std::string ShippedData();

}  // namespace qb::fuzz
