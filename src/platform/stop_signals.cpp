/*
 * Counts the STOP signals: the installed handler adds one to a shared counter, and the same signal
 * list fills the set that a wait blocks while it compares that counter.
 */
#include "platform/stop_signals.h"

#include <signal.h>

#include "platform/stop_signal_set.h"

namespace zunta::posix {

namespace detail {
std::atomic<unsigned> stopSignals{0};
}

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void onStopSignal(int) {
  // Relaxed order is enough, since the count guards no other data.
  detail::stopSignals.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

void installStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: an interrupted wait comes back
  for (int signal : kStopSignals) ::sigaction(signal, &action, nullptr);
}

sigset_t stopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kStopSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace zunta::posix
