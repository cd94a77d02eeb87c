#include "files/chart_guard.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace zunta
