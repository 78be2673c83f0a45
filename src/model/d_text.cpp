#include "model/d_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/qb_error.h"

namespace qb {

TTextReader TTextReader::Over(std::string_view text) {
  TTextReader in;
  in.FText = text;
  in.FBorrowed = true;
  return in;
}

TTextReader::TTextReader(const TTextReader& other)
    : FOwned(other.FOwned), FBorrowed(other.FBorrowed) {
  TakeFrom(other);
}

TTextReader::TTextReader(TTextReader&& other) noexcept
    : FOwned(std::move(other.FOwned)), FBorrowed(other.FBorrowed) {
  TakeFrom(other);
  other.FText = {};
  other.FPos = 0;
}

TTextReader& TTextReader::operator=(const TTextReader& other) {
  if (this == &other) return *this;
  FOwned = other.FOwned;
  FBorrowed = other.FBorrowed;
  TakeFrom(other);
  return *this;
}

TTextReader& TTextReader::operator=(TTextReader&& other) noexcept {
  if (this == &other) return *this;
  FOwned = std::move(other.FOwned);
  FBorrowed = other.FBorrowed;
  TakeFrom(other);
  other.FText = {};
  other.FPos = 0;
  return *this;
}

TTextReader TTextReader::FromFile(const std::string& path) {
  return TTextReader(ReadWholeFile(path));
}

TTextReader TTextReader::FromFileHead(const std::string& path, int lines) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw IoError("Cannot open file " + path);
  std::string text;
  char block[1024];
  long ends = 0;
  bool bad = false;
  // Whole blocks until enough line feeds were seen (a file with CR alone is read whole); a
  // header is rarely more than one block.
  while (ends < lines) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    bad = n < 0;
    if (n <= 0) break;
    text.append(block, static_cast<std::size_t>(n));
    for (const char* p = block; ends < lines;) {
      p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(block + n - p)));
      if (p == nullptr) break;
      ++ends;
      ++p;
    }
  }
  ::close(fd);
  if (bad) throw IoError("Cannot read file " + path);
  return TTextReader(std::move(text));
}

bool TTextReader::ReadLine(std::string& line) {
  std::string_view view;
  const bool read = ReadLineView(view);
  line.assign(view);
  return read;
}

bool TTextReader::ReadLineView(std::string_view& line) {
  line = {};
  if (Eof()) return false;
  const std::size_t end = LineEnd(FPos);
  line = FText.substr(FPos, end - FPos);
  FPos = end;
  SkipLine();
  return true;
}

std::string TTextReader::ReadLine() {
  std::string line;
  ReadLine(line);
  return line;
}

std::size_t TTextReader::LineEnd(std::size_t from) const {
  if (FLineKnown && from >= FLineFrom && from <= FLineEnd) return FLineEnd;
  FLineKnown = true;
  FLineFrom = from;
  FLineEnd = Search(from);
  return FLineEnd;
}

std::size_t TTextReader::Search(std::size_t from) const {
  const char* data = FText.data();
  const std::size_t size = FText.size();
  // Windows of a few hundred bytes, so a file whose lines end in CR alone is not searched to its
  // end for a line feed at every line.
  while (from < size) {
    const std::size_t span = std::min<std::size_t>(size - from, 256);
    const auto* lf = static_cast<const char*>(std::memchr(data + from, '\n', span));
    const std::size_t upto = lf != nullptr ? static_cast<std::size_t>(lf - data) : from + span;
    const auto* cr = static_cast<const char*>(std::memchr(data + from, '\r', upto - from));
    if (cr != nullptr) return static_cast<std::size_t>(cr - data);
    if (lf != nullptr) return upto;
    from = upto;
  }
  return size;
}

void TTextReader::SkipLine() {
  if (!Eoln()) FPos = LineEnd(FPos);
  if (Eof()) return;
  if (FText[FPos] == '\r') {
    ++FPos;
    if (!Eof() && FText[FPos] == '\n') ++FPos;
  } else {
    ++FPos;
  }
}

std::size_t CountLineFeeds(std::string_view text) {
  std::size_t n = 0;
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at != end) {
    const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    if (lf == nullptr) break;
    ++n;
    at = static_cast<const char*>(lf) + 1;
  }
  return n;
}

std::string ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw IoError("Cannot open file " + path);
  struct stat info {};
  // The size is a first guess only (the file may change while it is read): one byte more lets
  // the read that finds the end need no more room.
  const bool sized = ::fstat(fd, &info) == 0 && info.st_size > 0;
  std::string text(sized ? static_cast<std::size_t>(info.st_size) + 1 : 4096, '\0');
  std::size_t got = 0;
  bool bad = false;
  for (;;) {
    if (got == text.size()) text.resize(2 * text.size());
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    bad = n < 0;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  ::close(fd);
  if (bad) throw IoError("Cannot read file " + path);
  return text;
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
