#include "data/data_table.h"

#include <new>

#include "textio/run_error.h"
#include "textio/trap_keys.h"

namespace zunta {

DataTable createDataTable(Single capacity, std::size_t memoryBudget) {
  int lastSlot = roundToInteger(capacity);
  if (lastSlot < 0 || lastSlot + 1 > kMaxTableSlots) throw RunError(err::kSubscriptOutOfRange);
  // The record tables and the ordering's copies of them, slot for slot.
  const std::size_t slotBytes = 2 * (sizeof(std::string) + sizeof(Single));
  if ((static_cast<std::size_t>(lastSlot) + 1) * slotBytes > memoryBudget) throw RunError(err::kOutOfMemory);
  DataTable table;
  table.capacity = capacity;
  table.lastSlot = lastSlot;
  try {
    table.labels.resize(static_cast<std::size_t>(lastSlot) + 1);
    table.values.resize(static_cast<std::size_t>(lastSlot) + 1);
  } catch (const std::bad_alloc&) {
    throw RunError(err::kOutOfMemory);
  }
  return table;
}

void loadRecords(ItemReader& reader, DataTable& table) {
  for (int slot = 1; Single(slot) <= table.capacity; ++slot) {
    checkPoint();
    try {
      table.labels[static_cast<std::size_t>(slot)] = reader.readTextItem();
    } catch (const std::bad_alloc&) {
      throw RunError(err::kOutOfStringSpace);
    }
    table.values[static_cast<std::size_t>(slot)] = reader.readNumberItem();
  }
}

void countRecords(DataTable& table) {
  int count = 0;
  int slot = 0;
  while (count == 0) {
    ++slot;
    if (slot > table.lastSlot) throw RunError(err::kSubscriptOutOfRange);
    if (table.labels[static_cast<std::size_t>(slot)].empty()) count = slot - 1;
  }
  table.recordCount = count;
}

}  // namespace zunta
