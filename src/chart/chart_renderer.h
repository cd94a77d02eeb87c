#pragma once

#include <functional>
#include <string>

#include "chart/chart_layout.h"
#include "chart/chart_look.h"
#include "chart/chart_metrics.h"
#include "console/output_channel.h"
#include "data/data_table.h"

namespace zunta {

/// The two record orders of a chart.
enum class ChartOrder { kValueOrder, kFileOrder };

/// What the renderer reads.
struct ChartSource {
  const DataTable& table;
  const ValueOrdering& ordering;
  const ChartMetrics& metrics;
  /// The bars' character: kFullBlock with the picture's blocks.
  std::string graphChar;
  ChartPicture picture = {};
};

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
