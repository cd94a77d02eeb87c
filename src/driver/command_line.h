#pragma once

#include <string>
#include <vector>

#include "textio/single.h"

namespace zunta {

/// The settings from the command line.
struct ChartOptions {
  Single columnLimit = Single(78);
  bool sortByValue = true;
  std::string graphChar = "*";
  bool pausing = false;
  Single pageLines;
  Single recordLimit = Single(100);
  std::string dataFileName;
  std::string chartFileName;

  Single columnSpan() const { return columnLimit + Single(1); }
  Single pageBody() const { return pageLines - Single(2); }
};

/// The command tail: the words after leading blanks up to the first CR, once
/// as given (for the file names) and once with a-z upper-cased (the second
/// byte of a two-byte character excepted).
struct CommandTail {
  std::string asGiven;
  std::string upper;
};

/// The tail from the program's arguments, joined with one blank each.
CommandTail readCommandTail(const std::vector<std::string>& arguments);

/// How interpreting a tail ended when it gave no options to run with.
enum class TailOutcome {
  kOptions,         // options filled; go on
  kUsageAsked,      // -H or -?
  kNoDataFileName,  // usage screen
  kPagingRefused,   // -P with a chart file
};

/// Cuts the tail into words and reads the options, the defaults and the file
/// names. Option numbers raise the RunError of their conversion.
TailOutcome interpretCommandTail(const CommandTail& tail, ChartOptions& options);

}  // namespace zunta
