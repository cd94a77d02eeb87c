#pragma once

#include <termios.h>

namespace zunta::posix {

/// SIGINT, SIGTERM, SIGHUP and SIGQUIT become presses of the STOP key with
/// the shift state 0x00; the handlers only set flags and restart no call.
void installStopSignals();

/// How many STOP signals have come so far.
unsigned stopSignalCount();

/// Blocks in the kernel until `fd` can be read, a STOP press is pending or
/// `timeoutMs` has passed (-1: no limit). True when `fd` can be read.
bool waitReadable(int fd, int timeoutMs = -1);

/// Bytes that can be read from `fd` at once, up to `size`, without waiting;
/// -1 at the end of the input.
long readAvailable(int fd, char* buffer, long size);

/// The terminal settings of a descriptor, kept so they can be put back.
class TerminalSettings {
 public:
  /// Remembers the settings of `fd` when it is a terminal.
  explicit TerminalSettings(int fd);
  ~TerminalSettings() { restore(); }
  TerminalSettings(const TerminalSettings&) = delete;
  TerminalSettings& operator=(const TerminalSettings&) = delete;

  /// Key input: non-canonical, no echo; typed input is kept. While it is on,
  /// CTRL+Z gives the terminal back until the process goes on.
  void enterKeyInput();
  /// Puts the remembered settings back, if they were changed.
  void restore();
  /// Drops what was typed and not read.
  void discardTypeAhead();

 private:
  int fd_;
  bool known_ = false;
  bool changed_ = false;
  struct termios saved_ {};
};

}  // namespace zunta::posix
