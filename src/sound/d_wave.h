#pragma once
// The header of a wave file: enough to tell a playable file from a broken one and to know how
// long it plays. Standard library only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

struct TWaveInfo {
  std::uint16_t Format = 0;  // 1 for PCM
  std::uint16_t Channels = 0;
  std::uint32_t SampleRate = 0;
  std::uint32_t ByteRate = 0;
  std::uint16_t BlockAlign = 0;
  std::uint16_t BitsPerSample = 0;
  std::uint64_t DataBytes = 0;  // the sound data the file really holds

  // Playing time, rounded up to the next millisecond.
  std::uint64_t DurationMs() const;
};

// Reads the RIFF WAVE header from the first bytes of a file of `fileSize` bytes: the "fmt " chunk,
// then the "data" chunk's start. Nothing when the bytes are no wave file, a chunk is missing or
// cut, or the format gives no playing rate. A data chunk longer than the file counts only what
// the file holds.
std::optional<TWaveInfo> ParseWaveHeader(std::string_view head, std::uint64_t fileSize);

// The same for a file; nothing when it cannot be read.
std::optional<TWaveInfo> ReadWaveHeader(const std::string& path);

}  // namespace qb
