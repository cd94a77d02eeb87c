#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textio/run_error.h"

namespace zunta {
namespace {

ChartOptions interpret(const std::string& tail, TailOutcome expected = TailOutcome::kOptions) {
  ChartOptions options;
  EXPECT_EQ(interpretCommandTail(readCommandTail({tail}), options), expected) << tail;
  return options;
}

TEST(ReadCommandTail, JoinsSkipsLeadingBlanksAndUpperCases) {
  CommandTail tail = readCommandTail({"   -l60", "data.txt"});
  EXPECT_EQ(tail.upper, "-L60 DATA.TXT");
  EXPECT_EQ(tail.asGiven, "-l60 data.txt");
  EXPECT_EQ(readCommandTail({"a\rb"}).upper, "A");  // copying stops at CR
  EXPECT_EQ(readCommandTail({"\x82"
                             "a"
                             "b"})
                .upper,
            "\x82"
            "aB");                                      // a second byte stays
  EXPECT_EQ(readCommandTail({"x ", ""}).upper, "X  ");  // trailing blanks are kept
  EXPECT_EQ(readCommandTail({}).upper, "");
}

TEST(InterpretCommandTail, Options) {
  struct Case {
    std::string tail;
    float columnLimit;
    bool sortByValue;
    std::string graphChar;
    bool pausing;
    float pageLines;
    float recordLimit;
    std::string data, chart;
  } cases[] = {
      {"-L60 DATA.TXT", 60, true, "*", false, 0, 100, "DATA.TXT", ""},
      {"-l60 data.txt", 60, true, "*", false, 0, 100, "data.txt", ""},
      {"-L100 DATA.TXT", 10, true, "*", false, 0, 100, "DATA.TXT", ""},
      {"-D12345 DATA.TXT", 78, true, "*", false, 0, 1234, "DATA.TXT", ""},
      {"-L DATA.TXT", 78, true, "*", false, 0, 100, "DATA.TXT", ""},
      {"-L0 DATA.TXT", 78, true, "*", false, 0, 100, "DATA.TXT", ""},
      {"-L60 -L DATA.TXT", 78, true, "*", false, 0, 100, "DATA.TXT", ""},
      {"-ga DATA.TXT", 78, true, "A", false, 0, 100, "DATA.TXT", ""},
      {"-G DATA.TXT", 78, true, "*", false, 0, 100, "DATA.TXT", ""},
      {"-G\x82\xA0 DATA.TXT", 78, true, "\x82", false, 0, 100, "DATA.TXT", ""},
      {"-S2 DATA.TXT", 78, true, "*", false, 0, 100, "DATA.TXT", ""},
      {"-S0 -S1 DATA.TXT", 78, true, "*", false, 0, 100, "DATA.TXT", ""},
      {"-S1 -S0 DATA.TXT", 78, false, "*", false, 0, 100, "DATA.TXT", ""},
      {"-P DATA.TXT", 78, true, "*", true, 24, 100, "DATA.TXT", ""},
      {"-P0 DATA.TXT", 78, true, "*", true, 24, 100, "DATA.TXT", ""},
      {"-P30 DATA.TXT", 78, true, "*", true, 30, 100, "DATA.TXT", ""},
      {"DATA.TXT CHART.TXT", 78, true, "*", false, 0, 100, "DATA.TXT", "CHART.TXT"},
      {"-S0 DATA.TXT CHART.TXT", 78, false, "*", false, 0, 100, "DATA.TXT", "CHART.TXT"},
      {"DATA.TXT -H", 78, true, "*", false, 0, 100, "DATA.TXT", "-H"},
      {"-H", 78, true, "*", false, 0, 100, "-H", ""},
      {"MY-DATA.TXT CHART.TXT", 78, true, "*", false, 0, 100, "CHART.TXT", ""},
      {"XL60 DATA.TXT", 78, true, "*", false, 0, 100, "XL60", "DATA.TXT"},
      {"/L60 DATA.TXT", 60, true, "*", false, 0, 100, "DATA.TXT", ""},
      {"-L 60 -S0 DATA.TXT", 78, false, "*", false, 0, 100, "DATA.TXT", ""},
      {"-L 60 DATA.TXT", 78, true, "*", false, 0, 100, "60", "DATA.TXT"},
      {"DATA.TXT ", 78, true, "*", false, 0, 100, "DATA.TXT", ""},
      {"-L6\t0 DATA.TXT", 6, true, "*", false, 0, 100, "DATA.TXT", ""},
      {"-D5.5 a", 78, true, "*", false, 0, 5.5, "a", ""},
      {"-D-5 a", 78, true, "*", false, 0, -5, "a", ""},
  };
  for (const Case& c : cases) {
    ChartOptions o = interpret(c.tail);
    EXPECT_EQ(o.columnLimit.value(), c.columnLimit) << c.tail;
    EXPECT_EQ(o.sortByValue, c.sortByValue) << c.tail;
    EXPECT_EQ(o.graphChar, c.graphChar) << c.tail;
    EXPECT_EQ(o.pausing, c.pausing) << c.tail;
    EXPECT_EQ(o.pageLines.value(), c.pageLines) << c.tail;
    EXPECT_EQ(o.recordLimit.value(), c.recordLimit) << c.tail;
    EXPECT_EQ(o.dataFileName, c.data) << c.tail;
    EXPECT_EQ(o.chartFileName, c.chart) << c.tail;
  }
}

TEST(InterpretCommandTail, Outcomes) {
  interpret("-H DATA.TXT", TailOutcome::kUsageAsked);
  interpret("-? DATA.TXT", TailOutcome::kUsageAsked);
  interpret("-X -H -Q DATA.TXT", TailOutcome::kUsageAsked);
  interpret("", TailOutcome::kNoDataFileName);
  interpret("-L60  DATA.TXT", TailOutcome::kNoDataFileName);  // the empty word is the data file
  interpret("-P DATA.TXT CHART.TXT", TailOutcome::kPagingRefused);
  // Words are not limited to ten.
  std::string many;
  for (int i = 0; i < 40; ++i) many += "-S0 ";
  EXPECT_FALSE(interpret(many + "DATA.TXT").sortByValue);
}

TEST(InterpretCommandTail, OptionNumbersRaiseTheirErrors) {
  ChartOptions options;
  try {
    interpretCommandTail(readCommandTail({"-D9E99", "DATA.TXT"}), options);
    ADD_FAILURE() << "no overflow";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), err::kOverflow);
  }
  try {
    interpretCommandTail(readCommandTail({"-L9%", "-D&J00", "DATA.TXT"}), options);
    ADD_FAILURE() << "no syntax error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), err::kSyntaxError);
  }
}

}  // namespace
}  // namespace zunta
