#include "data/chart_metrics.h"

#include <algorithm>
#include <numeric>

#include "textio/number_text.h"
#include "textio/sjis_text.h"

namespace zunta {

ChartMetrics measureChart(const DataTable& table, Single columnSpan, ValueOrdering& ordering) {
  const auto count = static_cast<std::size_t>(table.recordCount);
  ChartMetrics metrics;

  // Only the largest key of the two width sorts is ever used.
  std::size_t widestLabel = 0;
  std::size_t widestValue = 0;
  for (std::size_t slot = 1; slot <= count; ++slot) {
    widestLabel = std::max(widestLabel, textWidth(table.labels[slot]));
    widestValue = std::max(widestValue, textWidth(numberText(table.values[slot])));
  }
  metrics.labelWidth = toSingle(static_cast<double>(widestLabel));
  metrics.valueTextWidth = toSingle(static_cast<double>(widestValue));
  metrics.barAreaWidth = ((columnSpan - metrics.labelWidth) - metrics.valueTextWidth) - Single(5);

  // A stable sort by strict comparison orders exactly as exchanging
  // neighbours until no pair is out of order does.
  std::vector<std::size_t> slots(count);
  std::iota(slots.begin(), slots.end(), std::size_t{1});
  std::stable_sort(slots.begin(), slots.end(),
                   [&](std::size_t a, std::size_t b) { return table.values[a] < table.values[b]; });
  ordering.sortedValues.assign(count + 1, Single());
  ordering.sortedLabels.assign(count + 1, std::string_view());
  for (std::size_t i = 0; i < count; ++i) {
    ordering.sortedValues[i + 1] = table.values[slots[i]];
    ordering.sortedLabels[i + 1] = table.labels[slots[i]];
  }
  metrics.maxValue = ordering.sortedValues[count];
  return metrics;
}

}  // namespace zunta
