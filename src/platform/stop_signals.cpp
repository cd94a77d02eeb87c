#include "platform/stop_signals.h"

#include <signal.h>

namespace zunta::posix {

namespace detail {
std::atomic<unsigned> stopSignals{0};
}

namespace {

extern "C" void onStopSignal(int) {
  detail::stopSignals.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

void installStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: an interrupted wait comes back
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(signal, &action, nullptr);
}

}  // namespace zunta::posix
