#pragma once

#include <functional>
#include <string>

#include "console/output_channel.h"
#include "data/chart_metrics.h"
#include "data/data_table.h"
#include "files/chart_guard.h"  // kTitle
#include "number/single.h"
#include "text/fixed_text.h"

namespace zunta {

/// The two record orders of a chart.
enum class ChartOrder { kValueOrder, kFileOrder };

/// What the renderer reads.
struct ChartSource {
  const DataTable& table;
  const ValueOrdering& ordering;
  const ChartMetrics& metrics;
  std::string graphChar;
};

/// Graph characters for value v with bar area B and maximum M: v * B / M
/// rounded half up, none below 0.5. RunError 11 when M is 0, 6 on overflow
/// and for a bar of more than 32,767 characters.
inline long barLength(Single v, Single barArea, Single maxValue) {
  constexpr long kLongestBar = 32767;
  Single x = v * barArea;
  x = x / maxValue;
  float f = x.value();
  // Below one half there is no character, also for ratios just under zero,
  // which the half-up step alone would lift to one.
  if (f < 0.5f) return 0;
  // From 32,767.5 on the half-up step gives 32,768 characters or more: too long.
  if (f >= kLongestBar + 0.5f) throw RunError(err::kOverflow);
  // Below 2^15 the whole part and the fraction are exact in single
  // precision; the step up by one is a single addition and rounds, so the
  // largest single below a power of two steps up to the next whole number.
  auto whole = static_cast<long>(f);
  if (f - static_cast<float>(whole) < 0.5f) return whole;
  float up = f + 1.0f;
  return static_cast<long>(up);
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
