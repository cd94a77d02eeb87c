#pragma once

namespace zunta {

/// Exit statuses.
namespace status {
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsage = 2;
inline constexpr int kStopped = 130;
}  // namespace status

}  // namespace zunta
