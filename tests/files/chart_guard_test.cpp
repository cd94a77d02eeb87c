#include "files/chart_guard.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart_look.h"
#include "driver/guard_look.h"

namespace zunta {
namespace {

TEST(ChartGuard, OnlyNothingOrTheStartOfAChartMayBeReplaced) {
  const std::string sjisStart = "\r\n" + std::string(kTitle.shiftJis);
  const std::string utf8Start = "\n" + std::string(kTitle.utf8);
  struct Case {
    std::string firstBytes;
    bool replaced;
  } cases[] = {
      {"", true},
      {sjisStart, true},
      {sjisStart + "\r\n\r\n                     [*]=", true},
      {utf8Start + "\n", true},
      {"\r", true},  // a beginning of a Shift-JIS chart
      {"\r\n**** ", true},
      {"\n**** \xE6\xA3\x92", true},  // a beginning of a UTF-8 one
      {"a,1\n", false},
      {"\r\n**** x", false},
      {"\n" + std::string(kTitle.shiftJis), false},  // the line end of the other mode
      {"\r\n" + std::string(kTitle.utf8), false},
      {std::string(kTitle.shiftJis), false},  // no line end first
      {" \r\n", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mayReplaceWithChart(c.firstBytes.substr(0, kChartStartBytes), kChartLook), c.replaced)
        << c.firstBytes;
}

// Past its first lines a chart must end as one: its last line holds the
// axis, or the file ends without a line end (a cut write).
TEST(ChartGuard, AChartEndsWithItsAxisOrACutLine) {
  const std::string glyph = "\x86\xA5";
  struct Case {
    std::string lastBytes;
    bool chart;
  } cases[] = {
      {"        " + glyph + "\r\n", true},
      {"         \xE2\x94\x82\n", true},
      {" cherry " + glyph + "*** 7 \r\n", true},  // a bar line
      {"        " + glyph + "\r", true},
      {" apple  " + glyph + "***", true},  // cut inside a line
      {"[*]=", true},
      {"        " + glyph + "\r\nnote: Q4\n", false},
      {"        " + glyph + "\r\n\r\n", false},
      {"         \xE2\x94\x82\nnote\r\n", false},
      {"\r\n", false},
      {"", false},
      {"\xE2\x94\n", false},  // a glyph cut short
  };
  for (const Case& c : cases) EXPECT_EQ(endsAsChart(c.lastBytes), c.chart) << c.lastBytes;
}

// What a chart cut short after its scale line, before its first axis line,
// leaves is a chart; a file that only begins so is not.
TEST(ChartGuard, AChartCutBeforeItsAxisIsOne) {
  const std::string scale = std::string(21, ' ') + "[*]= .476 ";
  struct Case {
    std::string bytes;
    bool chart;
  } cases[] = {
      {"\nSales\n", false},
      {"\n" + std::string(kTitle.utf8) + "\n", true},
      {"\r\n" + std::string(kTitle.shiftJis) + "\r\n", true},
      {"\nSales\n\n" + scale + "\n", true},
      {"\r\nSales\r\n\r\n" + scale + "\r\n\r\n", true},
      {"\nSales\n\n" + scale + "\n\n\n", false},
      {"\nSales\n\nnote\n", false},
      {"\nSales\n\n", false},    // what mayReplaceWithChart takes as it is
      {"\r\nSales\n\n", false},  // line ends of both kinds
      {"\nSales\r\n\r\n", false},
      {"Sales\n\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isChartHeadOnly(c.bytes, kChartLook), c.chart) << c.bytes;
}

// A run with a title that ends before its scale line leaves the chart's
// first three lines, and perhaps some of the scale line's 21 blanks.
TEST(ChartGuard, WhatATitledRunLeftBeforeItsScaleLineMayBeReplaced) {
  const std::string blanks(21, ' ');
  // The longest title whose three lines and blanks stay below what the guard reads.
  const std::string longest(kGuardBytes - 1 - 2 - blanks.size() - 1, 't');
  struct Case {
    std::string firstBytes;
    bool replaced;
  } cases[] = {
      {"\nSales\n\n", true},
      {"\r\nSales\r\n\r\n", true},
      {"\n\n\n", true},  // an empty title
      {"\r\n\r\n\r\n", true},
      {"\nSales\n\n" + blanks, true},
      {"\r\nSales\r\n\r\n   ", true},
      {"\n" + longest + "\n\n" + blanks, true},
      {"\n" + longest + "t\n\n" + blanks, false},  // fills what the guard reads: more may follow
      {"\nSales\n\n" + blanks + " ", false},       // a blank where "[" stands
      {"\nSales\n\n x", false},
      {"\nSales\n\n\t", false},
      {"\nSales\n\n\n", false},
      {"\r\nSales\r\n\r\n\r\n", false},
      {"\r\nSales\n\n", false},  // mixed line ends
      {"\nSales\r\n\r\n", false},
      {"\nSa\rles\n\n", false},  // a CR in the line
      {"Sales\n\n", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mayReplaceWithChart(c.firstBytes, kChartLook), c.replaced)
        << c.firstBytes.substr(0, 40);
}

// The guard knows a chart only by the look it is given.
TEST(ChartGuard, KnowsAChartByTheLookItIsGiven) {
  constexpr ChartLook kOther = {{"sjis title", "utf8 title"}, "scale:"};
  struct Case {
    std::string firstBytes;
    bool replaced;
  } cases[] = {
      {"\r\nsjis title", true},
      {"\nutf8 title", true},
      {"\r\n" + std::string(kTitle.shiftJis), false},
      {"\nmine\n\nscale:*]= 1 \n", true},
      {"\nmine\n\n" + std::string(kScalePrefix), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mayReplaceWithChart(c.firstBytes, kOther), c.replaced) << c.firstBytes;
  }
  // A title line of 60 bytes ends at 61: then two line ends and the scale line's start.
  const std::string titled = "\n" + std::string(60, 'm') + "\n";
  EXPECT_EQ(chartBytesWanted(titled, kOther), 61u + 2 + 6);
  EXPECT_EQ(chartBytesWanted(titled, kChartLook), 61u + 2 + 22);
}

}  // namespace
}  // namespace zunta
