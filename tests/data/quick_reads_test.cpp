#include "data/quick_reads.h"

#include <gtest/gtest.h>

#include <string>

#include "number/single.h"

namespace zunta {
namespace {

#ifndef ZUNTA_CAREFUL_ONLY

// What the careful way must read is refused here, with nothing taken; what
// is taken leaves the reader at the next item.
const std::string kFiller = std::string(100, 'z');

TEST(QuickReads, PlainRecordsAndTheRecordsLeftToTheCarefulWay) {
  struct Case {
    std::string bytes;
    bool taken;
    std::string label;
    float value;
  } cases[] = {
      {"apple,12\r\n", true, "apple", 12},
      {"a b  ,3,", true, "a b", 3},  // trailing blanks trimmed
      {"a,-3.5\n", true, "a", -3.5f},
      {std::string(63, 'l') + ",1\r", true, std::string(63, 'l'), 1},
      {std::string(64, 'l') + ",1\r\n", false, "", 0},  // its comma outside the window
      {" lead,1\r\n", false, "", 0},
      {"\"q\",1\r\n", false, "", 0},
      {"x\x82\xA0,1\r\n", false, "", 0},
      {"x\ty,1\r\n", false, "", 0},
      {"a,12345678\r\n", false, "", 0},  // eight digits
      {"a,1e3\r\n", false, "", 0},
      {"a, 7\r\n", false, "", 0},
      {"a,1 2\r\n", false, "", 0},
      {"a,&H1F\r\n", false, "", 0},
      {"a,0\r\n", false, "", 0},  // 0 may be written without a digit: the careful way
  };
  for (const Case& c : cases) {
    BufferedReader source(c.bytes + kFiller);
    std::string_view label;
    Single value;
    std::uint32_t line = 1;
    ASSERT_EQ(quick::takePlainRecord(source, label, value, line), c.taken) << c.bytes;
    // A record that ends in a line end moves the line on.
    EXPECT_EQ(line, c.taken && c.bytes.back() != ',' ? 2u : 1u) << c.bytes;
    if (!c.taken) {
      EXPECT_EQ(source.held(), c.bytes + kFiller) << c.bytes;
      continue;
    }
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(value.bits(), toSingle(c.value).bits()) << c.bytes;
    EXPECT_EQ(source.held(), kFiller) << c.bytes;
  }
  // Near the end of the buffer the careful way reads.
  BufferedReader shortData(std::string("a,1\r\n"));
  std::string_view label;
  Single value;
  std::uint32_t line = 1;
  EXPECT_FALSE(quick::takePlainRecord(shortData, label, value, line));
}

TEST(QuickReads, WholeItemsAndPlainNumbers) {
  struct Case {
    std::string bytes;
    bool numeric;
    bool taken;
    std::string item;
    std::string left;
  } cases[] = {
      {"abc,x", false, true, "abc", "x"},     {"abc\r\nx", false, true, "abc", "x"},
      {"ab\x82\xA0,x", false, false, "", ""},  // not ASCII
      {"\"q\",x", false, false, "", ""},       // quoted
      {" a,x", false, false, "", ""},          // blanks first
      {"a\0b,x", false, false, "", ""},        // a NUL to drop
      {"abc\r", false, false, "", ""},         // a CR whose next byte is not there
      {"abc", false, false, "", ""},           // no end yet
      {"&H1F ,x", true, true, "&H1F", "x"},    // a blank ends a number
      {"1 2,x", true, true, "1", "2,x"},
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
    std::string left;
  } numbers[] = {
      {"12,x", true, 12, "x"}, {"12 ,x", true, 12, "x"},   {"1.5\r\nx", true, 1.5f, "x"},
      {" 12,x", false, 0, ""}, {"12a,x", false, 0, ""},    {"12\r", false, 0, ""},
      {"1e3,x", false, 0, ""}, {".5\nx", true, 0.5f, "x"}, {"0,x", false, 0, ""},
  };
  for (const NumberCase& c : numbers) {
    BufferedReader source(c.bytes);
    Single value;
    std::uint32_t line = 1;
    ASSERT_EQ(quick::takePlainNumber(source, value, line), c.taken) << c.bytes;
    if (!c.taken) {
      EXPECT_EQ(source.held(), c.bytes);
      continue;
    }
    EXPECT_EQ(value.bits(), toSingle(c.value).bits()) << c.bytes;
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
