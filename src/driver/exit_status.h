#pragma once

#include "driver/diagnostics.h"

namespace zunta {

/// The statuses a run exits with.
enum class ExitStatus : int {
  kSuccess = 0,
  kFailure = 1,
  kUsage = 2,
  kStopped = 130,
  /// Standard output closed by its reader, as a shell shows a SIGPIPE end.
  kOutputClosed = 141,
};

/// How a run ended: its status and, for a failure, the cause that standard
/// error's line names.
struct RunEnd {
  ExitStatus status = ExitStatus::kSuccess;
  FailureCause cause;

  static RunEnd success() { return {}; }
  static RunEnd stopped() { return {ExitStatus::kStopped, {}}; }
  static RunEnd outputClosed() { return {ExitStatus::kOutputClosed, {}}; }
  /// The ends that standard error says nothing of.
  bool quiet() const {
    return status == ExitStatus::kStopped || status == ExitStatus::kOutputClosed;
  }
  /// The usage screen for a bad command line, or the paging refusal;
  /// `detail` says what is wrong where the cause has one.
  static RunEnd usage(FailureCause::Kind kind, std::string word = {},
                      std::string_view detail = {}) {
    RunEnd end{ExitStatus::kUsage, FailureCause::of(kind, std::move(word))};
    end.cause.detail = detail;
    return end;
  }
  bool failed() const { return status == ExitStatus::kFailure || status == ExitStatus::kUsage; }
};

}  // namespace zunta
