/*
 * Checks what the error trap does with an error: end the run with a status and a cause, resume, or
 * fall back to the fixed report. Each test builds a Trapped, installs the trap, hands it a
 * RunError and compares the returned RunEnd and the captured output.
 */
#include "driver/error_trap.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/run_state.h"
#include "test_support.h"

namespace zunta {
namespace {

using testing::BEL;
using testing::errorLine;
using testing::untrappedReport;

// A run's state over strings, and its trap.
struct Trapped {
  // Declared first so that it is destroyed last: the run writes into it through a pointer. That
  // pointer would still aim at the old string in a copy of a Trapped.
  std::string output;
  RunEnvironment environment;
  // Optional so that it can be built in the constructor body, once the environment has its
  // capture.
  std::optional<RunState> run;
  std::optional<ErrorTrap> trap;

  Trapped() {
    environment.outputCapture = &output;
    run.emplace(environment);
    trap.emplace(*run);
  }
  // Both channels are flushed first, otherwise held bytes would be absent from the comparison.
  const std::string& shown() {
    run->console->flush();
    run->out->flush();
    return output;
  }
};

TEST(ErrorTrap, RoutesOfTheInstalledTrap) {
  struct Case {
    int number;
    ExitStatus status;
    bool usageScreen;
  } cases[] = {
      {11, ExitStatus::kFailure, false},
      {61, ExitStatus::kFailure, false},
      {53, ExitStatus::kUsage, true},
      {9, ExitStatus::kUsage, true},
  };
  for (const Case& c : cases) {
    Trapped t;
    t.trap->install();
    std::optional<RunEnd> end = t.trap->handle(RunError(c.number));
    ASSERT_TRUE(end) << c.number;
    EXPECT_EQ(end->status, c.status) << c.number;
    EXPECT_EQ(end->cause.error.number(), c.number);
    // Errors 53 and 9 bring the usage screen, known by its two beeps, in place of an error line.
    if (c.usageScreen) {
      EXPECT_TRUE(t.shown().starts_with(BEL + BEL)) << c.number;
      EXPECT_NE(t.shown(), errorLine(c.number));
    } else {
      EXPECT_EQ(t.shown(), errorLine(c.number));
    }
  }
}

TEST(ErrorTrap, TheEndOfTheDataResumesAndTheTrapStaysReady) {
  Trapped t;
  t.trap->install();
  // An empty result means that the run goes on.
  EXPECT_FALSE(t.trap->handle(RunError(err::kInputPastEnd)));
  EXPECT_EQ(t.shown(), "");
  ASSERT_TRUE(t.trap->handle(RunError(11)));
  EXPECT_EQ(t.shown(), errorLine(11));
}

TEST(ErrorTrap, ErrorsOutsideTheTrapGetTheFixedReport) {
  // Before it is installed.
  Trapped before;
  std::optional<RunEnd> end = before.trap->handle(RunError(11));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, ExitStatus::kFailure);
  EXPECT_EQ(before.shown(), untrappedReport("Division by zero"));
  // While it handles one (it is not ready again after an error that ends the run).
  Trapped during;
  during.trap->install();
  during.trap->handle(RunError(11));
  during.trap->handle(RunError(13));
  // The second error gets the fixed report, added after the first one's error line.
  EXPECT_EQ(during.shown(), errorLine(11) + untrappedReport("Type mismatch"));
}

TEST(ErrorTrap, CauseNamesTheFileAndNoMemoryFreesTheReserve) {
  Trapped t;
  t.run->options.dataFileName = "data.txt";
  t.run->options.chartFileName = "chart.txt";
  t.trap->install();
  // Channel 1 stands for the data file and channel 2 for the chart file.
  EXPECT_EQ(t.trap->handle(RunError(53).onChannel(1))->cause.fileName, "data.txt");
  Trapped chart;
  chart.run->options.chartFileName = "chart.txt";
  chart.trap->install();
  EXPECT_EQ(chart.trap->handle(RunError(61).onChannel(2))->cause.fileName, "chart.txt");
  Trapped memory;
  memory.trap->install();
  memory.trap->handle(RunError(err::kOutOfMemory));
  // The reserve is given up, and the error line is still written.
  EXPECT_EQ(memory.run->reserve, nullptr);
  EXPECT_EQ(memory.shown(), errorLine(7));
}

// Chart bytes held back go out before the trap acts: their failure is the
// error the run ends with.
TEST(ErrorTrap, HeldChartBytesThatFailAreTheError) {
  // Declared before the Trapped so that it outlives the chart channel that refers to it.
  struct FullDisk final : ByteSink {
    void put(std::string_view) override { throw RunError(err::kDiskFull); }
  } disk;
  Trapped t;
  t.run->chart = std::make_unique<ChartFileChannel>(disk, TextMode::kShiftJis);
  // This must stay held in the channel: a write to the disk here would throw outside the trap.
  t.run->chart->writeText("held", Terminator::kLineEnd);
  t.trap->install();
  std::optional<RunEnd> end = t.trap->handle(RunError(11));
  ASSERT_TRUE(end);
  // Error 61 from the flush takes the place of the 11 that was handed in.
  EXPECT_EQ(end->cause.error.number(), err::kDiskFull);
  EXPECT_EQ(t.shown(), errorLine(61));
}

}  // namespace
}  // namespace zunta
