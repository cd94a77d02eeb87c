#include "driver/run_program.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
    environment.japaneseLocale = true;  // the documented console
    // A new chart file each time, so the guard reads no old one.
    environment.arguments = {"KYBD:", folder.file("chart" + std::to_string(c.closeError) + ".txt")};
    environment.inputBytes = "a,1\r\nb,2\r\n";
    environment.outputCapture = &output;
    // The data comes from standard input, so the chart file's is the run's only close.
    posix::injectFailure(posix::Call::kClose, 1, c.closeError);
    EXPECT_EQ(runProgram(environment), 1) << c.closeError;
    EXPECT_EQ(output, CRLF + errorLine(c.number)) << c.closeError;
  }
}

// Standard input read as the data file: its read failure names it as typed.
TEST(RunProgram, ReadFailureOfStandardInputNamesTheDataFile) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  ASSERT_EQ(::write(pipe[1], "a,1\r\n", 5), 5);
  ::close(pipe[1]);
  std::string output, error;
  RunEnvironment environment;
  environment.japaneseLocale = true;  // the documented console
  environment.arguments = {"-"};
  environment.inputFd = pipe[0];
  environment.outputCapture = &output;
  environment.errorCapture = &error;
  posix::injectFailure(posix::Call::kRead, 1, EIO);
  EXPECT_EQ(runProgram(environment), 1);
  ::close(pipe[0]);
  EXPECT_EQ(output, errorLine(57));
  EXPECT_EQ(error, "zunta: -: Device I/O error (error 57)\n");
}

// A read that fails in the middle of a long stream with --top or --count:
// the error's line, and nothing charted of what came before it.
TEST(RunProgram, ReadFailureInALongStreamChartsNothing) {
  TempFolder folder;
  folder.write("d.txt", testing::records(40000));
  for (const char* option : {"--top=5", "--count"}) {
    std::string output, error;
    RunEnvironment environment;
    environment.japaneseLocale = true;  // the documented console
    environment.arguments = {option, folder.file("d.txt")};
    environment.outputCapture = &output;
    environment.errorCapture = &error;
    // The fourth read of 64 KiB pieces, of the file's 540 KB.
    posix::injectFailure(posix::Call::kRead, 4, EIO);
    EXPECT_EQ(runProgram(environment), 1) << option;
    EXPECT_EQ(output, errorLine(57)) << option;
    EXPECT_EQ(error, "zunta: " + folder.file("d.txt") + ": Device I/O error (error 57)\n")
        << option;
  }
}

}  // namespace
}  // namespace zunta
