#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/output_channel.h"
#include "console/terminal_color.h"  // kColorStart, kColorEnd
#include "data/chart_metrics.h"
#include "data/data_table.h"
#include "files/chart_guard.h"  // kTitle
#include "number/single.h"
#include "text/fixed_text.h"

namespace zunta {

/// The two record orders of a chart.
enum class ChartOrder { kValueOrder, kFileOrder };

/// How the chart looks beyond the old options; the defaults are the old
/// chart.
struct ChartPicture {
  /// The title line's bytes in the run's mode; none for the fixed title.
  std::optional<std::string> title;
  /// No axis line between the records (one after the last).
  bool compact = false;
  /// Bars of full blocks and an eighth block (the UTF-8 mode).
  bool blocks = false;
  /// Each bar's characters between kColorStart and kColorEnd.
  bool color = false;
};

/// The full block, and the eighth blocks for 1 to 7 eighths.
inline constexpr std::string_view kFullBlock = "\xE2\x96\x88";
inline constexpr std::string_view kEighthBlocks[8] = {"",
                                                      "\xE2\x96\x8F",
                                                      "\xE2\x96\x8E",
                                                      "\xE2\x96\x8D",
                                                      "\xE2\x96\x8C",
                                                      "\xE2\x96\x8B",
                                                      "\xE2\x96\x8A",
                                                      "\xE2\x96\x89"};

/// What the renderer reads.
struct ChartSource {
  const DataTable& table;
  const ValueOrdering& ordering;
  const ChartMetrics& metrics;
  /// The bars' character: kFullBlock with the picture's blocks.
  std::string graphChar;
  ChartPicture picture = {};
};

/// The most characters a bar may have.
inline constexpr long kLongestBar = 32767;

/// Graph characters for value v with bar area B and maximum M: v * B / M
/// rounded half up, none below 0.5. RunError 11 when M is 0, 6 on overflow
/// and for a bar longer than `longest` (32,767 characters; in eighths, for
/// the blocks, 8 times that).
inline long barLength(Single v, Single barArea, Single maxValue, long longest = kLongestBar) {
  Single x = v * barArea;
  x = x / maxValue;
  float f = x.value();
  // Below one half there is no character, also for ratios just under zero,
  // which the half-up step alone would lift to one.
  if (f < 0.5f) return 0;
  // From 32,767.5 on the half-up step gives 32,768 characters or more: too long.
  if (f >= static_cast<float>(longest) + 0.5f) throw RunError(err::kOverflow);
  // Below 2^18 the whole part and the fraction are exact in single
  // precision; the step up by one is a single addition and rounds, so the
  // largest single below a power of two steps up to the next whole number.
  auto whole = static_cast<long>(f);
  if (f - static_cast<float>(whole) < 0.5f) return whole;
  float up = f + 1.0f;
  return static_cast<long>(up);
}

/// A bar of blocks: `full` full blocks, then the eighth block of `eighths`
/// (none for 0).
struct BlockBar {
  long full;
  int eighths;
  long characters() const { return full + (eighths > 0 ? 1 : 0); }
};

/// The bar of blocks for value v: barLength in eighths, with 8 * B for B;
/// RunError 6 for more than 32,767 characters.
inline BlockBar blockBar(Single v, Single barArea, Single maxValue) {
  const long eighths = barLength(v, Single(8) * barArea, maxValue, 8 * kLongestBar);
  return {eighths / 8, static_cast<int>(eighths % 8)};
}

/// Writes the header, the scale line and a bar line and an axis line per
/// record on `channel`, item by item, calling `pauseIfDue` (when given) with
/// each record's display rank. False when `pauseIfDue` said the run ends there.
bool renderChart(ChartOrder order, OutputChannel& channel, const ChartSource& source,
                 const std::function<bool(int rank)>& pauseIfDue);
/// The same bytes, check points and errors into a chart file, whose lines
/// are made in one piece (item by item in the careful-only build).
bool renderChart(ChartOrder order, ChartFileChannel& channel, const ChartSource& source,
                 const std::function<bool(int rank)>& pauseIfDue);

}  // namespace zunta
