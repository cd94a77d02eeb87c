#pragma once

#include <memory>

namespace zunta::posix {

/// The terminal settings of a descriptor, kept so they can be put back.
class TerminalSettings {
 public:
  /// Remembers the settings of `fd` when it is a terminal.
  explicit TerminalSettings(int fd);
  ~TerminalSettings();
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
  struct Saved;  // the system's own form of the settings
  int fd_;
  std::unique_ptr<Saved> saved_;
  bool known_ = false;
  bool changed_ = false;
};

/// The columns the terminal on `fd` reports (TIOCGWINSZ), 0 when it is no
/// terminal or says none.
int terminalColumns(int fd);
/// The rows it reports, 0 likewise.
int terminalRows(int fd);

}  // namespace zunta::posix
