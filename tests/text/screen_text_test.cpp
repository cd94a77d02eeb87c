#include "text/screen_text.h"

#include <gtest/gtest.h>

#include <string>

#include "console/output_channel.h"
#include "string_sink.h"

namespace zunta {
namespace {

struct Screen {
  StringSink sink;
  ScreenChannel channel{sink, TextMode::kShiftJis};
  const std::string& bytes() {
    channel.flush();
    return sink.bytes();
  }
};

TEST(ScreenText, CharactersKeepTheirColumns) {
  struct Case {
    std::string text;
    std::string shown;
    int column;
  } cases[] = {
      {"abc", "abc", 3},
      {"\x82\xA0", "\xE3\x81\x82", 2},              // あ, wide
      {"\x86\xA5", " \xE2\x94\x82", 2},             // the axis glyph
      {"\x83\xBF", "\xCE\xB1 ", 2},                 // α is not wide: a blank follows
      {"\xB1\xDD", "\xEF\xBD\xB1\xEF\xBE\x9D", 2},  // half-width ｱﾝ
      {"\x1B[2J", "\xE2\x90\x9B[2J", 4},            // ESC is a visible symbol
      {"\x7F\x08", "\xE2\x90\xA1\xE2\x90\x88", 2},  // DEL and BS too
      {"\x80\xFD", "??", 2},                        // bytes without a mapping
      {"\x85\x40", "??", 2},                        // a two-byte code without one
      {"a\x82", "a?", 2},                           // a lead byte alone
      {"a\tb", "a       b", 9},                     // TAB: blanks to a multiple of 8
      {"a\x07", "a\x07", 1},                        // BEL rings
      {"a\rb", "a\r\nb", 1},                        // CR and LF end the line
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.channel.writeText(c.text);
    EXPECT_EQ(screen.bytes(), c.shown) << c.text;
    EXPECT_EQ(screen.channel.column(), c.column) << c.text;
  }
}

TEST(ScreenText, LinesBreakAtColumnEighty) {
  Screen full;
  full.channel.writeText(std::string(85, 'x'));
  EXPECT_EQ(full.bytes(), std::string(80, 'x') + "\r\n" + std::string(5, 'x'));

  // A two-byte character that would start in column 79 moves whole.
  Screen wide;
  wide.channel.writeText(std::string(79, 'x') + "\x82\xA0");
  EXPECT_EQ(wide.bytes(), std::string(79, 'x') + "\r\n\xE3\x81\x82");
  EXPECT_EQ(wide.channel.column(), 2);

  // A line end after a full line moves on once.
  Screen exact;
  exact.channel.writeText(std::string(80, 'x'), Terminator::kLineEnd);
  exact.channel.writeText("y");
  EXPECT_EQ(exact.bytes(), std::string(80, 'x') + "\r\ny");

  // Blanks wrap like any character; runs are still taken modulo 80.
  Screen blanks;
  blanks.channel.writeText(std::string(78, 'x'));
  blanks.channel.writeSpaces(5);
  EXPECT_EQ(blanks.bytes(), std::string(78, 'x') + "  \r\n   ");
}

TEST(ScreenText, Utf8TextAsItIs) {
  struct Case {
    std::string text;
    std::string shown;
    int column;
  } cases[] = {
      {"東京", "東京", 4},
      {"café", "café", 4},
      {"e\xCC\x81", "e\xCC\x81", 1},  // a combining mark takes no column
      {"😀", "😀", 2},
      {"a\xC2\x85"
       "b",
       "a\xEF\xBF\xBD"
       "b",
       3},                                          // a C1 control is U+FFFD
      {"\x93\x8C", "\xEF\xBF\xBD\xEF\xBF\xBD", 2},  // bytes of no sequence too
      {"\xE3\x81", "\xEF\xBF\xBD\xEF\xBF\xBD", 2},  // a sequence cut by the item's end
      {"\x1B[2J", "\xE2\x90\x9B[2J", 4},            // ESC is a visible symbol
      {" │", " │", 2},
      // Nothing may reorder or break the line: U+FFFD, one column each.
      {"\u202Ebanana,20",
       "\xEF\xBF\xBD"
       "banana,20",
       10},
      {"a\u2067b\u200Ec\u2028",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"
       "c\xEF\xBF\xBD",
       6},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.channel.setTextMode(TextMode::kUtf8);
    screen.channel.writeText(c.text);
    EXPECT_EQ(screen.bytes(), c.shown) << c.text;
    EXPECT_EQ(screen.channel.column(), c.column) << c.text;
  }
}

TEST(ScreenText, Utf8WideCharactersAtTheEdge) {
  // A wide character that would start in column 79 moves whole; a narrow
  // one there fits; a combining mark stays with what it follows.
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {std::string(79, 'x') + "東", std::string(79, 'x') + "\r\n東"},
      {std::string(79, 'x') + "é", std::string(79, 'x') + "é"},
      {std::string(80, 'x') + "é", std::string(80, 'x') + "\r\né"},
      {std::string(80, 'x') + "\xCC\x81", std::string(80, 'x') + "\xCC\x81"},
      {std::string(78, 'x') + "東", std::string(78, 'x') + "東"},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.channel.setTextMode(TextMode::kUtf8);
    screen.channel.writeText(c.text);
    EXPECT_EQ(screen.bytes(), c.shown);
  }
}

TEST(ScreenText, Utf8CharacterInTwoPieces) {
  ScreenForm form(0, TextMode::kUtf8);
  std::string out;
  int column = 0;
  form.append("a\xE6\x9D", out, column);
  EXPECT_EQ(out, "a");
  form.append("\xB1\xE3", out, column);
  form.finish(out, column);
  EXPECT_EQ(out, "a東\xEF\xBF\xBD");
  EXPECT_EQ(column, 4);
}

}  // namespace
}  // namespace zunta
