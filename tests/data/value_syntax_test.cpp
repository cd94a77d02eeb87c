#include "data/value_syntax.h"

#include <gtest/gtest.h>

#include <string>

#include "data/quick_reads.h"

namespace zunta {
namespace {

// Every form a value's bytes take, and what the warnings learn of them.
TEST(ValueSyntax, ReadValueTellsTheNumberAndWhatFollowsIt) {
  struct Case {
    std::string text;
    char delimiter;
    float number;
    bool heldNumber, decimalComma, unit;
  } cases[] = {
      {"12", ',', 12, true, false, false},
      {"-3.5", ',', -3.5f, true, false, false},
      {" 1E3", ',', 1000, true, false, false},
      {"1D2", ',', 100, true, false, false},
      {"&H1F", ',', 31, true, false, false},
      {"", ',', 0, false, false, false},
      {"x", ',', 0, false, false, false},
      {".", ',', 0, false, false, false},
      // A comma and a digit after the number: a decimal comma, with another
      // delimiter only (the comma would have ended the item).
      {"1,5", ';', 1, true, true, false},
      {"1,5", ',', 1, true, false, false},
      {"1,x", ';', 1, true, false, false},
      // A unit right after the number, then only blanks and TABs.
      {"151M", ',', 151, true, false, true},
      {"2.5GiB", ',', 2.5f, true, false, true},
      {"4k \t", ',', 4, true, false, true},
      {"7KB", ',', 7, true, false, true},
      {"12kg", ',', 12, true, false, false},
      {"5 K", ',', 5, true, false, false},
      {"&H1FM", ',', 31, true, false, false},  // a radix form takes no unit
  };
  for (const Case& c : cases) {
    const ValueRead read = readValue(c.text, {TextMode::kShiftJis, c.delimiter});
    EXPECT_EQ(read.number.value(), c.number) << c.text;
    EXPECT_EQ(read.heldNumber, c.heldNumber) << c.text;
    EXPECT_EQ(read.decimalComma, c.decimalComma) << c.text << " " << c.delimiter;
    EXPECT_EQ(read.unit, c.unit) << c.text;
  }
}

// The quick way takes a short plain decimal that is not 0 and says how long
// it is; anything else is readValue's.
TEST(ValueSyntax, ShortPlainValues) {
  struct Case {
    std::string text;
    bool taken;
    std::size_t length;
    float number;
  } cases[] = {
      {"12.5,", true, 4, 12.5f}, {"-7\r\n", true, 2, -7}, {"1234567.25,", true, 10, 1234567.25f},
      {"0,", false, 0, 0},       {"0.0\n", false, 0, 0},  {"+3,", true, 2, 3},
  };
  for (const Case& c : cases) {
    std::string window = c.text + std::string(detail::kShortDecimalSpan, '\n');
    std::size_t length = 0;
    Single value;
    ASSERT_EQ(quick::readShortPlainValue(window.data(), length, value), c.taken) << c.text;
    if (!c.taken) continue;
    EXPECT_EQ(length, c.length) << c.text;
    EXPECT_EQ(value.value(), c.number) << c.text;
  }
}

}  // namespace
}  // namespace zunta
