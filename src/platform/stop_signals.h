#pragma once

#include <atomic>

namespace zunta::posix {

/// SIGINT, SIGTERM, SIGHUP and SIGQUIT, the STOP presses: their handlers only
/// count them and restart no call.
void installStopSignals();

namespace detail {
extern std::atomic<unsigned> stopSignals;
}

/// How many STOP signals have come so far.
inline unsigned stopSignalCount() {
  return detail::stopSignals.load(std::memory_order_relaxed);
}

}  // namespace zunta::posix
