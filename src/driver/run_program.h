#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zunta {

/// What a run is started with: its arguments and its standard streams.
struct RunEnvironment {
  std::vector<std::string> arguments;
  /// Standard output: the descriptor, or, when set, a string that keeps the bytes.
  int outputFd = 1;
  std::string* outputCapture = nullptr;
  /// Standard input: the descriptor, or, when set, these bytes.
  int inputFd = 0;
  std::optional<std::string> inputBytes;
  /// Standard error: the descriptor, or, when set, a string that keeps the line.
  int errorFd = 2;
  std::string* errorCapture = nullptr;
  bool outputIsTerminal = false;
  /// The columns and rows of the terminal on standard output, 0 when it is
  /// none or says none.
  int outputColumns = 0;
  int outputRows = 0;
  /// ZUNTA_OPTIONS, when it is set.
  std::optional<std::string> zuntaOptions;
  bool inputIsTerminal = false;
  /// The locale is Japanese (LC_ALL, LC_MESSAGES or LANG): the console then
  /// speaks as the old screens do, else English, and only on a terminal.
  bool japaneseLocale = false;
  /// NO_COLOR is unset or empty and TERM names a terminal other than dumb:
  /// --color=auto may colour a terminal.
  bool terminalTakesColor = false;
};

/// Runs the program once and returns its exit status.
int runProgram(const RunEnvironment& environment);

/// The end of a run that could not even get the memory to start: the report
/// of an untrapped error on `outputFd`, its line on `errorFd`, status 1.
int endWithoutMemory(int outputFd, int errorFd);

}  // namespace zunta
