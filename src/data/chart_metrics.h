#pragma once

#include <string_view>
#include <vector>

#include "data/data_table.h"
#include "textio/single.h"

namespace zunta {

/// The widths and the maximum that fix the chart's layout.
struct ChartMetrics {
  Single labelWidth;
  Single valueTextWidth;
  Single barAreaWidth;
  Single maxValue;
};

/// Records 1 to N in ascending value order, equal values in file order; slot
/// 0 unused. The labels point into the DataTable.
struct ValueOrdering {
  std::vector<Single> sortedValues;
  std::vector<std::string_view> sortedLabels;
};

/// Measures records 1 to recordCount against the column span (columnLimit + 1).
ChartMetrics measureChart(const DataTable& table, Single columnSpan, ValueOrdering& ordering);

}  // namespace zunta
