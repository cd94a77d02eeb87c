#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/program_runner.h"

namespace zunta::testing {

/// The built program on a pseudo-terminal of its own: what it shows is read
/// from the terminal's other end, keys are typed into it, signals sent to it.
class TerminalSession {
 public:
  /// `setUp`, when given, runs in the child just before the program starts;
  /// the locale is Japanese (execZunta) unless it sets another.
  TerminalSession(const TempFolder& folder, const std::vector<std::string>& arguments,
                  int columns = 132, const std::function<void()>& setUp = {});
  ~TerminalSession();

  /// Reads until the screen bytes so far contain `text`; false after `seconds`.
  bool waitFor(const std::string& text, double seconds = 10);
  /// Reads whatever comes for `seconds`.
  void readFor(double seconds);
  /// Everything read so far.
  const std::string& screen() const { return screen_; }
  void type(const std::string& keys);
  void signal(int number);
  /// Reads to the end and waits for the program: its exit status, or -1.
  int finish();
  /// CPU time the program used, after finish().
  double cpuSeconds() const;
  /// The terminal's settings now.
  struct termios settings() const;
  /// The terminal's settings before the program started.
  const struct termios& initialSettings() const { return initial_; }

 private:
  bool readSome(double seconds);

  int master_ = -1;
  pid_t child_ = -1;
  std::string screen_;
  struct rusage usage_ {};
  struct termios initial_ {};
};

}  // namespace zunta::testing
