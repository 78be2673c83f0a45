// The header of a wave file. What it tells fits the file, and the same facts written as a plain
// header of their own read back the same.

#include <cstring>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "sound/d_wave.h"

using namespace qb;
using qb::fuzz::Require;

namespace {

void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

// The smallest header that says the same: a "fmt " chunk of 16 bytes and the data chunk.
std::string PlainHeader(const TWaveInfo& info) {
  std::string out = "RIFF";
  Put32(out, static_cast<std::uint32_t>(36 + info.DataBytes));
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, info.Format);
  Put16(out, info.Channels);
  Put32(out, info.SampleRate);
  Put32(out, info.ByteRate);
  Put16(out, info.BlockAlign);
  Put16(out, info.BitsPerSample);
  out += "data";
  Put32(out, static_cast<std::uint32_t>(info.DataBytes));
  return out;
}

bool Same(const TWaveInfo& a, const TWaveInfo& b) {
  return a.Format == b.Format && a.Channels == b.Channels && a.SampleRate == b.SampleRate &&
         a.ByteRate == b.ByteRate && a.BlockAlign == b.BlockAlign &&
         a.BitsPerSample == b.BitsPerSample && a.DataBytes == b.DataBytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string head = fuzz::AsText(data, size);
  // The header is the whole file, or the first bytes of a file far longer.
  for (const std::uint64_t fileSize :
       {std::uint64_t{size}, std::uint64_t{size} + (std::uint64_t{1} << 33)}) {
    const std::optional<TWaveInfo> info = ParseWaveHeader(head, fileSize);
    if (!info) continue;
    Require(info->DataBytes <= fileSize, "the sound data fits the file");
    Require(info->DataBytes <= 0xFFFFFFFFu, "the sound data fits its chunk's size field");
    Require(info->ByteRate > 0 && info->Channels > 0 && info->SampleRate > 0,
            "a playable header gives a rate");
    Require(info->DurationMs() * info->ByteRate >= info->DataBytes * 1000,
            "the playing time is rounded up");
    const std::string plain = PlainHeader(*info);
    const std::optional<TWaveInfo> back = ParseWaveHeader(plain, plain.size() + info->DataBytes);
    Require(back.has_value() && Same(*back, *info), "the same facts in a plain header read back");
  }
  return 0;
}
