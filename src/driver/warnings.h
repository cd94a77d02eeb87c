#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/chart_metrics.h"
#include "data/data_table.h"
#include "driver/run_plan.h"
#include "number/single.h"
#include "text/text_mode.h"

namespace zunta {

/// What the hints of the warnings test (kinds 1 and 7): how the data is
/// read, as given on the command line or found from its first lines (the
/// plan's reading), and those lines.
struct HintFacts {
  bool header = false;
  bool valueFirst = false;
  bool valueLast = false;
  bool columns = false;
  /// The delimiter of the reading, given or found (kBlankRuns for blanks);
  /// none for the comma by default. A hint never names it again.
  std::optional<char> delimiter;
  /// What begins a comment line of the sample.
  char comment = '#';
  /// How values are read, for what is a number.
  bool units = false;
  bool decimalComma = false;
  /// The data's first bytes (the window, after a byte-order mark), and
  /// whether the data ends with them.
  std::string_view window;
  bool windowEndsData = false;
};

/// The data's first bytes as the text mode's window held them (after a
/// byte-order mark), kept in place, and whether the data ends with them.
struct DataWindow {
  std::array<char, kDetectionWindow> bytes;
  std::size_t size = 0;
  bool endsData = false;
  std::string_view text() const { return {bytes.data(), size}; }
};

/// The warnings of a run, for standard error at its end: what made the
/// chart other than the data's writer may have meant, the chart and the
/// status unchanged. At most one line of a kind (the option words: one
/// each), in the order of the kinds.
class Warnings {
 public:
  /// The data's first bytes (at most kDetectionWindow of them), which the
  /// hints look at (none by default), and whether the data ends with them.
  void setWindow(std::string_view bytes, bool endsData) {
    window_.size = std::min(bytes.size(), window_.bytes.size());
    std::copy_n(bytes.data(), window_.size, window_.bytes.data());
    window_.endsData = endsData;
  }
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
  /// The data was read as if given `options` (a reading found for it):
  /// the first line, whatever ends the run.
  void noteReading(std::string_view dataFileName, std::string_view options);
  /// Every line, in order.
  std::string text() const;

 private:
  std::string reading_;            // kind 10, first
  std::string beforeOptionWords_;  // kinds 1 to 4
  std::vector<std::string> optionWords_;
  std::string afterOptionWords_;  // kinds 6 and 7
  std::string modeByLineEnds_;    // kind 8
  std::string units_;             // kind 9
  DataWindow window_;
};

/// An item's bytes as a warning quotes them: its first 20 characters, as
/// the screen shows them, escaped as names are on standard error.
std::string quotedItem(std::string_view bytes, TextMode mode);

}  // namespace zunta
