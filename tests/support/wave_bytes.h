/*
 * Builds little-endian RIFF/WAVE files in memory so tests can hand exact bytes to the sound code.
 * Chunk frames a body with its id and size, FormatChunk builds a PCM "fmt " body, Riff wraps the
 * chunks, and SilentWave combines them into a silent file.
 */
#pragma once
// Wave files built byte by byte for the tests.

#include <cstdint>
#include <string>

namespace qb::test {

// Lowest byte first: 0x12345678 is written as 78 56 34 12.
inline void PutU32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void PutU16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string s = id;
  PutU32(s, static_cast<std::uint32_t>(body.size()));
  s += body;
  // RIFF chunks start on even offsets, so an odd body gets one pad byte that the size field does
  // not count.
  if (body.size() % 2) s += '\0';
  return s;
}

inline std::string FormatChunk(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  std::string body;
  const auto align = static_cast<std::uint16_t>(channels * bits / 8);
  PutU16(body, 1);
  PutU16(body, channels);
  PutU32(body, rate);
  PutU32(body, rate * align);
  PutU16(body, align);
  PutU16(body, bits);
  return Chunk("fmt ", body);
}

inline std::string Riff(const std::string& chunks) {
  std::string s = "RIFF";
  PutU32(s, static_cast<std::uint32_t>(4 + chunks.size()));
  return s + "WAVE" + chunks;
}

// A silent PCM file of the given length.
inline std::string SilentWave(std::uint32_t ms, std::uint16_t channels = 1,
                              std::uint32_t rate = 8000, std::uint16_t bits = 8) {
  // With the defaults and 500 ms: 8000 * 1 * 1 * 500 / 1000 = 4000 bytes of silence.
  const std::uint32_t bytes = rate * channels * (bits / 8) * ms / 1000;
  return Riff(FormatChunk(channels, rate, bits) +
              Chunk("data", std::string(bytes, bits == 8 ? '\x80' : '\0')));
}

}  // namespace qb::test
