#include "driver/diagnostics.h"

#include <gtest/gtest.h>

#include <string>

namespace zunta {
namespace {

// Names reach a terminal on standard error: only well-formed UTF-8 without
// controls passes; every other byte is written as \xNN.
TEST(ShownName, ControlsAndBytesOfNoCharacterAreEscaped) {
  struct Case {
    std::string name, shown;
  } cases[] = {
      {"sales.txt", "sales.txt"},
      {"Sales 2024.csv", "Sales 2024.csv"},
      {"東京.txt", "東京.txt"},
      {"a\x1B[2Jb", "a\\x1B[2Jb"},
      {"tab\there", "tab\\x09here"},
      {"del\x7F", "del\\x7F"},
      {"c1\xC2\x9B"
       "x",
       "c1\\xC2\\x9Bx"},                 // U+009B, a C1 control
      {"nbsp\xC2\xA0", "nbsp\xC2\xA0"},  // U+00A0 is no control
      {"sjis\x93\x8C\x8B\x9E", "sjis\\x93\\x8C\\x8B\\x9E"},
      {"over\xC0\xAF", "over\\xC0\\xAF"},                  // an overlong "/"
      {"sur\xED\xA0\x80", "sur\\xED\\xA0\\x80"},           // a surrogate
      {"cut\xE6\x9D", "cut\\xE6\\x9D"},                    // a sequence cut short
      {"big\xF4\x90\x80\x80", "big\\xF4\\x90\\x80\\x80"},  // above U+10FFFF
      {"emoji\xF0\x9F\x98\x80", "emoji\xF0\x9F\x98\x80"},
      // What reorders or breaks a line, byte by byte; a backslash doubled, so
      // that \xNN always stands for a byte.
      {"\u202Ebanana", "\\xE2\\x80\\xAEbanana"},
      {"a\u2066b\u200Fc\u061C", "a\\xE2\\x81\\xA6b\\xE2\\x80\\x8Fc\\xD8\\x9C"},
      {"line\u2028para\u2029", "line\\xE2\\x80\\xA8para\\xE2\\x80\\xA9"},
      {"dir\\x1B.txt", "dir\\\\x1B.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(shownName(c.name), c.shown) << c.shown;
}

TEST(DiagnosticLine, NamesTheFileTheCauseAndTheNumber) {
  FailureCause notFound = FailureCause::of(FailureCause::Kind::kRunError, "sales.txt");
  notFound.error = RunError(53);
  EXPECT_EQ(diagnosticLine(notFound), "zunta: sales.txt: File not found (error 53)\n");
  FailureCause tooMany = FailureCause::of(FailureCause::Kind::kRunError);
  tooMany.error = RunError(9).because("more records than -D allows");
  EXPECT_EQ(diagnosticLine(tooMany), "zunta: more records than -D allows (error 9)\n");
  EXPECT_EQ(diagnosticLine(FailureCause::of(FailureCause::Kind::kNoDataFileName)),
            "zunta: no data file named\n");
  EXPECT_EQ(diagnosticLine(FailureCause{}), "");
}

}  // namespace
}  // namespace zunta
