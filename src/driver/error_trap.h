#pragma once

#include <optional>

#include "driver/exit_status.h"
#include "driver/trapped_run.h"
#include "errors/run_error.h"

namespace zunta {

/// The error trap of a run: where a RunError leads. Installed once the run
/// starts, removed as it ends; errors outside it (and while it handles one)
/// get the untrapped report.
class ErrorTrap {
 public:
  explicit ErrorTrap(TrappedRun& run) : run_(run) {}

  void install() { state_ = State::kIdle; }
  void remove() { state_ = State::kOff; }

  /// Handles `error`: none when the run resumes (the end of the data file,
  /// 62), else how it ends, after the usage screen or the error line. Chart
  /// bytes held back go out first; their failure is the error then.
  std::optional<RunEnd> handle(RunError error);
  /// The fixed report of an error the trap cannot take: the run fails.
  RunEnd reportUntrapped(const RunError& error);
  /// What standard error's line says of `error`.
  FailureCause causeOf(const RunError& error) const;

 private:
  void waitToReturnToSystem();

  TrappedRun& run_;
  // Not yet installed or removed (the run ending), idle, or handling an error.
  enum class State { kOff, kIdle, kHandling };
  State state_ = State::kOff;
};

}  // namespace zunta
