#include "platform/terminal.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace zunta::posix {

namespace {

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

struct TerminalSettings::Saved {
  struct termios settings {};
};

TerminalSettings::TerminalSettings(int fd) : fd_(fd), saved_(std::make_unique<Saved>()) {
  known_ = ::tcgetattr(fd, &saved_->settings) == 0;
}

TerminalSettings::~TerminalSettings() {
  restore();
}

void TerminalSettings::enterKeyInput() {
  if (!known_ || changed_) return;
  struct termios keys = saved_->settings;
  keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  keyInputFd = fd_;
  keyInputSaved = saved_->settings;
  keyInputMode = keys;
  changed_ = ::tcsetattr(fd_, TCSANOW, &keys) == 0;
  if (changed_) setSuspendAction(onSuspend);
}

void TerminalSettings::restore() {
  if (!changed_) return;
  setSuspendAction(SIG_DFL);
  ::tcsetattr(fd_, TCSANOW, &saved_->settings);
  changed_ = false;
}

void TerminalSettings::discardTypeAhead() {
  if (known_) ::tcflush(fd_, TCIFLUSH);
}

int terminalColumns(int fd) {
  struct winsize size {};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

int terminalRows(int fd) {
  struct winsize size {};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_row;
}

}  // namespace zunta::posix
