#include "platform/terminal_posix.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "stop/trap_keys.h"

namespace zunta::posix {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

std::atomic<unsigned> stopSignals{0};

extern "C" void onStopSignal(int) {
  int saved = errno;
  stopSignals.fetch_add(1, std::memory_order_relaxed);
  pressStopKey(0x00);
  errno = saved;
}

sigset_t stopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kStopSignals) sigaddset(&set, signal);
  return set;
}

// Key-input mode as the suspend handler needs it: the terminal, the settings
// to put back while stopped, and the key-input settings to set again.
int keyInputFd = -1;
struct termios keyInputSaved {};
struct termios keyInputMode {};

void setSuspendAction(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  ::sigaction(SIGTSTP, &action, nullptr);
}

// CTRL+Z in key-input mode: the terminal as it was found while the process
// is stopped, key input again once it goes on. Every call here is safe in a
// signal handler.
extern "C" void onSuspend(int) {
  int saved = errno;
  ::tcsetattr(keyInputFd, TCSANOW, &keyInputSaved);
  setSuspendAction(SIG_DFL);
  sigset_t suspend;
  sigemptyset(&suspend);
  sigaddset(&suspend, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
  ::raise(SIGTSTP);  // stops here until SIGCONT
  ::sigprocmask(SIG_BLOCK, &suspend, nullptr);
  setSuspendAction(onSuspend);
  ::tcsetattr(keyInputFd, TCSANOW, &keyInputMode);
  errno = saved;
}

}  // namespace

unsigned stopSignalCount() {
  return stopSignals.load(std::memory_order_relaxed);
}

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

TerminalSettings::TerminalSettings(int fd) : fd_(fd) {
  known_ = ::tcgetattr(fd, &saved_) == 0;
}

void TerminalSettings::enterKeyInput() {
  if (!known_ || changed_) return;
  struct termios keys = saved_;
  keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  keyInputFd = fd_;
  keyInputSaved = saved_;
  keyInputMode = keys;
  changed_ = ::tcsetattr(fd_, TCSANOW, &keys) == 0;
  if (changed_) setSuspendAction(onSuspend);
}

void TerminalSettings::restore() {
  if (!changed_) return;
  setSuspendAction(SIG_DFL);
  ::tcsetattr(fd_, TCSANOW, &saved_);
  changed_ = false;
}

void TerminalSettings::discardTypeAhead() {
  if (known_) ::tcflush(fd_, TCIFLUSH);
}

}  // namespace zunta::posix
