/*
 * Compares the bytes that the console screens produce in Shift-JIS and in UTF-8, by writing them
 * through a ConsoleChannel into a string sink.
 */
#include "driver/console_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sjis.h"
#include "string_sink.h"
#include "test_support.h"

namespace zunta {
namespace {

using testing::BEL;
using testing::CRLF;
using testing::sjis;

// The screens on a redirected console in each mode: CR LF and the
// Shift-JIS bytes, or LF and UTF-8.
TEST(ConsoleScreens, RefusalAbortAndReportInEitherMode) {
  struct Case {
    TextMode mode;
    // The line end of the mode, used for the screens and for the untrapped report alike.
    std::string end;
    std::string refusal;
    std::string abort;
  } cases[] = {
      {TextMode::kShiftJis, CRLF, sjis("ファイル出力においてページ制御は行えません！！"),
       sjis("中断します")},
      {TextMode::kUtf8, "\n", "ファイル出力においてページ制御は行えません！！", "中断します"},
  };
  for (const Case& c : cases) {
    StringSink sink;
    ConsoleChannel console(sink, c.mode);
    showPagingRefusal(console);
    writeAbortLines(console);
    // The sink is read only after a flush, as the channel may still hold text.
    console.flush();
    // Two beeps open the refusal, and an empty line parts it from the abort message.
    EXPECT_EQ(sink.bytes(), BEL + BEL + c.refusal + c.end + c.end + c.abort + c.end);
    UntrappedReportRoom room;
    // The wording is the same in both modes; only the line ends around it change.
    EXPECT_EQ(untrappedErrorReport(RunError(57), room, c.mode),
              c.end + "Device I/O error in line No line number in module ZUNTA    at address " +
                  "0000:0000" + c.end);
  }
}

TEST(ConsoleScreens, UsageScreenAsLinuxTextIsItsLinesInUtf8) {
  StringSink sink;
  ConsoleChannel console(sink, TextMode::kUtf8);
  showUsageScreen(console);
  console.flush();
  // The same lines, without the beeps.
  EXPECT_EQ(BEL + BEL + usageScreenAsLinuxText(), sink.bytes());
  const std::string text = usageScreenAsLinuxText();
  // The count includes the empty lines of the screen.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace zunta
