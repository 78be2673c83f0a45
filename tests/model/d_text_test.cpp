/*
 * Checks TTextReader and TTextWriter. The reader splits text at CRLF, LF or a lone CR, reads
 * single characters and signed numbers, and is built from a string, from a borrowed string, or
 * from a whole file or its first lines. The writer ends every line with CRLF. Copied and moved
 * readers must each go on reading from their own position.
 */
#include "model/d_text.h"

#include <gtest/gtest.h>

#include <utility>

#include <filesystem>

#include "model/qb_error.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

TEST(TextReader, ReadsEveryKindOfLineEnd) {
  // Each of the three line-end forms ends one line, and text after the last line end still counts
  // as a line.
  TTextReader in("crlf\r\nlf\ncr\rlast");
  std::string line;
  std::vector<std::string> lines;
  while (in.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"crlf", "lf", "cr", "last"}));
  EXPECT_TRUE(in.Eof());
  // Past the end, ReadLine with no argument gives an empty string.
  EXPECT_EQ(in.ReadLine(), "");
}

TEST(TextReader, EmptyLinesAreLinesButTheEndIsNot) {
  TTextReader in("\r\n\r\n");
  std::string line;
  EXPECT_TRUE(in.ReadLine(line));
  EXPECT_TRUE(in.ReadLine(line));
  // Two CRLFs give two empty lines, and the end gives no third.
  EXPECT_FALSE(in.ReadLine(line));
}

TEST(TextReader, CharactersReadLineEndsAsOneNewline) {
  TTextReader in("a\r\nb");
  std::string seen;
  char c;
  while (in.ReadChar(c)) seen += c;
  EXPECT_EQ(seen, "a\nb");
}

TEST(TextReader, Numbers) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t value;
    const char* rest;
  };
  // Blanks before a number are skipped and one sign is allowed. After a failure the text is left
  // where it was, as the "abc" rest shows. Blanks do not reach past a line end, so "   \r\n9"
  // fails. 4294967297 is 2^32 + 1 and reads as 1, while 65537 keeps its value.
  const Case cases[] = {
      {"  42 tail", true, 42, " tail"}, {"-7", true, -7, ""},        {"+5x", true, 5, "x"},
      {"abc", false, 0, "abc"},         {"", false, 0, ""},          {"   \r\n9", false, 0, ""},
      {"65537", true, 65537, ""},       {"4294967297", true, 1, ""},
  };
  for (const auto& c : cases) {
    TTextReader in(c.text);
    std::int64_t v = 0;
    EXPECT_EQ(in.ReadNumber(v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_EQ(in.ReadLine(), c.rest) << c.text;
  }
}

TEST(TextWriter, EndsLinesWithCrLf) {
  TTextWriter out;
  out.WriteLine("a");
  out.Write("b");
  out.WriteLine("");
  // WriteLine("") after Write("b") ends the pending b line, so b gets exactly one CRLF.
  EXPECT_EQ(out.Text(), "a\r\nb\r\n");
}

TEST(TextReader, TheHeadOfAFileHoldsItsFirstLines) {
  test::TempDir dir;
  std::string big = "one\r\ntwo\nthree\r\n";
  big += std::string(20000, 'x');
  test::WriteAll(dir.File("f.txt"), big);
  TTextReader head = TTextReader::FromFileHead(dir.File("f.txt"), 3, kMaxGameHeaderBytes);
  EXPECT_EQ(head.ReadLine(), "one");
  EXPECT_EQ(head.ReadLine(), "two");
  EXPECT_EQ(head.ReadLine(), "three");
  // A first line longer than a block is read on until it ends.
  const std::string longLine = std::string(10000, 'y') + "\nz\n";
  test::WriteAll(dir.File("g.txt"), longLine);
  TTextReader g = TTextReader::FromFileHead(dir.File("g.txt"), 2, kMaxGameHeaderBytes);
  // The 10000-byte first line comes back whole, with none of it cut at a block's end.
  EXPECT_EQ(g.ReadLine().size(), 10000u);
  EXPECT_EQ(g.ReadLine(), "z");
  // A missing file throws IoError when the reader is built.
  EXPECT_THROW(TTextReader::FromFileHead(dir.File("none.txt"), 3, kMaxGameHeaderBytes), IoError);
}

TEST(TextReader, CopiesAndMovesReadOnFromWhereTheyWere) {
  // A short text lives inside the reader itself, so a copy or a move must point at its own.
  TTextReader first("ab\ncd\nef");
  EXPECT_EQ(first.ReadLine(), "ab");
  TTextReader copy = first;
  EXPECT_EQ(copy.ReadLine(), "cd");
  TTextReader moved = std::move(first);
  EXPECT_EQ(moved.ReadLine(), "cd");
  EXPECT_EQ(moved.ReadLine(), "ef");
  // Copy-assigning from a reader at its end leaves the copy at the end too.
  copy = moved;
  EXPECT_TRUE(copy.Eof());
  const std::string borrowed = "1 2\nx";
  TTextReader over = TTextReader::Over(borrowed);
  std::int64_t n = 0;
  ASSERT_TRUE(over.ReadNumber(n));
  EXPECT_EQ(n, 1);
  TTextReader overCopy = over;
  EXPECT_EQ(overCopy.ReadLine(), " 2");
  // RestOfLine on the original still gives " 2" after the copy read that line, so reading the copy
  // did not move the original.
  EXPECT_EQ(over.RestOfLine(), " 2");
}

TEST(Text, CountLineFeeds) {
  const std::pair<const char*, std::size_t> cases[] = {
      {"", 0}, {"a", 0}, {"\n", 1}, {"a\r\nb\n", 2}, {"\r\r", 0}, {"\n\n\nx", 3}};
  for (const auto& [text, feeds] : cases) EXPECT_EQ(CountLineFeeds(text), feeds) << text;
}

TEST(TextReader, MissingFileIsAnInputOutputFailure) {
  EXPECT_THROW(TTextReader::FromFile("/nonexistent/quimbo/file", 100), IoError);
}

}  // namespace
}  // namespace qb
