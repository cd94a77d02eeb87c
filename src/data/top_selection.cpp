#include "data/top_selection.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "data/chart_metrics.h"

namespace zunta {

namespace {

// The records loaded between two selections, at least: each selection
// sorts the table once, so a batch as large as the N keeps that to a few
// steps a record.
constexpr int kLeastBatch = 4096;

}  // namespace

void keepTopRecords(DataTable& table, int top, bool byValue) {
  const int count = table.recordCount;
  if (top >= count) return;
  std::vector<std::size_t> slots;
  slots.reserve(static_cast<std::size_t>(top));
  if (byValue) {
    // The largest come last in the ordering; kept in their file order.
    const ValueOrdering all(table);
    for (int i = 0; i < top; ++i)
      slots.push_back(all.sortedSlot(static_cast<std::size_t>(count - i)));
    std::sort(slots.begin(), slots.end());
  } else {
    for (int slot = 1; slot <= top; ++slot) slots.push_back(static_cast<std::size_t>(slot));
  }
  keepRecords(table, slots);
}

DataTable TopSelection::createTable(std::size_t memoryBudget) const {
  if (!byValue_) {
    // Slots 1 to N are loaded; the one after them stays empty, so the
    // records end there.
    DataTable table = createDataTable(Single(top_ + 1), memoryBudget);
    table.capacity = Single(top_);
    return table;
  }
  const int lastSlot = std::min(kMaxTableSlots - 1, top_ + std::max(top_, kLeastBatch));
  return createDataTable(Single(lastSlot), memoryBudget);
}

bool TopSelection::isFull(const DataTable& table) {
  return table.labels.firstEmptySlotFrom2() > static_cast<std::size_t>(table.lastSlot);
}

int TopSelection::keepBest(DataTable& table) const {
  table.recordCount = table.lastSlot;
  keepTopRecords(table, top_, byValue_);
  return table.recordCount + 1;
}

}  // namespace zunta
