#include "driver/error_trap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "driver/run_state.h"
#include "test_support.h"

namespace zunta {
namespace {

using testing::BEL;
using testing::errorLine;
using testing::untrappedReport;

// The run's side of the trap over strings: what it was told, and what it shows.
struct FakeRun final : TrappedRun {
  std::string output;
  StandardOutput out{&output};
  ConsoleChannel consoleChannel{out, TextMode::kShiftJis};
  std::unique_ptr<ChartFileChannel> chart;
  std::vector<int> noted;
  bool refused = false;

  ConsoleChannel& console() override { return consoleChannel; }
  StandardOutput& standardOutput() override { return out; }
  TextMode mode() const override { return TextMode::kShiftJis; }
  void putOutHeldChart() override {
    if (chart) chart->putOutHeld();
  }
  void noteError(const RunError& error) override { noted.push_back(error.number()); }
  std::string fileNameOf(int channel) const override {
    return channel == 1 ? "data.txt" : channel == 2 ? "chart.txt" : "";
  }
  bool refusedStandardOutput() const override { return refused; }
  bool bothEndsAreTheTerminal() const override { return false; }
  int takeKeysFromTerminal() override { return -1; }
};

// A trap over a fake run.
struct Trapped {
  FakeRun run;
  ErrorTrap trap{run};

  const std::string& shown() {
    run.consoleChannel.flush();
    run.out.flush();
    return run.output;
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
    t.trap.install();
    std::optional<RunEnd> end = t.trap.handle(RunError(c.number));
    ASSERT_TRUE(end) << c.number;
    EXPECT_EQ(end->status, c.status) << c.number;
    EXPECT_EQ(end->cause.error.number(), c.number);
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
  t.trap.install();
  EXPECT_FALSE(t.trap.handle(RunError(err::kInputPastEnd)));
  EXPECT_EQ(t.shown(), "");
  ASSERT_TRUE(t.trap.handle(RunError(11)));
  EXPECT_EQ(t.shown(), errorLine(11));
}

TEST(ErrorTrap, ErrorsOutsideTheTrapGetTheFixedReport) {
  // Before it is installed.
  Trapped before;
  std::optional<RunEnd> end = before.trap.handle(RunError(11));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, ExitStatus::kFailure);
  EXPECT_EQ(before.shown(), untrappedReport("Division by zero"));
  // While it handles one (it is not ready again after an error that ends the run).
  Trapped during;
  during.trap.install();
  during.trap.handle(RunError(11));
  during.trap.handle(RunError(13));
  EXPECT_EQ(during.shown(), errorLine(11) + untrappedReport("Type mismatch"));
}

TEST(ErrorTrap, CauseNamesTheFileAndEveryErrorIsNoted) {
  Trapped t;
  t.trap.install();
  EXPECT_EQ(t.trap.handle(RunError(53).onChannel(1))->cause.fileName, "data.txt");
  Trapped chart;
  chart.trap.install();
  EXPECT_EQ(chart.trap.handle(RunError(61).onChannel(2))->cause.fileName, "chart.txt");
  Trapped memory;
  memory.trap.install();
  memory.trap.handle(RunError(err::kOutOfMemory));
  EXPECT_EQ(memory.run.noted, std::vector<int>{err::kOutOfMemory});
  EXPECT_EQ(memory.shown(), errorLine(7));
}

// The run's own side gives back its reserve when memory runs out, so the
// trap can still write.
TEST(ErrorTrap, NoMemoryFreesTheRunsReserve) {
  std::string output;
  RunEnvironment environment;
  environment.japaneseLocale = true;  // the documented console
  environment.outputCapture = &output;
  RunState run(environment);
  ErrorTrap trap(run);
  trap.install();
  trap.handle(RunError(11));
  EXPECT_NE(run.reserve, nullptr);
  trap.handle(RunError(err::kOutOfMemory));  // outside the trap now: the report
  EXPECT_EQ(run.reserve, nullptr);
}

// The usage screen is not written into a refused file that standard output
// writes to; the status and the cause stay.
TEST(ErrorTrap, NoScreenIntoARefusedStandardOutput) {
  Trapped t;
  t.run.refused = true;
  t.trap.install();
  std::optional<RunEnd> end = t.trap.handle(RunError(err::kNotAChart).onChannel(2));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, ExitStatus::kUsage);
  EXPECT_EQ(end->cause.fileName, "chart.txt");
  EXPECT_EQ(t.shown(), "");
}

// Chart bytes held back go out before the trap acts: their failure is the
// error the run ends with.
TEST(ErrorTrap, HeldChartBytesThatFailAreTheError) {
  struct FullDisk final : ByteSink {
    void put(std::string_view) override { throw RunError(err::kDiskFull); }
  } disk;
  Trapped t;
  t.run.chart = std::make_unique<ChartFileChannel>(disk, TextMode::kShiftJis);
  t.run.chart->writeText("held", Terminator::kLineEnd);
  t.trap.install();
  std::optional<RunEnd> end = t.trap.handle(RunError(11));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->cause.error.number(), err::kDiskFull);
  EXPECT_EQ(t.shown(), errorLine(61));
}

}  // namespace
}  // namespace zunta
