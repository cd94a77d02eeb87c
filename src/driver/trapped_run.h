#pragma once

#include <string>

#include "console/output_channel.h"
#include "console/standard_output.h"
#include "errors/run_error.h"
#include "text/text_mode.h"

namespace zunta {

/// What the error trap works with: the run's side of it, and nothing more.
class TrappedRun {
 public:
  virtual ~TrappedRun() = default;

  /// The console, in the run's text mode.
  virtual ConsoleChannel& console() = 0;
  /// Standard output, for the report that cannot wait for the console.
  virtual StandardOutput& standardOutput() = 0;
  virtual TextMode mode() const = 0;
  /// Puts out the chart bytes held back, which come before any console byte.
  virtual void putOutHeldChart() = 0;
  /// An error has come: one of no memory gives back the run's reserve.
  virtual void noteError(const RunError& error) = 0;
  /// The file an error on `channel` concerns, as typed; empty for none.
  virtual std::string fileNameOf(int channel) const = 0;
  /// True when the chart file's guard refused the file standard output
  /// writes to, which then gets no screen.
  virtual bool refusedStandardOutput() const = 0;
  /// True when standard input and standard output are both the terminal.
  virtual bool bothEndsAreTheTerminal() const = 0;
  /// Switches the terminal to key input, its type-ahead dropped, and gives
  /// its descriptor, for the report's key wait.
  virtual int takeKeysFromTerminal() = 0;
};

}  // namespace zunta
