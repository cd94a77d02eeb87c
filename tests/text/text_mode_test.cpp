#include "text/text_mode.h"

#include <gtest/gtest.h>

#include <string>

namespace zunta {
namespace {

TEST(TextMode, CharactersAndWidths) {
  const TextMode sjis = TextMode::kShiftJis, utf8 = TextMode::kUtf8;
  struct Case {
    TextMode mode;
    std::string text;
    std::size_t firstLength;
    std::size_t width;
  } cases[] = {
      {sjis, "\x93\x8C\x8B\x9E", 2, 4},          // 東京: a column a byte
      {sjis, "\xB1\xB2", 1, 2},                  // ｱｲ
      {sjis, "\xE6\x9D\xB1", 2, 3},              // UTF-8 bytes read as Shift-JIS
      {utf8, "\xE6\x9D\xB1\xE4\xBA\xAC", 3, 4},  // 東京: two wide characters
      {utf8, "caf\xC3\xA9", 1, 4},               // café
      {utf8, "e\xCC\x81", 1, 1},                 // e and a combining accent
      {utf8, "\xF0\x9F\x98\x80!", 4, 3},         // 😀!
      {utf8, "\x93\x8C", 1, 2},                  // bytes of no sequence: a column each
      {utf8, "\xE2\x80\x8B", 3, 0},              // U+200B
      {utf8, "\xEF\xBD\xB1", 3, 1},              // ｱ half-width
  };
  for (const Case& c : cases) {
    EXPECT_EQ(charLength(c.mode, c.text, 0), c.firstLength) << c.text;
    EXPECT_EQ(textWidth(c.mode, c.text), c.width) << c.text;
  }
}

TEST(TextMode, CharactersCutByTheEndOfAPiece) {
  EXPECT_TRUE(isCutAtEnd(TextMode::kShiftJis, "a\x82", 1));
  EXPECT_FALSE(isCutAtEnd(TextMode::kShiftJis, "\x82\xA0", 0));
  EXPECT_FALSE(isCutAtEnd(TextMode::kShiftJis, "\xB1", 0));
  EXPECT_TRUE(isCutAtEnd(TextMode::kUtf8, "\xE3\x81", 0));
  EXPECT_TRUE(isCutAtEnd(TextMode::kUtf8, "\xF0", 0));
  EXPECT_FALSE(isCutAtEnd(TextMode::kUtf8, "\xE3\x81\x82", 0));
  EXPECT_FALSE(isCutAtEnd(TextMode::kUtf8, "\xE3\x41", 0));  // broken, not cut
  EXPECT_FALSE(isCutAtEnd(TextMode::kUtf8, "\x82", 0));
}

TEST(TextMode, TheDataFileDecides) {
  const TextMode sjis = TextMode::kShiftJis, utf8 = TextMode::kUtf8;
  // 4,095 bytes of ASCII, then the first byte of あ at byte 4,096.
  const std::string cut = std::string(4095, 'a') + "\xE3";
  struct Case {
    const char* rule;
    std::string bytes;
    bool goesOn;
    TextMode mode;
  } cases[] = {
      {"a byte-order mark", "\xEF\xBB\xBF\x93\x8C,1\r\n", false, utf8},
      {"a byte that is not UTF-8", "\x93\x8C\x8B\x9E,1\n", false, sjis},
      {"a character of three bytes", "\xE6\x9D\xB1,1\r\n", false, utf8},
      {"a character of four bytes", "\xF0\x9F\x98\x80,1\r\n", false, utf8},
      {"ASCII with LF", "a,1\nb,2\r\n", false, utf8},
      {"ASCII with CR LF", "a,1\r\nb,2\n", false, sjis},
      {"ASCII with a lone CR", "a,1\rb,2\n", false, sjis},
      {"ASCII without a line end", "a,1", false, sjis},
      {"no bytes at all", "", false, sjis},
      {"two-byte sequences only, CR LF", "\xC2\xB1,1\r\n", false, sjis},  // ﾂｱ in Shift-JIS
      {"two-byte sequences only, LF", "caf\xC3\xA9,1\n", false, utf8},
      // A lead byte cut by the window's end is no character of three bytes.
      {"a sequence cut by the window", cut, true, sjis},
      {"a whole character before it", "\xE6\x9D\xB1" + cut.substr(3), true, utf8},
      {"CR LF, then a cut character", "a,1" + std::string(4090, ' ') + "\r\n\xE4", true, sjis},
      {"a sequence cut by the data's end", cut, false, sjis},
      {"NUL bytes left out", std::string("\xE3\0\x81\x82,1\r\n", 8), false, utf8},
      {"nothing after 0x1A", "a,1\n\x1A\x93\x8C", false, utf8},
      {"a sequence cut by 0x1A", "a\xE3\x81\x1A\x82", true, sjis},
  };
  for (const Case& c : cases) EXPECT_EQ(detectTextMode(c.bytes, c.goesOn), c.mode) << c.rule;
}

// What the warning on Shift-JIS by line ends is told: whether the line-end
// rule decided, whether a whole two-byte sequence was seen, and where the
// deciding line end stands among the bytes as read.
TEST(TextMode, DetectionSaysHowItDecided) {
  const std::size_t none = std::string_view::npos;
  struct Case {
    const char* rule;
    std::string bytes;
    bool goesOn, byLineEnd, twoBytes;
    std::size_t lineEndAt;
  } cases[] = {
      {"a two-byte letter, CR LF", "caf\xC3\xA9,1\r\n", false, true, true, 7},
      {"NUL bytes before the line end", std::string("\xC3\xA9\0\0,1\r", 7), false, true, true, 6},
      {"a lead byte cut by the window", "a,1\r\n\xC3", true, true, false, 3},
      {"a letter of three bytes", "\xE6\x9D\xB1,1\r\n", false, false, false, none},
      {"not UTF-8", "\x93\x8C,1\r\n", false, false, false, none},
      {"no line end", "\xC3\xA9,1", false, true, true, none},
  };
  for (const Case& c : cases) {
    ModeDetection d = detectTextModeFully(c.bytes, c.goesOn);
    EXPECT_EQ(d.byLineEnd, c.byLineEnd) << c.rule;
    EXPECT_EQ(d.twoByteSequence, c.twoBytes) << c.rule;
    EXPECT_EQ(d.lineEndAt, c.lineEndAt) << c.rule;
  }
}

}  // namespace
// A sequence cut at the window's end: how many bytes complete it, and
// whether the bytes after the cut do.
TEST(TextMode, SequenceCutAtTheWindowsEnd) {
  struct Case {
    std::string bytes;  // the window, then what was read after it
    std::size_t end;    // the window's end
    std::size_t missing;
    bool completed;
  } cases[] = {
      {"ab\xE2\x82\xAC", 3, 2, true},  // the euro sign
      {"ab\xE2\x82\xAC", 4, 1, true},
      {"ab\xE0\x40", 3, 2, false},      // a Shift-JIS kanji
      {"ab\xE0\x80\x80", 3, 2, false},  // overlong
      {"ab\xE2\x82", 3, 2, false},      // the data ends inside it
      {"ab\xF0\x9F\x8D\xA3", 3, 3, true},
      {"ab\xC3\xA9", 3, 1, true},
      {"ab\xC3", 3, 1, false},
      {"abc", 3, 0, false},  // nothing cut
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bytesToCompleteUtf8(std::string_view(c.bytes).substr(0, c.end)), c.missing)
        << c.bytes;
    EXPECT_EQ(completesUtf8Sequence(c.bytes, c.end), c.completed) << c.bytes;
  }
}

}  // namespace zunta
