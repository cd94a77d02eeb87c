#include "driver/run_program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "e2e/program_runner.h"
#include "platform/posix_io.h"
#include "sjis.h"
#include "test_support.h"

namespace zunta {
namespace {

using testing::CRLF;
using testing::errorLine;
using testing::sjis;
using testing::TempFolder;

// The chart file's close is the last call that can fail: a run whose close
// reports lost writes never ends with status 0.
TEST(RunProgram, FailingCloseOfTheChartFileIsAnErrorLine) {
  TempFolder folder;
  struct Case {
    int closeError;
    int number;
  } cases[] = {{EIO, 57}, {ENOSPC, 61}, {EDQUOT, 61}};
  for (const Case& c : cases) {
    std::string output;
    RunEnvironment environment;
    environment.arguments = {"KYBD:", folder.file("chart.txt")};
    environment.inputBytes = "a,1\r\nb,2\r\n";
    environment.outputCapture = &output;
    // The data comes from standard input, so the chart file's is the run's only close.
    posix::injectFailure(posix::Call::kClose, 1, c.closeError);
    EXPECT_EQ(runProgram(environment), 1) << c.closeError;
    EXPECT_EQ(output, CRLF + errorLine(c.number)) << c.closeError;
  }
}

}  // namespace
}  // namespace zunta
