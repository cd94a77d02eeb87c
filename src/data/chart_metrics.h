#pragma once

#include <cstddef>
#include <cstdint>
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

/// Records 1 to N in ascending value order, equal values in file order.
/// Each entry names its record's slot, so the labels stay in the DataTable.
class ValueOrdering {
 public:
  struct Entry {
    Single value;
    std::uint32_t slot;
  };

  /// No records; for charts in file order, which never ask.
  ValueOrdering() = default;
  /// Records 1 to the table's recordCount, sorted.
  explicit ValueOrdering(const DataTable& table);

  /// The value of the i-th smallest record, i from 1.
  Single sortedValue(std::size_t i) const { return entries_[i - 1].value; }
  /// The DataTable slot of the i-th smallest record.
  std::size_t sortedSlot(std::size_t i) const { return entries_[i - 1].slot; }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

/// Measures records 1 to recordCount against the column span (columnLimit + 1).
ChartMetrics measureChart(const DataTable& table, Single columnSpan);

}  // namespace zunta
