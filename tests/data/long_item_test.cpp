#include "data/long_item.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace zunta
