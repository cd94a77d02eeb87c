/*
 * Checks reading a unit after a number and writing a value with one. The reading tables give the
 * text that follows the number and expect a length, kind and multiplier, or no unit. The writing
 * table first reads a spelling with readUnit and hands the result to scaleTextWithUnit, so those
 * rows also depend on reading being right.
 */
#include "number/units.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

namespace zunta {
namespace {

struct UnitCase {
  const char* rest;
  // Permits one blank ahead of the unit without requiring it: "G" is accepted with true as well.
  bool blankBefore;
  // Includes the permitted blank but not blanks after the unit: " kB" gives 3 and "M \t " gives 1.
  std::size_t length;  // 0: no unit
  UnitKind kind;
  double multiplier;
};

constexpr double kKi = 1024.0;

// A lone letter, or one with i or iB, counts in powers of 1024, while a letter with a plain B
// counts in powers of 1000. So "M" is 1048576 and "MB" is 1000000.
TEST(Units, ReadsEachForm) {
  const UnitCase cases[] = {
      {"K", false, 1, UnitKind::kBinary, kKi},
      {"k", false, 1, UnitKind::kBinary, kKi},
      {"Ki", false, 2, UnitKind::kBinary, kKi},
      {"KiB", false, 3, UnitKind::kBinary, kKi},
      {"kiB", false, 3, UnitKind::kBinary, kKi},
      {"KB", false, 2, UnitKind::kDecimal, 1e3},
      {"kB", false, 2, UnitKind::kDecimal, 1e3},
      {"M", false, 1, UnitKind::kBinary, kKi * kKi},
      {"MiB", false, 3, UnitKind::kBinary, kKi * kKi},
      {"MB", false, 2, UnitKind::kDecimal, 1e6},
      {"G", false, 1, UnitKind::kBinary, 1073741824.0},
      {"GB", false, 2, UnitKind::kDecimal, 1e9},
      {"Ti", false, 2, UnitKind::kBinary, 1099511627776.0},
      {"TB", false, 2, UnitKind::kDecimal, 1e12},
      {"P", false, 1, UnitKind::kBinary, 1125899906842624.0},
      {"PB", false, 2, UnitKind::kDecimal, 1e15},
      {"EiB", false, 3, UnitKind::kBinary, 1152921504606846976.0},
      {"Ei", false, 2, UnitKind::kBinary, 1152921504606846976.0},
      {"EB", false, 2, UnitKind::kDecimal, 1e18},
      {"B", false, 1, UnitKind::kBytes, 1},
      {"%", false, 1, UnitKind::kPercent, 1},
      // The item's end after blanks and TABs; one blank before, where allowed.
      {"M \t ", false, 1, UnitKind::kBinary, kKi * kKi},
      {"K\t", false, 1, UnitKind::kBinary, kKi},
      {" kB", true, 3, UnitKind::kDecimal, 1e3},
      {" %", true, 2, UnitKind::kPercent, 1},
      {" B ", true, 2, UnitKind::kBytes, 1},
      {"G", true, 1, UnitKind::kBinary, 1073741824.0},
  };
  for (const UnitCase& c : cases) {
    std::optional<Unit> unit = readUnit(c.rest, c.blankBefore);
    // Has to be ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(unit.has_value()) << "[" << c.rest << "]";
    EXPECT_EQ(unit->length, c.length) << "[" << c.rest << "]";
    EXPECT_EQ(unit->kind, c.kind) << "[" << c.rest << "]";
    EXPECT_EQ(unit->multiplier(), c.multiplier) << "[" << c.rest << "]";
  }
}

// Only K may be lower case, so "m", "g" and "b" fail. A lone "E" is refused, though "Ei" and "EB"
// are units. The single blank must be a space: a TAB or two spaces ahead fail even when a blank is
// permitted.
TEST(Units, WhatIsNoUnit) {
  const std::pair<const char*, bool> cases[] = {
      {"", false},    {"m", false},  {"Q", false},    {"KB2", false},  {"Kb", false}, {"KI", false},
      {"iB", false},  {"b", false},  {"g", false},    {"K%", false},   {"BB", false}, {"%%", false},
      {"K x", false}, {"Kx", false}, {"KiBi", false}, {"E", false},    {"E ", false}, {"E5", false},
      {"E+3", false}, {"E-", false}, {" K", false},   {"  K", true},   {"\tK", true}, {" ", true},
      {"K,", false},  {"1K", false}, {"K\n", false},  {"Mi B", false},
  };
  for (const auto& [rest, blank] : cases)
    EXPECT_FALSE(readUnit(rest, blank).has_value()) << "[" << rest << "]";
}

// B and % are valid units yet give false here, and a blank in front is not accepted.
TEST(Units, LetterUnitsAreTheOnesNotReadWithoutTheOption) {
  const std::pair<const char*, bool> cases[] = {
      {"M", true},  {"GiB", true}, {"kB", true}, {"T\t", true}, {"EiB", true},  {"B", false},
      {"%", false}, {" M", false}, {"m", false}, {"E", false},  {"KB2", false}, {"", false},
  };
  for (const auto& [rest, letter] : cases) EXPECT_EQ(hasLetterUnit(rest), letter) << rest;
}

// EXPECT is used because ASSERT cannot appear in a function that returns a value. On failure a
// default Unit goes back, so the run continues without touching an empty optional.
Unit unitOf(const char* spelling) {
  std::optional<Unit> unit = readUnit(spelling, false);
  EXPECT_TRUE(unit.has_value()) << spelling;
  return unit.value_or(Unit{});
}

// first is the spelling whose style the output follows; the size of s picks the letter.
struct ScaleCase {
  float s;
  UnitKind kind;
  const char* first;
  const char* text;
};

// The number keeps four significant digits, with ties to even, and the letter is chosen after
// rounding. 1048064 is 1023.5K, which rounds to 1024K and so prints as 1M, while 1047040 is
// 1022.5K and stays 1022K. Values that round below one step of the unit are written bare, such as
// 512 or 0.5. Style carries over, so "Ki" leads to "2.5Mi", and percent ignores the spelling
// given.
TEST(Units, ScaleTextInTheValuesUnit) {
  const ScaleCase cases[] = {
      {2621440.0f, UnitKind::kBinary, "M", "2.5M"},  // 2.5 * 2^20
      {2621440.0f, UnitKind::kBinary, "MiB", "2.5MiB"},
      {2621440.0f, UnitKind::kBinary, "Ki", "2.5Mi"},
      {2621440.0f, UnitKind::kBinary, "k", "2.5M"},  // only K keeps the case
      {1536.0f, UnitKind::kBinary, "k", "1.5k"},
      {1536.0f, UnitKind::kBinary, "B", "1.5KiB"},
      {-1536.0f, UnitKind::kBinary, "K", "-1.5K"},
      {512.0f, UnitKind::kBinary, "K", "512"},
      {1023.99f, UnitKind::kBinary, "K", "1K"},  // rounds to 1024
      {1023.0f, UnitKind::kBinary, "K", "1023"},
      {1023.5f, UnitKind::kBinary, "K", "1K"},        // a tie, 1023 odd: up to 1024
      {1048064.0f, UnitKind::kBinary, "K", "1M"},     // 1023.5K
      {1047040.0f, UnitKind::kBinary, "K", "1022K"},  // 1022.5K, a tie, 1022 even
      {1048575.0f, UnitKind::kBinary, "K", "1M"},     // 1023.999K
      {0.5f, UnitKind::kBinary, "G", "0.5"},
      {3.0f * 0x1p60f, UnitKind::kBinary, "EiB", "3EiB"},
      {0x1p70f, UnitKind::kBinary, "K", "1024E"},  // E is the last letter
      {0.0f, UnitKind::kBinary, "M", "0"},
      {2500000.0f, UnitKind::kDecimal, "kB", "2.5MB"},
      {1500.0f, UnitKind::kDecimal, "kB", "1.5kB"},
      {1500.0f, UnitKind::kDecimal, "KB", "1.5KB"},
      {999.96f, UnitKind::kDecimal, "kB", "1kB"},
      {999.0f, UnitKind::kDecimal, "kB", "999"},
      {999950.0f, UnitKind::kDecimal, "kB", "1MB"},  // 999.95kB, a tie, 9999 odd: up
      {1.587e10f, UnitKind::kDecimal, "GB", "15.87GB"},
      {12.0f, UnitKind::kPercent, "M", "12%"},
      {12.47f, UnitKind::kPercent, "M", "12.47%"},
      {0.5f, UnitKind::kPercent, "M", "0.5"},
      {0.99997f, UnitKind::kPercent, "M", "1%"},
      {-12.0f, UnitKind::kPercent, "M", "-12%"},
      {1536.0f, UnitKind::kBytes, "B", "1536B"},
      {0.25f, UnitKind::kBytes, "B", "0.25"},
  };
  for (const ScaleCase& c : cases) {
    // Copies the float's own bits, so the value under test is exactly the one in the table.
    const Single s = Single::fromBits(std::bit_cast<std::uint32_t>(c.s));
    EXPECT_EQ(scaleTextWithUnit(s, c.kind, unitOf(c.first)), c.text) << c.text;
  }
}

}  // namespace
}  // namespace zunta
