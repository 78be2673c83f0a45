/*
 * Reads the header of a RIFF WAVE file. ReadWaveHeader takes the file's size and its first 64 KiB
 * and hands both to ParseWaveHeader. That function walks the chunks after the 12-byte RIFF header,
 * reads the format from "fmt " and stops at "data". When the data chunk claims more bytes than the
 * file holds, the file size caps the data length.
 */
#include "sound/d_wave.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace qb {

namespace {

// How much of a file is read to find the "data" chunk behind any list or fact chunks.
constexpr std::size_t kHeadBytes = 64 * 1024;

std::uint32_t U32(std::string_view s, std::size_t at) {
  std::uint32_t v = 0;
  // Little-endian: byte 3 is shifted in first, so the bytes 10 00 00 00 give 16.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

std::uint16_t U16(std::string_view s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                    (static_cast<unsigned char>(s[at + 1]) << 8));
}

}  // namespace

std::uint64_t TWaveInfo::DurationMs() const {
  if (ByteRate == 0) return 0;
  // Rounds up: 1000 data bytes at 44100 bytes a second are 22.7 ms, returned as 23. A zero
  // ByteRate gives 0 instead of a division by zero.
  return (DataBytes * 1000 + ByteRate - 1) / ByteRate;
}

std::optional<TWaveInfo> ParseWaveHeader(std::string_view head, std::uint64_t fileSize) {
  if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return {};
  TWaveInfo info;
  bool haveFormat = false;
  std::uint64_t at = 12;
  // Each chunk needs its 8-byte id and size inside the bytes read; a "data" chunk that starts
  // beyond them gives nothing.
  while (at + 8 <= head.size()) {
    const std::string_view id = head.substr(static_cast<std::size_t>(at), 4);
    const std::uint32_t size = U32(head, static_cast<std::size_t>(at + 4));
    const std::uint64_t body = at + 8;
    if (id == "fmt ") {
      // The format body needs 16 bytes, both as declared in the chunk and as actually read.
      if (size < 16 || body + 16 > head.size()) return {};
      const auto b = static_cast<std::size_t>(body);
      info.Format = U16(head, b);
      info.Channels = U16(head, b + 2);
      info.SampleRate = U32(head, b + 4);
      info.ByteRate = U32(head, b + 8);
      info.BlockAlign = U16(head, b + 12);
      info.BitsPerSample = U16(head, b + 14);
      if (info.Channels == 0 || info.SampleRate == 0 || info.ByteRate == 0 ||
          info.BlockAlign == 0) {
        return {};
      }
      haveFormat = true;
    } else if (id == "data") {
      // A "data" chunk met before "fmt " makes the file unusable.
      if (!haveFormat) return {};
      // held is the byte count from the data's start to the file's end. A 1044-byte file with data
      // at 44 holds 1000 bytes, so a declared size of 4000 yields 1000.
      const std::uint64_t held = fileSize > body ? fileSize - body : 0;
      info.DataBytes = std::min<std::uint64_t>(size, held);
      return info;
    }
    // Odd sizes skip one pad byte: a 3-byte chunk at 12 puts the next chunk at 12 + 8 + 3 + 1 =
    // 24.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return {};
}

std::optional<TWaveInfo> ReadWaveHeader(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(std::filesystem::path(path), ec);
  if (ec) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Shorter files give fewer bytes, so the string is cut to what was read before parsing.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return ParseWaveHeader(head, size);
}

}  // namespace qb
