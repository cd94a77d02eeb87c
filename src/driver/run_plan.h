#pragma once

#include <optional>
#include <string_view>

#include "chart/chart_look.h"
#include "data/record_reader.h"
#include "driver/command_line.h"
#include "driver/exit_status.h"
#include "driver/run_program.h"
#include "number/single.h"
#include "text/text_mode.h"

namespace zunta {

/// What the run loads: its data, how the records are read and how many are
/// kept. A plain value: the reading the options give, which a reading found
/// in the data may fill in before the load.
struct LoadPlan {
  /// As typed; "-" for standard input.
  std::string_view dataFileName;
  /// The records' shape, the delimiter, the header and the values' syntax.
  RecordForm form;
  /// --count: each line's label is counted (with RecordShape::kColumns, its
  /// label's item); nothing is loaded.
  bool count = false;
  /// --top=N: only the first N of the chart's order are kept; 0 for all.
  int top = 0;
  /// The records a table takes: -D's number (`recordLimitGiven`), else the
  /// first table's, which grows with the data up to kMostRecords.
  Single recordLimit = Single(100);
  bool recordLimitGiven = false;
};

/// What the run charts, and how.
struct ChartPlan {
  /// The chart line's columns: the options', or the terminal's.
  Single columnLimit = Single(78);
  /// Value order, the largest first; else the data's order.
  bool sortByValue = true;
  /// The bars' character in the run's mode: kFullBlock with blocks.
  std::string_view graphChar = "*";
  /// The title in the run's mode, compact, blocks; not the colour, which
  /// asks where the chart goes (OutputPlan::color).
  ChartPicture picture;
  /// -P: a pause after each page of `pageLines` lines.
  bool pausing = false;
  Single pageLines;

  Single columnSpan() const { return columnLimit + Single(1); }
  Single pageBody() const { return pageLines - Single(2); }
};

/// Where the chart goes (the console's columns are set with the option
/// words, before any screen: chartSizeOf).
struct OutputPlan {
  /// The chart file, as typed; empty for the console.
  std::string_view chartFileName;
  /// When the bars are coloured: auto asks whether the chart shows on a
  /// terminal, once its file is open.
  ColorWhen color = ColorWhen::kNever;
};

/// The options settled once the text mode is known: what the run loads,
/// what it charts and where it writes. The steps after it only read it.
/// Its names and the graph character are views of the options' bytes,
/// which stay as they are read for the whole run.
struct RunPlan {
  LoadPlan load;
  ChartPlan chart;
  OutputPlan output;
};

/// The chart line's columns, the console's and a page's lines, as the
/// options and the terminal settle them: --width=auto takes the terminal's
/// columns when the chart goes to it, and an English terminal's chart fits
/// the terminal (its width and rows) unless the options say otherwise.
struct ChartSize {
  Single columnLimit;
  int consoleWidth;
  Single pageLines;
};
ChartSize chartSizeOf(const ChartOptions& options, const RunEnvironment& environment);

/// Makes `plan`, a new one, the plan of a run whose text is in `mode`; none
/// when it is made, else, when the options cannot chart in the mode (-G's
/// character, a title Shift-JIS lacks, blocks in the Shift-JIS mode), how
/// the run ends, whose usage screen the caller shows.
std::optional<RunEnd> planRun(const ChartOptions& options, const TypedWords& typed, TextMode mode,
                              const RunEnvironment& environment, RunPlan& plan);

}  // namespace zunta
