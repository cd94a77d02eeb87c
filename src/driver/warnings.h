#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_metrics.h"
#include "data/data_table.h"
#include "driver/run_plan.h"
#include "number/single.h"
#include "text/text_mode.h"

namespace zunta {

/// The warnings of a run, for standard error at its end: what made the
/// chart other than the data's writer may have meant, the chart and the
/// status unchanged. At most one line of a kind (the option words: one
/// each), in the order of the kinds.
class Warnings {
 public:
  /// The option words' (optionWordWarnings).
  void setOptionWords(std::vector<std::string> lines) { optionWords_ = std::move(lines); }
  /// Those of records 1 to the table's recordCount, once they are measured:
  /// values that hold no number (with a hint at the option that may read
  /// them), an empty label that ends the data early, values below 0, a chart
  /// line without room for bars, decimal commas, items with a TAB, units
  /// after numbers.
  void noteRecords(const DataTable& table, const ChartMetrics& metrics, const RunPlan& plan,
                   TextMode mode);
  /// The data was read as Shift-JIS for its line ends (`lineEnds`, as
  /// "its lines end in CR LF") though it reads as UTF-8 with letters of two
  /// bytes. Stands whatever ends the run.
  void noteShiftJisByLineEnds(std::string_view dataFileName, std::string_view lineEnds);
  /// Every line, in order.
  std::string text() const;

 private:
  std::string beforeOptionWords_;  // kinds 1 to 4
  std::vector<std::string> optionWords_;
  std::string afterOptionWords_;  // kinds 6 and 7
  std::string modeByLineEnds_;    // kind 8
  std::string units_;             // kind 9
};

/// An item's bytes as a warning quotes them: its first 20 characters, as
/// the screen shows them, escaped as names are on standard error.
std::string quotedItem(std::string_view bytes, TextMode mode);

}  // namespace zunta
