#include "data/quick_reads.h"

#include <gtest/gtest.h>

#include <string>

#include "number/single.h"
#include "text/display_width.h"
#include "text/full_width_folding.h"
#include "text/utf8_text.h"

namespace zunta {
namespace {

#ifndef ZUNTA_CAREFUL_ONLY

// What the careful way must read is refused here, with nothing taken; what
// is taken leaves the reader at the next item.
const std::string kFiller = std::string(100, 'z');

TEST(QuickReads, PlainRecordsAndTheRecordsLeftToTheCarefulWay) {
  using enum quick::QuickLabels;
  struct Case {
    std::string bytes;
    bool taken;
    std::string label;
    float value;
    quick::QuickLabels labels = quick::QuickLabels::kAscii;
    std::size_t width = 0;  // 0: the label's bytes
  } cases[] = {
      {"apple,12\r\n", true, "apple", 12},
      {"a b  ,3,", true, "a b", 3},  // trailing blanks trimmed
      {"a,-3.5\n", true, "a", -3.5f},
      {std::string(63, 'l') + ",1\r", true, std::string(63, 'l'), 1},
      {std::string(64, 'l') + ",1\r\n", false, "", 0},  // its comma outside the window
      {" lead,1\r\n", false, "", 0},
      {"\"q\",1\r\n", false, "", 0},
      {"x\x82\xA0,1\r\n", false, "", 0},  // beyond ASCII: not with ASCII labels alone
      {"x\ty,1\r\n", false, "", 0},
      {"a,12345678\r\n", false, "", 0},  // eight digits
      {"a,1e3\r\n", false, "", 0},
      {"a, 7\r\n", false, "", 0},
      {"a,1 2\r\n", false, "", 0},
      {"a,&H1F\r\n", false, "", 0},
      {"a,0\r\n", false, "", 0},  // 0 may be written without a digit: the careful way
      // In the UTF-8 mode, letters whose width the quick way knows.
      {"東京,120\n", true, "東京", 120, kUtf8, 4},
      {"café au lait ,3\n", true, "café au lait", 3, kUtf8, 12},
      {"ひらがなカタカナ2,5\n", true, "ひらがなカタカナ2", 5, kUtf8, 17},
      {"東京,120\n", false, "", 0},               // not with ASCII labels alone
      {"\xEF\xBD\xB1,1\n", false, "", 0, kUtf8},  // half-width katakana
      {"a\xE3\x80\x80"
       "b,1\n",
       false, "", 0, kUtf8},                                         // the full-width blank folds
      {"\xEF\xBC\x8C,1\n", false, "", 0, kUtf8},                     // so does the full-width comma
      {"\xE3\x82\x99x,1\n", false, "", 0, kUtf8},                    // a combining mark
      {"\xC3\x28,1\n", false, "", 0, kUtf8},                         // no sequence
      {"\xE0\x80\xAF,1\n", false, "", 0, kUtf8},                     // an overlong form
      {"\xE6\x9Dxy,1\n", false, "", 0, kUtf8},                       // a sequence cut short
      {"ab\xE6,1\n", false, "", 0, kUtf8},                           // and at the delimiter
      {"\xE6\x9D\xB1\x9D,1\n", false, "", 0, kUtf8},                 // a continuation too many
      {"\xED\xA0\x80,1\n", false, "", 0, kUtf8},                     // a surrogate
      {"\xC2\x85,1\n", false, "", 0, kUtf8},                         // a C1 control
      {std::string(62, 'l') + "\xC3\xA9,1\n", false, "", 0, kUtf8},  // cut by the window
      {std::string(61, 'l') + "\xC3\xA9,1\n", true, std::string(61, 'l') + "\xC3\xA9", 1, kUtf8,
       62},
      // In the Shift-JIS mode a label's columns are its bytes.
      {"x\x82\xA0,1\r\n", true, "x\x82\xA0", 1, kShiftJis},                         // hiragana
      {"\x93\x8C\x8B\x9E 9 ,120\r\n", true, "\x93\x8C\x8B\x9E 9", 120, kShiftJis},  // kanji
      {"\xB1\xB2\xDF,2\r\n", true, "\xB1\xB2\xDF", 2, kShiftJis},  // half-width kana
      {"東京,120\n", true, "東京", 120, kShiftJis},          // UTF-8 bytes: pairs and single bytes
      {"a\x81\x40,1\r\n", false, "", 0, kShiftJis},          // the full-width blank folds
      {"\x81\x43x,1\r\n", false, "", 0, kShiftJis},          // so does the full-width comma
      {"\x83\x41,1\r\n", false, "", 0, kShiftJis},           // and full-width katakana
      {"\x82\x60,1\r\n", false, "", 0, kShiftJis},           // and a full-width letter
      {"x\x82,1\r\n", false, "", 0, kShiftJis},              // a lead byte without its second
      {"x\x82\x1A,1\r\n", false, "", 0, kShiftJis},          // the end of the data
      {"\x82\xA0\x7Fz\x01,1\r\n", false, "", 0, kShiftJis},  // a control
      {std::string(63, 'l') + "\x82\xA0,1\r\n", false, "", 0, kShiftJis},  // cut by the window
      {std::string(61, 'l') + "\x82\xA0,1\r\n", true, std::string(61, 'l') + "\x82\xA0", 1,
       kShiftJis},
  };
  for (const Case& c : cases) {
    BufferedReader source(c.bytes + kFiller);
    std::string_view label;
    Single value;
    std::uint32_t line = 1;
    std::size_t width = 0;
    std::string_view valueText;
    ASSERT_EQ(quick::takePlainRecord(source, label, value, line, ',', c.labels, width, valueText),
              c.taken)
        << c.bytes;
    // A record that ends in a line end moves the line on.
    EXPECT_EQ(line, c.taken && c.bytes.back() != ',' ? 2u : 1u) << c.bytes;
    if (!c.taken) {
      EXPECT_EQ(source.held(), c.bytes + kFiller) << c.bytes;
      continue;
    }
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(width, c.width == 0 ? c.label.size() : c.width) << c.bytes;
    EXPECT_EQ(value.bits(), toSingle(c.value).bits()) << c.bytes;
    // The value's bytes are those after the label's delimiter up to its end.
    const std::size_t number = c.bytes.find(',', c.label.size()) + 1;
    EXPECT_EQ(valueText, c.bytes.substr(number, c.bytes.find_first_of(",\r\n", number) - number))
        << c.bytes;
    EXPECT_EQ(source.held(), kFiller) << c.bytes;
  }
  // Near the end of the buffer the careful way reads.
  BufferedReader shortData(std::string("a,1\r\n"));
  std::string_view label;
  Single value;
  std::uint32_t line = 1;
  std::size_t width = 0;
  std::string_view valueText;
  EXPECT_FALSE(quick::takePlainRecord(shortData, label, value, line, ',',
                                      quick::QuickLabels::kAscii, width, valueText));
  // A delimiter from 0x40 on may be a second byte: the careful way's.
  BufferedReader bar("\x95|x|1\r\n" + kFiller);
  EXPECT_FALSE(quick::takePlainRecord(bar, label, value, line, '|', quick::QuickLabels::kShiftJis,
                                      width, valueText));
}

// Every character the quick way takes has the width the careful way gives
// it, and none folds to a character the label rules look at (full-width
// kana fold to half-width kana, which they pass by).
TEST(QuickReads, QuickUtf8CharactersHaveTheirDisplayWidth) {
  for (char32_t code = 0x80; code < 0x10000; ++code) {
    const int width = quick::quickUtf8Width(code);
    if (width == 0) continue;
    ASSERT_EQ(width, displayWidth(code)) << std::hex << static_cast<unsigned>(code);
    std::string utf8;
    appendUtf8(utf8, code);
    const int folded = foldedCharAt(TextMode::kUtf8, utf8, 0).ch;
    ASSERT_TRUE(folded == kNoFold || folded >= 0xA1) << std::hex << static_cast<unsigned>(code);
  }
}

TEST(QuickReads, WholeItemsAndPlainNumbers) {
  struct Case {
    std::string bytes;
    bool numeric;
    bool taken;
    std::string item;
    std::string left;
  } cases[] = {
      {"abc,x", false, true, "abc", "x"},
      {"abc\r\nx", false, true, "abc", "x"},
      {"ab\x82\xA0,x", false, false, "", ""},    // not ASCII
      {"\"q\",x", false, false, "", ""},         // quoted
      {" a,x", false, false, "", ""},            // blanks first
      {"a\0b,x", false, false, "", ""},          // a NUL to drop
      {"abc\r", false, false, "", ""},           // a CR whose next byte is not there
      {"abc", false, false, "", ""},             // no end yet
      {"&H1F ,x\n", true, true, "&H1F", "x\n"},  // a blank ends a number
      {"1 2,x\n", true, true, "1", "2,x\n"},
      // No line feed after the blank: taking the separator might read on.
      {"&H1F ,x", true, false, "", ""},
  };
  for (const Case& c : cases) {
    BufferedReader source(c.bytes);
    std::string_view item;
    std::uint32_t line = 1;
    ASSERT_EQ(quick::takeWholeItem(source, c.numeric, item, line), c.taken) << c.bytes;
    if (!c.taken) {
      EXPECT_EQ(source.held(), c.bytes);
      continue;
    }
    EXPECT_EQ(item, c.item);
    EXPECT_EQ(source.held(), c.left);
  }
  struct NumberCase {
    std::string bytes;
    bool taken;
    float value;
    std::string text;
    std::string left;
  } numbers[] = {
      {"12,x", true, 12, "12", "x"},
      {"12 ,x\n", true, 12, "12", "x\n"},
      {"12 ,x", false, 0, "", ""},  // no line feed after the blank
      {"1.5\r\nx", true, 1.5f, "1.5", "x"},
      {" 12,x", false, 0, "", ""},
      {"12a,x", false, 0, "", ""},
      {"12\r", false, 0, "", ""},
      {"1e3,x", false, 0, "", ""},
      {".5\nx", true, 0.5f, ".5", "x"},
      {"0,x", false, 0, "", ""},
  };
  for (const NumberCase& c : numbers) {
    BufferedReader source(c.bytes);
    Single value;
    std::string_view text;
    std::uint32_t line = 1;
    ASSERT_EQ(quick::takePlainNumber(source, value, text, line), c.taken) << c.bytes;
    if (!c.taken) {
      EXPECT_EQ(source.held(), c.bytes);
      continue;
    }
    EXPECT_EQ(value.bits(), toSingle(c.value).bits()) << c.bytes;
    EXPECT_EQ(text, c.text) << c.bytes;
    EXPECT_EQ(source.held(), c.left);
  }
}

#else

TEST(QuickReads, LeftOutOfTheCarefulOnlyBuild) {
  GTEST_SKIP() << "the careful-only build has no quick reads";
}

#endif

}  // namespace
}  // namespace zunta
