#include "model/d_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "model/qb_error.h"

namespace qb {

TTextReader TTextReader::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IoError("Cannot open file " + path);
  std::ostringstream all;
  all << in.rdbuf();
  if (in.bad()) throw IoError("Cannot read file " + path);
  return TTextReader(std::move(all).str());
}

TTextReader TTextReader::FromFileHead(const std::string& path, int lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IoError("Cannot open file " + path);
  std::string text;
  char block[4096];
  long ends = 0;
  // Whole blocks until enough line feeds were seen (a file with CR alone is read whole); a
  // header is rarely more than one block.
  while (ends < lines && in.read(block, sizeof block).gcount() > 0) {
    const auto n = static_cast<std::size_t>(in.gcount());
    text.append(block, n);
    ends += std::count(block, block + n, '\n');
  }
  if (in.bad()) throw IoError("Cannot read file " + path);
  return TTextReader(std::move(text));
}

bool TTextReader::ReadLine(std::string& line) {
  line.clear();
  if (Eof()) return false;
  std::size_t end = FPos;
  while (end < FText.size() && FText[end] != '\r' && FText[end] != '\n') ++end;
  line.assign(FText, FPos, end - FPos);
  FPos = end;
  SkipLine();
  return true;
}

std::string TTextReader::ReadLine() {
  std::string line;
  ReadLine(line);
  return line;
}

void TTextReader::SkipLine() {
  while (!Eof() && FText[FPos] != '\r' && FText[FPos] != '\n') ++FPos;
  if (Eof()) return;
  if (FText[FPos] == '\r') {
    ++FPos;
    if (!Eof() && FText[FPos] == '\n') ++FPos;
  } else {
    ++FPos;
  }
}

bool TTextReader::ReadNumber(std::int64_t& value) {
  while (!Eof() && (FText[FPos] == ' ' || FText[FPos] == '\t')) ++FPos;
  std::size_t p = FPos;
  bool negative = false;
  if (p < FText.size() && (FText[p] == '+' || FText[p] == '-')) negative = FText[p++] == '-';
  if (p >= FText.size() || FText[p] < '0' || FText[p] > '9') return false;
  std::uint32_t v = 0;
  while (p < FText.size() && FText[p] >= '0' && FText[p] <= '9') {
    v = v * 10u + static_cast<std::uint32_t>(FText[p] - '0');
    ++p;
  }
  FPos = p;
  const auto s = static_cast<std::int64_t>(static_cast<std::int32_t>(v));
  value = negative ? -s : s;
  return true;
}

void ReplaceFile(const std::string& path, std::string_view contents) {
  ReplaceFileVia(path, path + ".tmp~", contents);
}

void ReplaceFileVia(const std::string& path, const std::string& temp, std::string_view contents) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw IoError("Cannot create " + temp + ": " + std::strerror(errno));
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    std::remove(temp.c_str());
    throw IoError("Cannot write " + path + ": " + why);
  }
}

}  // namespace qb
