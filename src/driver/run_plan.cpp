#include "driver/run_plan.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "text/code_page.h"
#include "text/utf8_text.h"

namespace zunta {

namespace {

using Kind = FailureCause::Kind;

// The graph character as `mode` reads -G into `graph`: its third byte in
// Shift-JIS, the whole character in UTF-8, which must be one that --title
// takes (a control would reach the terminal with every bar) and one column
// wide; none when it draws the bars, else how the run ends.
std::optional<RunEnd> settleGraphChar(const ChartOptions& options, TextMode mode,
                                      std::string_view& graph) {
  const std::string_view word = options.graphWord;
  if (mode == TextMode::kShiftJis || word.empty()) {
    graph = options.graphChar;
    return std::nullopt;
  }
  graph = word.substr(0, charLength(mode, word, 0));
  if (!isPrintableUtf8(graph))
    return RunEnd::usage(Kind::kBadLongOption, "-G", "needs a printable character");
  if (charWidth(mode, graph) != 1) return RunEnd::usage(Kind::kGraphCharWidth);
  return std::nullopt;
}

// The bars' character and the picture in `mode`: the blocks draw the bars
// whatever -G says, and ZUNTA_OPTIONS's blocks are left out of a Shift-JIS
// chart, which the command line's refuse. None when they can be drawn.
std::optional<RunEnd> settlePicture(const ChartOptions& options, const TypedWords& typed,
                                    TextMode mode, ChartPlan& chart) {
  const bool shiftJis = mode == TextMode::kShiftJis;
  const bool blocks = options.blocks || (options.environmentBlocks && !shiftJis);
  if (blocks) {
    chart.graphChar = kFullBlock;
  } else if (std::optional<RunEnd> refused = settleGraphChar(options, mode, chart.graphChar)) {
    return refused;
  }
  chart.picture.title = options.title;
  if (options.title && shiftJis) {
    chart.picture.title = cp932FromUtf8(*options.title);
    if (!chart.picture.title)
      return RunEnd::usage(Kind::kBadLongOption, typed.titleWord,
                           "has characters Shift-JIS lacks (-U1 draws a UTF-8 chart)");
  }
  if (blocks && shiftJis)
    return RunEnd::usage(Kind::kBadLongOption, "--blocks", "needs the UTF-8 mode (-U1)");
  chart.picture.blocks = blocks;
  chart.picture.compact = options.compact;
  return std::nullopt;
}

// The reading and the limits that the options give the load.
void planLoad(const ChartOptions& options, LoadPlan& load) {
  load.dataFileName = options.dataFileName;
  RecordForm& form = load.form;
  if (options.columns) {
    form.shape = RecordShape::kColumns;
    form.columns = {options.columns->label, options.columns->value};
  } else if (options.valueFirst) {
    form.shape = RecordShape::kValueFirst;
  }
  form.delimiter = options.delimiter;
  form.header = options.header;
  form.units = options.units;
  form.decimalComma = options.decimalComma;
  load.count = options.count;
  load.top = options.top;
  load.recordLimit = options.recordLimit;
  load.recordLimitGiven = options.recordLimitGiven;
}

}  // namespace

ChartSize chartSizeOf(const ChartOptions& options, const RunEnvironment& environment) {
  ChartSize size{options.columnLimit, options.consoleWidth, options.pageLines};
  const bool englishTerminal = environment.outputIsTerminal && !environment.japaneseLocale;
  const bool widthAuto =
      options.widthAuto || (englishTerminal && !options.columnLimitGiven && !options.widthGiven);
  if (englishTerminal && options.pausing && !options.pageLinesGiven) {
    const int rows = environment.outputRows;
    size.pageLines = Single(rows >= 4 && rows <= 255 ? rows : 24);
  }
  if (widthAuto) {
    // The terminal's columns only when the chart goes to it.
    const int columns = environment.outputColumns;
    const bool toTerminal = environment.outputIsTerminal && options.chartFileName.empty();
    const bool fits = toTerminal && columns >= 12 && columns <= 1002;
    size.columnLimit = Single(fits ? columns - 2 : 78);
    size.consoleWidth = fits ? std::max(80, columns) : 0;
  }
  return size;
}

std::optional<RunEnd> planRun(const ChartOptions& options, const TypedWords& typed, TextMode mode,
                              const RunEnvironment& environment, RunPlan& plan) {
  ChartPlan& chart = plan.chart;
  if (std::optional<RunEnd> refused = settlePicture(options, typed, mode, chart)) return *refused;
  const ChartSize size = chartSizeOf(options, environment);
  chart.columnLimit = size.columnLimit;
  chart.sortByValue = options.sortByValue;
  chart.pausing = options.pausing;
  chart.pageLines = size.pageLines;
  planLoad(options, plan.load);
  plan.output.chartFileName = options.chartFileName;
  plan.output.color = options.color;
  return std::nullopt;
}

}  // namespace zunta
