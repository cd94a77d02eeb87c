#include "data/data_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "data/chart_metrics.h"
#include "textio/run_error.h"
#include "textio/trap_keys.h"

namespace zunta {

LabelTable::LabelTable(LabelTable&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      used_(std::exchange(other.used_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      spans_(std::move(other.spans_)) {}

LabelTable& LabelTable::operator=(LabelTable&& other) noexcept {
  if (this != &other) {
    std::free(bytes_);
    bytes_ = std::exchange(other.bytes_, nullptr);
    used_ = std::exchange(other.used_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    spans_ = std::move(other.spans_);
  }
  return *this;
}

LabelTable::~LabelTable() {
  std::free(bytes_);
}

void LabelTable::set(std::size_t slot, std::string_view label) {
  if (label.size() > UINT32_MAX - used_) throw std::bad_alloc();
  if (used_ + label.size() > capacity_) {
    // realloc grows a large block in place (by remapping), so the labels are
    // neither copied nor touched again as the table grows.
    std::size_t wanted = std::max({capacity_ * 2, used_ + label.size(), std::size_t{4096}});
    void* grown = std::realloc(bytes_, wanted);
    if (grown == nullptr) throw std::bad_alloc();
    bytes_ = static_cast<char*>(grown);
    capacity_ = wanted;
  }
  if (!label.empty()) std::memcpy(bytes_ + used_, label.data(), label.size());
  spans_[slot] = Span{static_cast<std::uint32_t>(used_), static_cast<std::uint32_t>(label.size())};
  used_ += label.size();
}

DataTable createDataTable(Single capacity, std::size_t memoryBudget) {
  int lastSlot = roundToInteger(capacity);
  if (lastSlot < 0 || lastSlot + 1 > kMaxTableSlots) throw RunError(err::kSubscriptOutOfRange);
  // The record tables and the ordering's copies of them, slot for slot.
  const std::size_t slotBytes = 8 + sizeof(Single) + sizeof(ValueOrdering::Entry);
  if ((static_cast<std::size_t>(lastSlot) + 1) * slotBytes > memoryBudget)
    throw RunError(err::kOutOfMemory);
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
      table.labels.set(static_cast<std::size_t>(slot), reader.readTextItem());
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
