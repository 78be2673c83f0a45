/*
 * Helpers that fuzz targets share for working with files. They make one scratch folder per
 * process, under TMPDIR, else /dev/shm, else /tmp, and remove it with its contents when the
 * process ends. Reads and writes of files check their outcome through Require. ScratchFolders
 * points both the data and the games folders at that scratch folder. On its first call it also
 * swaps the fsync call for one that does nothing, so saves skip the disk flush.
 */
#include "fuzz_support.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "model/d_files.h"

namespace qb::fuzz {

namespace fs = std::filesystem;

// Cuts at the first CR or LF, whichever comes first, so "ab\r\ncd" gives "ab"; text with no line
// break comes back whole.
std::string_view FirstLine(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  return end == std::string_view::npos ? text : text.substr(0, end);
}

namespace {
struct TScratch {
  std::string Path;
  TScratch() {
    const char* base = std::getenv("TMPDIR");
    std::error_code ec;
    const fs::path shm("/dev/shm");
    // A non-empty TMPDIR wins, then /dev/shm if it is a directory; an error from the check counts
    // as absent and falls through to /tmp.
    std::string root = base != nullptr && *base != '\0' ? base
                       : fs::is_directory(shm, ec)      ? shm.string()
                                                        : "/tmp";
    std::string pattern = root + "/quimbo-fuzz-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place inside pattern's buffer, so pattern then names the
    // created folder; the trailing slash lets callers append file names directly.
    Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    Path = pattern + "/";
  }
  ~TScratch() {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
};
}  // namespace

const std::string& ScratchFolder() {
  // Built on first use, once per process; its destructor removes the folder when the program
  // exits.
  static const TScratch scratch;
  return scratch.Path;
}

void CleanScratch() {
  std::error_code ec;
  // Only plain files are removed and subfolders stay; a folder that cannot be listed leaves the
  // loop with nothing done.
  for (const auto& entry : fs::directory_iterator(ScratchFolder(), ec)) {
    std::error_code rm;
    if (!entry.is_directory(rm)) fs::remove(entry.path(), rm);
  }
}

// Tells a missing file (exists false) from an empty one (exists true); both return empty bytes.
std::string FileBytes(const std::string& path, bool& exists) {
  std::error_code ec;
  exists = fs::exists(path, ec);
  if (!exists) return {};
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SavedBytes(const std::string& path) {
  bool exists = false;
  std::string bytes = FileBytes(path, exists);
  Require(exists, "a saved file exists");
  return bytes;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "the scratch file can be written");
}

void SkipDiskFlush() {
  // Every later fsync through FileCalls reports success without flushing.
  FileCalls().Fsync = [](int) { return 0; };
}

TFolders ScratchFolders() {
  // The lambda runs only once, so the fsync swap happens on the first call; games and data share
  // one folder.
  static const TFolders folders = [] {
    SkipDiskFlush();
    TFolders f;
    f.Data = ScratchFolder();
    f.Games = f.Data;
    return f;
  }();
  return folders;
}

bool SameMoves(const TLevSol& a, const TLevSol& b) {
  if (a.Count() != b.Count()) return false;
  // Moves are numbered from 1 to Count.
  for (int i = 1; i <= a.Count(); ++i) {
    if (a.MoveAt(i) != b.MoveAt(i)) return false;
  }
  return true;
}

std::string ShippedData() {
  // Adjacent string literals join here, so the macro has to expand to a string literal.
  return QUIMBO_SOURCE_DATA "/";
}

}  // namespace qb::fuzz
