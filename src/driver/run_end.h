#pragma once

namespace zunta {

/// Thrown to end the run from wherever the end is decided (usage screen,
/// refusal, error line, abort, exhausted key input); the driver closes the
/// channels and returns the status.
struct RunEnd {
  int status;
};

/// Exit statuses.
namespace status {
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsage = 2;
inline constexpr int kStopped = 130;
}  // namespace status

}  // namespace zunta
