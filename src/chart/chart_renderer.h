#pragma once

#include <functional>
#include <string>

#include "data/chart_metrics.h"
#include "data/data_table.h"
#include "io/chart_guard.h"  // kTitle
#include "io/output_channel.h"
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
long barLength(Single v, Single barArea, Single maxValue);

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
