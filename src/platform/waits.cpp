#include "platform/waits.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/stop_signal_set.h"
#include "platform/stop_signals.h"

namespace zunta::posix {

bool waitReadable(int fd, int timeoutMs, unsigned stopsSeen) {
  // The signals are blocked between the check of the count and the wait, and
  // ppoll lets them in only while it waits, so no press slips between them.
  sigset_t stops = stopSignalSet();
  sigset_t outside;
  ::sigprocmask(SIG_BLOCK, &stops, &outside);
  bool readable = false;
  if (stopSignalCount() == stopsSeen) {
    struct pollfd p = {fd, POLLIN, 0};
    struct timespec limit = {timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    int n = ::ppoll(&p, 1, timeoutMs < 0 ? nullptr : &limit, &outside);
    readable = n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  }
  ::sigprocmask(SIG_SETMASK, &outside, nullptr);
  return readable;
}

long readAvailable(int fd, char* buffer, long size) {
  struct pollfd p = {fd, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0) return 0;
  ssize_t n = ::read(fd, buffer, static_cast<std::size_t>(size));
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return -1;
  return n > 0 ? n : 0;
}

}  // namespace zunta::posix
