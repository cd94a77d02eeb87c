/*
 * Runs the program on a new pseudo-terminal and plays the user at its other end. Everything read
 * is appended to screen_ and nothing is removed, so searches cover the whole session. finish
 * drains the output, reaps the child and stores the resource usage that cpuSeconds adds up.
 */
#include "e2e/terminal_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace zunta::testing {

TerminalSession::TerminalSession(const TempFolder& folder,
                                 const std::vector<std::string>& arguments, int columns,
                                 const std::function<void()>& setUp) {
  struct winsize size {};
  size.ws_row = 40;
  size.ws_col = static_cast<unsigned short>(columns);
  // The terminal passes output on as it comes, so the test reads the bytes
  // the program wrote (a terminal would otherwise add a CR before each LF).
  struct termios settings {};
  // A throwaway terminal supplies the system's default settings. forkpty applies the whole
  // structure, so a zeroed one would switch off echo, line input and the signal keys.
  int probeMaster = -1, probeSlave = -1;
  if (::openpty(&probeMaster, &probeSlave, nullptr, nullptr, nullptr) == 0) {
    ::tcgetattr(probeSlave, &settings);
    ::close(probeMaster);
    ::close(probeSlave);
  }
  settings.c_oflag &= static_cast<tcflag_t>(~ONLCR);
  // The program waits until the terminal's first settings are read, so it
  // cannot have changed them yet.
  int go[2];
  if (::pipe(go) != 0) throw std::runtime_error("pipe failed");
  child_ = ::forkpty(&master_, nullptr, &settings, &size);
  if (child_ < 0) throw std::runtime_error("forkpty failed");
  if (child_ == 0) {
    char byte;
    ::close(go[1]);
    // A read without a byte means the go-ahead never came, and the child ends with 122.
    if (::read(go[0], &byte, 1) != 1) ::_exit(122);
    ::close(go[0]);
    execZunta(folder, arguments, setUp);
  }
  ::close(go[0]);
  ::tcgetattr(master_, &initial_);
  if (::write(go[1], "g", 1) != 1) throw std::runtime_error("cannot start the program");
  ::close(go[1]);
}

TerminalSession::~TerminalSession() {
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
}

bool TerminalSession::readSome(double seconds) {
  struct pollfd p = {master_, POLLIN, 0};
  // poll takes whole milliseconds: 0.3 seconds becomes 300, and less than 0.001 becomes 0, a check
  // without waiting.
  if (::poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return false;
  char buffer[4096];
  ssize_t n = ::read(master_, buffer, sizeof buffer);
  // On Linux this read fails once the program's side is closed everywhere, which marks the end of
  // the output.
  if (n <= 0) return false;
  screen_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool TerminalSession::waitFor(const std::string& text, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Text that was already read counts too, so waiting for a prompt that appeared earlier returns
  // at once.
  while (screen_.find(text) == std::string::npos) {
    double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    readSome(left);
  }
  return true;
}

void TerminalSession::readFor(double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    readSome(left);
  }
}

void TerminalSession::type(const std::string& keys) {
  // Keys pass through the terminal's own input handling, so a control key such as 0x1C can become
  // a signal.
  if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    throw std::runtime_error("typing failed");
  }
}

void TerminalSession::signal(int number) {
  ::kill(child_, number);
}

int TerminalSession::finish() {
  // The 10 seconds apply to each read, not to the whole run; silence that long also ends the loop.
  while (readSome(10)) {
  }
  int status = 0;
  if (::wait4(child_, &status, 0, &usage_) != child_) return -1;
  // Keeps the destructor from killing and waiting for a child that is already reaped.
  child_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double TerminalSession::cpuSeconds() const {
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage_.ru_utime) + seconds(usage_.ru_stime);
}

struct termios TerminalSession::settings() const {
  // The master stays open until the destructor, so the settings can still be read after the
  // program has ended.
  struct termios now {};
  ::tcgetattr(master_, &now);
  return now;
}

}  // namespace zunta::testing
