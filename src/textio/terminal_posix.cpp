/*
 * Lets stop signals and key input share one wait. The signal handler passes a press on through
 * pressStopKey, and waitReadable returns early for it, leaving the caller to act. TerminalSettings
 * keeps the settings found at construction, so that restore can undo enterKeyInput.
 */
#include "textio/terminal_posix.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "textio/trap_keys.h"

namespace zunta::posix {

namespace {

// Handler installation and the mask in waitReadable both use this list; a handled signal missing
// from the mask could slip in just before the wait.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void onStopSignal(int) {
  // The interrupted code may be about to read errno, so it must find it unchanged.
  int saved = errno;
  pressStopKey(0x00);
  errno = saved;
}

sigset_t stopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kStopSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

void installStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: an interrupted wait comes back
  for (int signal : kStopSignals) ::sigaction(signal, &action, nullptr);
}

bool waitReadable(int fd, int timeoutMs) {
  // The signals are blocked between the check of the flag and the wait, and
  // ppoll lets them in only while it waits, so no press slips between them.
  sigset_t stops = stopSignalSet();
  sigset_t outside;
  ::sigprocmask(SIG_BLOCK, &stops, &outside);
  bool readable = false;
  if (!stopKeyPending()) {
    struct pollfd p = {fd, POLLIN, 0};
    struct timespec limit = {timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    int n = ::ppoll(&p, 1, timeoutMs < 0 ? nullptr : &limit, &outside);
    // Hang-up and error count as readable, so that a following read meets the end or the failure.
    // An interrupted wait gives n = -1 and so false.
    readable = n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  }
  ::sigprocmask(SIG_SETMASK, &outside, nullptr);
  return readable;
}

long readAvailable(int fd, char* buffer, long size) {
  struct pollfd p = {fd, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0) return 0;
  ssize_t n = ::read(fd, buffer, static_cast<std::size_t>(size));
  // End of input and real errors give -1, while 0 means only that nothing has arrived yet.
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return -1;
  return n > 0 ? n : 0;
}

TerminalSettings::TerminalSettings(int fd) : fd_(fd) {
  known_ = ::tcgetattr(fd, &saved_) == 0;
}

void TerminalSettings::enterKeyInput() {
  if (!known_ || changed_) return;
  struct termios keys = saved_;
  // ISIG is left as it was, so turning off line mode does not itself stop the interrupt key from
  // raising SIGINT.
  keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  changed_ = ::tcsetattr(fd_, TCSANOW, &keys) == 0;
}

void TerminalSettings::restore() {
  if (!changed_) return;
  ::tcsetattr(fd_, TCSANOW, &saved_);
  changed_ = false;
}

void TerminalSettings::discardTypeAhead() {
  if (known_) ::tcflush(fd_, TCIFLUSH);
}

}  // namespace zunta::posix
