#include "data/top_selection.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "data/value_order.h"

namespace zunta {

namespace {

// The records loaded between two selections, at least: each selection
// looks at the whole table once, so a batch as large as the N keeps that to
// a few steps a record.
constexpr int kLeastBatch = 8192;

}  // namespace

std::uint32_t keepTopRecords(DataTable& table, int top, bool byValue, std::uint32_t leastKey) {
  const int count = table.recordCount;
  if (top >= count) return leastKey;
  std::vector<std::size_t> slots;
  slots.reserve(static_cast<std::size_t>(top));
  if (byValue) {
    // The last `top` of the value ordering, which orders equal values by
    // slot: the largest of the value's key above its slot, found without
    // sorting the rest; kept in their file order. A value below the least
    // key cannot be among them.
    std::vector<std::uint64_t> keys;
    for (std::size_t slot = 1; slot <= static_cast<std::size_t>(count); ++slot) {
      const std::uint32_t key = valueOrderKey(table.values[slot]);
      if (key >= leastKey) keys.push_back(std::uint64_t{key} << 32 | slot);
    }
    const auto best = keys.begin() + top;
    std::nth_element(keys.begin(), best - 1, keys.end(), std::greater<>());
    leastKey = static_cast<std::uint32_t>(*(best - 1) >> 32);
    for (auto key = keys.begin(); key != best; ++key)
      slots.push_back(static_cast<std::size_t>(*key & 0xFFFFFFFFu));
    std::sort(slots.begin(), slots.end());
  } else {
    for (int slot = 1; slot <= top; ++slot) slots.push_back(static_cast<std::size_t>(slot));
  }
  keepRecords(table, slots);
  return leastKey;
}

DataTable TopSelection::createTable(std::size_t memoryBudget) const {
  if (!byValue_) {
    // Slots 1 to N are loaded; the one after them stays empty, so the
    // records end there.
    DataTable table = createDataTable(Single(top_ + 1), memoryBudget);
    table.capacity = Single(top_);
    return table;
  }
  // Beyond the slots of a table that is ordered whole: only the kept N are.
  const int lastSlot = top_ + std::max(top_, kLeastBatch);
  return createDataTable(Single(lastSlot), memoryBudget, lastSlot + 1);
}

bool TopSelection::isFull(const DataTable& table) {
  return table.labels.firstEmptySlotFrom2() > static_cast<std::size_t>(table.lastSlot);
}

int TopSelection::keepBest(DataTable& table) {
  table.recordCount = table.lastSlot;
  leastKey_ = keepTopRecords(table, top_, byValue_, leastKey_);
  return table.recordCount + 1;
}

}  // namespace zunta
