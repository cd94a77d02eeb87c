#include "driver/error_trap.h"

#include "console/key_source.h"
#include "driver/console_screens.h"
#include "platform/posix_io.h"
#include "platform/waits.h"
#include "stop/stop_key_trap.h"

namespace zunta {

std::optional<RunEnd> ErrorTrap::handle(RunError error) {
  if (state_ != State::kIdle) return reportUntrapped(error);
  run_.noteError(error);
  state_ = State::kHandling;
  StopKeyTrap::ofProcess().hold(true);
  // Chart bytes held back would have failed before this error arose.
  if (std::optional<RunError> earlier = failureOf([&] { run_.putOutHeldChart(); })) {
    error = *earlier;
    run_.noteError(error);
  }
  TrapRoute route = routeOf(error.number());
  if (route == TrapRoute::kResume) {
    state_ = State::kIdle;
    StopKeyTrap::ofProcess().hold(false);
    return std::nullopt;
  }
  std::optional<RunError> during = failureOf([&] {
    if (route == TrapRoute::kUsageScreen) {
      // A refused file that standard output writes to gets no screen either.
      if (!run_.refusedStandardOutput()) showUsageScreen(run_.console());
    } else {
      writeErrorLine(run_.console(), error.number());
    }
  });
  if (during) return reportUntrapped(*during);
  ExitStatus status = route == TrapRoute::kUsageScreen ? ExitStatus::kUsage : ExitStatus::kFailure;
  return RunEnd{status, causeOf(error)};
}

RunEnd ErrorTrap::reportUntrapped(const RunError& error) {
  run_.noteError(error);
  StopKeyTrap::ofProcess().hold(true);
  // The report below stands for a failure of this too.
  (void)failureOf([&] { run_.console().flush(); });
  UntrappedReportRoom room;
  run_.standardOutput().putNow(untrappedErrorReport(error, room, run_.mode()));
  waitToReturnToSystem();
  return RunEnd{ExitStatus::kFailure, causeOf(error)};
}

FailureCause ErrorTrap::causeOf(const RunError& error) const {
  // A value that cannot be read is the data file's.
  const int channel = error.itemLine() != 0 ? 1 : error.channel();
  FailureCause cause = FailureCause::of(FailureCause::Kind::kRunError, run_.fileNameOf(channel));
  cause.error = error;
  return cause;
}

// When both ends are the terminal the report waits for a key, which is not shown.
void ErrorTrap::waitToReturnToSystem() {
  if (!run_.bothEndsAreTheTerminal()) return;
  StandardOutput& out = run_.standardOutput();
  out.putDirect("\r\nHit any key to return to system");
  out.flush();
  posix::waitReadable(-1, 300, stopSignalsSeen());  // a short pause
  TerminalKeySource keys(run_.takeKeysFromTerminal(), out);
  while (!stopKeyPending() && keys.pollKey().state == Key::State::kNone) keys.waitForInput();
  out.putDirect("\r\n");
}

}  // namespace zunta
