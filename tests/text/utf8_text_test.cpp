#include "text/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zunta {
namespace {

TEST(Utf8Text, WellFormedSequencesByTheStandardsTable) {
  struct Case {
    std::string bytes;
    std::size_t sequence;  // utf8SequenceLength at 0
    std::size_t prefix;    // utf8PrefixLength at 0: the text may go on
  } cases[] = {
      {"A", 1, 1},
      {"\xC3\xA9", 2, 2},          // é
      {"\xE3\x81\x82", 3, 3},      // あ
      {"\xF0\x9F\x98\x80", 4, 4},  // 😀
      {"\xC0\x80", 0, 0},          // overlong NUL
      {"\xC1\xBF", 0, 0},          // overlong
      {"\xE0\x80\x80", 0, 0},      // overlong three-byte form
      {"\xE0\xA0\x80", 3, 3},      // U+0800, the first three-byte code
      {"\xED\xA0\x80", 0, 0},      // a surrogate
      {"\xED\x9F\xBF", 3, 3},      // U+D7FF, just below them
      {"\xF0\x8F\xBF\xBF", 0, 0},  // overlong four-byte form
      {"\xF4\x8F\xBF\xBF", 4, 4},  // U+10FFFF
      {"\xF4\x90\x80\x80", 0, 0},  // above U+10FFFF
      {"\xF5\x80\x80\x80", 0, 0},  // no lead byte
      {"\x80", 0, 0},              // a lone continuation byte
      {"\xE3\x81", 0, 3},          // cut by the end
      {"\xE3", 0, 3},              // cut after its lead byte
      {"\xE3\x41\x82", 0, 0},      // broken inside
      {"\xF0\x9F\x98", 0, 4},      // cut four-byte form
      {"\x93\x8C\x8B\x9E", 0, 0},  // 東京 in Shift-JIS
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8SequenceLength(c.bytes, 0), c.sequence) << c.bytes;
    EXPECT_EQ(utf8PrefixLength(c.bytes, 0), c.prefix) << c.bytes;
  }
  EXPECT_EQ(readUtf8("\xC3\xA9", 0).code, 0xE9u);
  EXPECT_EQ(readUtf8("\xE3\x81\x82", 0).code, 0x3042u);
  EXPECT_EQ(readUtf8("\xF0\x9F\x98\x80", 0).code, 0x1F600u);
  EXPECT_EQ(readUtf8("\xF4\x8F\xBF\xBF", 0).code, 0x10FFFFu);
}

}  // namespace
}  // namespace zunta
