#include "data/long_item.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data/label_shape.h"

namespace zunta {
namespace {

// Fed piece by piece as the reader feeds it, a long item never holds much
// more than the bytes it keeps, whatever its length, and counts every column.
TEST(LongItem, StaysSmallWhileItsColumnsAreCounted) {
  LongItem label(TextMode::kShiftJis, true);
  label.start();
  std::string item(100, ' ');  // leading blanks go
  std::size_t fed = 0;
  for (int piece = 0; piece < 40; ++piece) {
    item.append(LongItem::kKeepAt, 'x');
    fed += LongItem::kKeepAt;
    label.keep(item, false);
    ASSERT_LE(item.size(), LongItem::kMaxLabelBytes + 16) << piece;
    ASSERT_FALSE(label.settled());
  }
  item += "yy   ";  // blanks at the end count only if more follows
  label.finishLabel(item);
  EXPECT_EQ(label.keptEnd(), LongItem::kMaxLabelBytes);
  EXPECT_EQ(label.keptEnd() + label.extraWidth(), fed + 2);
  EXPECT_EQ(item, std::string(LongItem::kMaxLabelBytes, 'x'));
}

TEST(LongItem, EndsThatLieInsideSettleTheItem) {
  // A label whose comma comes within the kept bytes is cut there.
  LongItem label(TextMode::kUtf8, true);
  label.start();
  std::string item = "abc," + std::string(LongItem::kKeepAt, 'x');
  label.keep(item, false);
  EXPECT_TRUE(label.settled());
  EXPECT_EQ(item, "abc");
  // With another delimiter the comma is the label's own.
  LongItem tabbed(TextMode::kUtf8, false);
  tabbed.start();
  item = "abc," + std::string(LongItem::kKeepAt, 'x');
  tabbed.keep(item, false);
  EXPECT_FALSE(tabbed.settled());
  // A number keeps the characters the number scan looks at.
  LongItem number(TextMode::kShiftJis, true);
  number.start();
  item = "  1" + std::string(LongItem::kKeepAt, '0');
  number.keep(item, true);
  EXPECT_TRUE(number.settled());
  EXPECT_EQ(item, "1" + std::string(LongItem::kMaxNumberChars - 1, '0'));
}

// Fed in pieces of any size, a long label's columns are those the label
// shaping gives the whole of it: runs of plain bytes, blanks inside and at
// the end, quotes, commas where another delimiter separates the items, and
// characters beyond ASCII in both modes.
TEST(LongItem, CountsTheColumnsTheWholeLabelHas) {
  std::mt19937 random(64);
  for (int round = 0; round < 36; ++round) {
    const TextMode mode = round % 2 == 0 ? TextMode::kShiftJis : TextMode::kUtf8;
    const bool commaEnds = round % 4 < 2;
    const bool quoted = round % 3 == 1;
    const std::vector<std::string> words = {
        std::string(37, 'w'),
        "x",
        " ",
        "   ",
        quoted ? "q" : "\"",
        commaEnds ? "y" : ",",
        mode == TextMode::kShiftJis ? "\x82\xA0\xB1" : "\xE3\x81\x82\xEF\xBD\xB1"};
    std::string whole = quoted ? "\"lead" : "lead";
    while (whole.size() < 3 * LongItem::kKeepAt)
      whole += words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
    // Its end: blanks that are no columns, a closing quote or a comma that
    // ends it, with more after them.
    whole += round % 3 == 0 ? std::string(40, ' ') : "end" + std::string(20, ' ');
    if (quoted) whole += "\"" + std::string(40, 'a');
    if (commaEnds && !quoted) whole += "," + std::string(40, 'b');
    LongItem label(mode, commaEnds);
    label.start();
    std::string item;
    for (std::size_t at = 0; at < whole.size();) {
      const std::size_t piece = std::uniform_int_distribution<std::size_t>(1, 5000)(random);
      item += whole.substr(at, piece);
      at += piece;
      if (item.size() >= LongItem::kKeepAt) label.keep(item, false);
    }
    label.finishLabel(item);
    std::size_t expected = 0;
    shapeLabel(whole, mode, &expected, commaEnds);
    ASSERT_GT(label.extraWidth(), 0u) << round;
    const std::size_t opening = quoted ? 1 : 0;
    EXPECT_EQ(textWidth(mode, std::string_view(item).substr(opening, label.keptEnd() - opening)) +
                  label.extraWidth(),
              expected)
        << round;
  }
}

}  // namespace
}  // namespace zunta
