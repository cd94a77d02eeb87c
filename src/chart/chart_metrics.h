#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/value_format.h"
#include "data/data_table.h"
#include "data/value_order.h"
#include "number/single.h"
#include "text/text_mode.h"

namespace zunta {

/// The widths and the maximum that fix the chart's layout.
struct ChartMetrics {
  Single labelWidth;
  Single valueTextWidth;
  Single barAreaWidth;
  Single maxValue;
  /// How the values are printed, and what measuring each kept for writing
  /// it, by slot.
  ValueFormat valueFormat;
  std::vector<ValueFormat::Memo> valueMemos;
};

/// Records 1 to N in ascending value order, equal values in file order.
/// It names each record by its slot and reads the values from the table,
/// which must outlive it.
class ValueOrdering {
 public:
  /// No records; for charts in file order, which never ask.
  ValueOrdering() = default;
  /// Records 1 to the table's recordCount, sorted.
  explicit ValueOrdering(const DataTable& table);

  /// The value of the i-th smallest record, i from 1.
  Single sortedValue(std::size_t i) const { return values_[slots_[i - 1]]; }
  /// The DataTable slot of the i-th smallest record.
  std::size_t sortedSlot(std::size_t i) const { return slots_[i - 1]; }
  std::size_t size() const { return slots_.size(); }
  /// The slots from the smallest value to the largest.
  const std::uint16_t* slotsInOrder() const { return slots_.data(); }

 private:
  static_assert(kMaxTableSlots <= 65536, "slots are kept in 16 bits");
  static_assert(kOrderingBytesPerRecord == 2 * sizeof(std::uint16_t), "the budget counts it");
  const Single* values_ = nullptr;
  std::vector<std::uint16_t> slots_;
};

/// Measures records 1 to recordCount against the column span (columnLimit +
/// 1), their values printed as the text mode `mode` prints them: in the
/// Shift-JIS mode the printed form, in the UTF-8 mode as written (or, with
/// exact counts, their digits).
ChartMetrics measureChart(const DataTable& table, Single columnSpan, TextMode mode);

}  // namespace zunta
