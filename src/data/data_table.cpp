#include "data/data_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "data/label_shape.h"
#include "errors/run_error.h"
#include "stop/stop_key_trap.h"

namespace zunta {

namespace {
constexpr std::size_t kFirstLabelBlock = std::size_t{1} << 18;
}

LabelTable::LabelTable(LabelTable&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      used_(std::exchange(other.used_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      bounds_(std::move(other.bounds_)),
      size_(std::exchange(other.size_, 0)),
      filled_(std::exchange(other.filled_, 0)),
      firstEmpty_(std::exchange(other.firstEmpty_, SIZE_MAX)),
      byteLimit_(other.byteLimit_),
      widths_(std::move(other.widths_)) {}

LabelTable& LabelTable::operator=(LabelTable&& other) noexcept {
  if (this != &other) {
    std::free(bytes_);
    bytes_ = std::exchange(other.bytes_, nullptr);
    used_ = std::exchange(other.used_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    bounds_ = std::move(other.bounds_);
    size_ = std::exchange(other.size_, 0);
    filled_ = std::exchange(other.filled_, 0);
    firstEmpty_ = std::exchange(other.firstEmpty_, SIZE_MAX);
    byteLimit_ = other.byteLimit_;
    widths_ = std::move(other.widths_);
  }
  return *this;
}

LabelTable::~LabelTable() {
  std::free(bytes_);
}

void LabelTable::resize(std::size_t slots) {
  // Left unfilled: only the slots that get labels are ever touched.
  bounds_.reset(new std::uint32_t[slots + 1]);
  bounds_[0] = 0;
  size_ = slots;
  filled_ = 0;
  firstEmpty_ = SIZE_MAX;
  used_ = 0;
  widths_.reset();
}

void LabelTable::extend(std::size_t slots) {
  if (slots <= size_) return;
  std::unique_ptr<std::uint32_t[]> bounds(new std::uint32_t[slots + 1]);
  std::copy(bounds_.get(), bounds_.get() + filled_ + 1, bounds.get());
  if (widths_) {
    std::unique_ptr<std::uint32_t[]> widths(new std::uint32_t[slots]());
    std::copy(widths_.get(), widths_.get() + size_, widths.get());
    widths_ = std::move(widths);
  }
  bounds_ = std::move(bounds);
  size_ = slots;
}

void LabelTable::set(std::size_t slot, std::string_view label, std::size_t width) {
  if (slot < filled_ || slot >= size_) throw std::logic_error("labels are set slot after slot");
  // The block keeps kReadAhead bytes after the last label.
  if (used_ + label.size() + kReadAhead > capacity_) {
    // The block never grows past the budget, so only a growth can pass it.
    if (label.size() > byteLimit_ - std::min(used_, byteLimit_)) throw RunError(err::kOutOfMemory);
    if (label.size() > UINT32_MAX - used_) throw std::bad_alloc();
    // realloc grows a large block in place (by remapping), so the labels are
    // neither copied nor touched again as the table grows. The first block is
    // large already: its pages cost nothing until labels fill them.
    std::size_t wanted = std::max({capacity_ * 2, used_ + label.size(), kFirstLabelBlock});
    wanted = std::min(wanted, std::max(byteLimit_, used_ + label.size()));  // never past the budget
    wanted += kReadAhead;
    void* grown = std::realloc(bytes_, wanted);
    if (grown == nullptr) throw std::bad_alloc();
    bytes_ = static_cast<char*>(grown);
    capacity_ = wanted;
  }
  if (!label.empty()) std::memcpy(bytes_ + used_, label.data(), label.size());
  // The slots between are empty, and so may this one be.
  const std::size_t firstSkipped = std::max<std::size_t>(filled_, 2);
  if (firstSkipped < slot) firstEmpty_ = std::min(firstEmpty_, firstSkipped);
  if (label.empty() && slot >= 2) firstEmpty_ = std::min(firstEmpty_, slot);
  for (; filled_ < slot; ++filled_) bounds_[filled_ + 1] = static_cast<std::uint32_t>(used_);
  used_ += label.size();
  bounds_[slot + 1] = static_cast<std::uint32_t>(used_);
  filled_ = slot + 1;
  if (widths_ || (width != kWidthOfBytes && width != label.size())) setWidth(slot, width);
}

void LabelTable::keepOnly(const std::vector<std::size_t>& slots) {
  // Slot 0 is never a record: its label is empty. A kept slot's label is
  // read before any later slot's bounds are written over, but a slot right
  // after the one before it starts where that one's end was.
  std::size_t used = 0;
  std::size_t lastSlot = 0;
  std::size_t lastEnd = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::size_t slot = slots[i];
    const std::size_t from = slot == lastSlot + 1 ? lastEnd : bounds_[slot];
    const std::size_t end = bounds_[slot + 1];
    if (end > from) std::memmove(bytes_ + used, bytes_ + from, end - from);
    used += end - from;
    bounds_[i + 2] = static_cast<std::uint32_t>(used);
    if (widths_) widths_[i + 1] = widths_[slot];
    lastSlot = slot;
    lastEnd = end;
  }
  bounds_[1] = 0;
  used_ = used;
  filled_ = slots.size() + 1;
  firstEmpty_ = SIZE_MAX;
  for (std::size_t s = 2; s < filled_; ++s)
    if (bounds_[s + 1] == bounds_[s]) firstEmpty_ = std::min(firstEmpty_, s);
}

void LabelTable::setWidth(std::size_t slot, std::size_t width) {
  if (width == kWidthOfBytes) width = (*this)[slot].size();
  if (!widths_) {
    // From here on every slot keeps its columns; those before are their bytes.
    widths_.reset(new std::uint32_t[size_]());
    for (std::size_t s = 0; s < slot; ++s)
      widths_[s] = static_cast<std::uint32_t>((*this)[s].size());
  }
  widths_[slot] = static_cast<std::uint32_t>(std::min<std::size_t>(width, UINT32_MAX));
}

namespace {

// The record tables and the ordering, slot for slot.
constexpr std::size_t kSlotBytes = sizeof(std::uint32_t) + sizeof(Single) + kOrderingBytesPerRecord;

// The last slot of a table of `capacity`, within the limits of a table.
int lastSlotOf(Single capacity, std::size_t memoryBudget, int mostSlots = kMaxTableSlots) {
  int lastSlot = roundToInteger(capacity);
  if (lastSlot < 0 || lastSlot + 1 > mostSlots) throw RunError(err::kSubscriptOutOfRange);
  if ((static_cast<std::size_t>(lastSlot) + 1) * kSlotBytes > memoryBudget)
    throw RunError(err::kOutOfMemory);
  return lastSlot;
}

void sizeDataTable(DataTable& table, Single capacity, int lastSlot, std::size_t memoryBudget) {
  const auto slots = static_cast<std::size_t>(lastSlot) + 1;
  try {
    table.labels.extend(slots);
    table.values.resize(slots);
  } catch (const std::bad_alloc&) {
    throw RunError(err::kOutOfMemory);
  }
  table.capacity = capacity;
  table.lastSlot = lastSlot;
  // The labels share the budget with the tables.
  table.labels.limitBytes(memoryBudget - slots * kSlotBytes);
}

}  // namespace

DataTable createDataTable(Single capacity, std::size_t memoryBudget, int mostSlots) {
  const int lastSlot = lastSlotOf(capacity, memoryBudget, mostSlots);
  DataTable table;
  try {
    table.labels.resize(static_cast<std::size_t>(lastSlot) + 1);
  } catch (const std::bad_alloc&) {
    throw RunError(err::kOutOfMemory);
  }
  sizeDataTable(table, capacity, lastSlot, memoryBudget);
  return table;
}

void extendDataTable(DataTable& table, Single capacity, std::size_t memoryBudget) {
  sizeDataTable(table, capacity, lastSlotOf(capacity, memoryBudget), memoryBudget);
}

static_assert(ItemReader::kRecordWindow >= LabelTable::kReadAhead, "plain labels are copied whole");

namespace {

// A label item into its slot, with what the warnings want of it.
[[gnu::noinline]] std::string_view loadLabel(ItemReader& reader, DataTable& table, std::size_t at) {
  std::string_view label;
  try {
    label = reader.readTextItem();
    table.labels.set(at, label, reader.labelWidth());
  } catch (const std::bad_alloc&) {
    throw RunError(err::kOutOfStringSpace);
  }
  if (reader.itemHoldsTab()) table.notes.itemWithTab(at, reader.itemLine());
  return label;
}

void noteValue(ItemReader& reader, DataTable& table, std::size_t at, Single value);

// A value item, with what the warnings want of it. A value the data ends
// before is missing: it counts as no number (unless it would begin a
// record), and 62 ends the load.
[[gnu::noinline]] Single loadValue(ItemReader& reader, DataTable& table, std::size_t at,
                                   bool beginsRecord = false) {
  LoadNotes& notes = table.notes;
  if (reader.atEndOfData() && !beginsRecord) notes.valueWithoutNumber(at, reader.itemLine(), {});
  Single value = reader.readNumberItem();
  noteValue(reader, table, at, value);
  return value;
}

// A value item to its end (--columns), with what the warnings want of it.
Single loadValueToItsEnd(ItemReader& reader, DataTable& table, std::size_t at) {
  Single value = reader.readValueToItsEnd();
  noteValue(reader, table, at, value);
  return value;
}

void noteValue(ItemReader& reader, DataTable& table, std::size_t at, Single value) {
  LoadNotes& notes = table.notes;
  if (!reader.valueHeldNumber())
    notes.valueWithoutNumber(at, reader.itemLine(), reader.valueText());
  if (reader.valueHasDecimalComma())
    notes.decimalComma(at, reader.itemLine(), reader.valueText(), value.value());
  if (reader.valueHasUnit())
    notes.valueWithUnit(at, reader.itemLine(), reader.valueText(), value.value());
  if (reader.itemHoldsTab()) notes.itemWithTab(at, reader.itemLine());
  if (value.isNegative()) notes.valueBelowZero(at, reader.itemLine());
}

// A plain label of `width` columns, which lies at the start of bytes that
// can be read.
[[gnu::always_inline]] inline void setPlainLabel(DataTable& table, std::size_t at,
                                                 std::string_view label, std::size_t width) {
  try {
    table.labels.setFromWindow(at, label, width);
  } catch (const std::bad_alloc&) {
    throw RunError(err::kOutOfStringSpace);
  }
}

// The value of a record the quick way read, and what the warnings want of it.
[[gnu::always_inline]] inline void storePlainValue(DataTable& table, std::size_t at, Single value,
                                                   const ItemReader& reader) {
  if (value.isNegative()) table.notes.valueBelowZero(at, reader.itemLine());
  table.values[at] = value;
}

// A record the quick way read, into its slot; its label may be wider or
// narrower than its bytes only in the UTF-8 mode.
template <quick::QuickLabels kLabels>
[[gnu::always_inline]] inline void storePlainRecord(DataTable& table, std::size_t at,
                                                    std::string_view label, Single value,
                                                    const ItemReader& reader) {
  setPlainLabel(table, at, label,
                kLabels == quick::QuickLabels::kUtf8 ? reader.labelWidth() : label.size());
  storePlainValue(table, at, value, reader);
}

// A --columns line the quick way read: its label lies in the buffer, with
// bytes after it to read when the line was not the buffer's last.
[[gnu::always_inline]] inline void storeColumnRecord(DataTable& table, std::size_t at,
                                                     std::string_view label, Single value,
                                                     const ItemReader& reader) {
  if (reader.readableAfter(label.data()) >= LabelTable::kReadAhead) {
    setPlainLabel(table, at, label, label.size());
  } else {
    try {
      table.labels.set(at, label);
    } catch (const std::bad_alloc&) {
      throw RunError(err::kOutOfStringSpace);
    }
  }
  storePlainValue(table, at, value, reader);
}

void noteEmptyLabel(ItemReader& reader, DataTable& table, std::string_view label, int slot) {
  if (label.empty() && slot >= 2 && !table.notes.emptyLabelSeen())
    table.notes.emptyLabel(static_cast<std::size_t>(slot), reader.itemLine(), reader.dataFollows());
}

// The load stops at this label: it ends the records.
bool endsRecords(LoadStop stop, std::string_view label, int slot) {
  return stop == LoadStop::kAtRecordsEnd && label.empty() && slot >= 2;
}

// The last slot a load fills: the slots whose number is not above the
// capacity (below 2^15, so whole numbers are exact).
int lastLoadSlot(const DataTable& table) {
  return table.capacity < Single(1) ? 0 : static_cast<int>(floorValue(table.capacity).value());
}

// The header line: items in the records' order up to the first that ends at
// a line end, dropped.
void skipHeaderLine(ItemReader& reader, RecordOrder order) {
  for (bool label = order == RecordOrder::kLabelFirst;; label = !label) {
    if (label) {
      reader.readTextItem();
    } else {
      reader.readNumberItem();
    }
    if (reader.itemEndedLine()) return;
  }
}

}  // namespace

namespace {

// How the load's loop ended: as the load did, or at a record whose label
// goes beyond ASCII, after which the loop for such labels goes on.
enum class LoopEnd { kSlotsFilled, kDataEnded, kHandOn, kRecordsEnded };

// The load's loop, for the labels the quick way takes, from `slot` on.
// Where `kHandOnBeyondAscii`, it stops after the first record the careful
// way read whose label goes beyond ASCII, with `slot` the next one, so that
// the loop for such labels loads the rest; so ASCII data in the Shift-JIS
// mode pays nothing for them.
template <quick::QuickLabels kLabels, bool kHandOnBeyondAscii = false>
[[gnu::always_inline]] inline LoopEnd loadRecordsIn(ItemReader& reader, DataTable& table,
                                                    RecordOrder order, int& slot, LoadStop stop) {
  const int lastSlot = lastLoadSlot(table);
  for (; slot <= lastSlot; ++slot) {
    checkPoint();
    const auto at = static_cast<std::size_t>(slot);
    if (order == RecordOrder::kValueFirst) {
      std::string_view plainLabel;
      Single plainValue;
      if (reader.readPlainValueFirstRecord(plainLabel, plainValue)) {
        storePlainRecord<quick::QuickLabels::kAscii>(table, at, plainLabel, plainValue, reader);
        continue;
      }
      if (reader.atEndOfData()) return LoopEnd::kDataEnded;
      Single value = loadValue(reader, table, at, true);
      table.values[at] = value;
      // A line end right after the value: the record has no label.
      std::string_view label =
          reader.itemEndedLine() ? std::string_view() : loadLabel(reader, table, at);
      noteEmptyLabel(reader, table, label, slot);
      if (endsRecords(stop, label, slot)) return LoopEnd::kRecordsEnded;
      continue;
    }
    // The common record in one go.
    std::string_view plainLabel;
    Single plainValue;
    if (reader.readPlainRecord<kLabels>(plainLabel, plainValue)) {
      storePlainRecord<kLabels>(table, at, plainLabel, plainValue, reader);
      continue;
    }
    // Any other item by item.
    if (reader.atEndOfData()) return LoopEnd::kDataEnded;
    const std::string_view label = loadLabel(reader, table, at);
    noteEmptyLabel(reader, table, label, slot);
    if (endsRecords(stop, label, slot)) return LoopEnd::kRecordsEnded;
    // Asked before the value is read: that reuses the label's bytes.
    const bool handOn = kHandOnBeyondAscii && !isPlainAscii(label);
    table.values[at] = loadValue(reader, table, at);
    if (handOn && slot < lastSlot) {
      ++slot;
      return LoopEnd::kHandOn;
    }
  }
  return LoopEnd::kSlotsFilled;
}

// The loop for the labels beyond ASCII of the reader's mode, apart from the
// ASCII loop, which the load keeps inline.
template <quick::QuickLabels kLabels>
[[gnu::noinline]] LoopEnd loadBeyondAsciiIn(ItemReader& reader, DataTable& table, RecordOrder order,
                                            int& slot, LoadStop stop) {
  return loadRecordsIn<kLabels>(reader, table, order, slot, stop);
}

LoopEnd loadBeyondAscii(ItemReader& reader, DataTable& table, RecordOrder order, int& slot,
                        LoadStop stop) {
  if (reader.labelsBeyondAscii() == quick::QuickLabels::kUtf8)
    return loadBeyondAsciiIn<quick::QuickLabels::kUtf8>(reader, table, order, slot, stop);
  return loadBeyondAsciiIn<quick::QuickLabels::kShiftJis>(reader, table, order, slot, stop);
}

LoadEnd loadEndOf(LoopEnd end) {
  if (end == LoopEnd::kRecordsEnded) return LoadEnd::kRecordsEnded;
  return end == LoopEnd::kDataEnded ? LoadEnd::kDataEnded : LoadEnd::kSlotsFilled;
}

}  // namespace

LoadEnd loadRecords(ItemReader& reader, DataTable& table, RecordOrder order, bool header,
                    int firstSlot, LoadStop stop) {
  if (header && firstSlot == 1) skipHeaderLine(reader, order);
  int slot = firstSlot;
  // Most data is ASCII in either mode: its loop takes ASCII labels alone
  // until the data shows others.
  const LoopEnd end =
      loadRecordsIn<quick::QuickLabels::kAscii, true>(reader, table, order, slot, stop);
  if (end != LoopEnd::kHandOn) return loadEndOf(end);
  return loadEndOf(loadBeyondAscii(reader, table, order, slot, stop));
}

namespace {

// The rest of a line, item by item, dropped; the end of the data ends it too.
void skipRestOfLine(ItemReader& reader) {
  while (!reader.itemEndedLine() && !reader.atEndOfData()) reader.readTextItem();
}

}  // namespace

LoadEnd loadColumnRecords(ItemReader& reader, DataTable& table, RecordColumns columns, bool header,
                          int firstSlot, LoadStop stop) {
  if (header && firstSlot == 1 && !reader.atEndOfData()) {
    reader.readTextItem();
    skipRestOfLine(reader);
  }
  const int lastSlot = lastLoadSlot(table);
  for (int slot = firstSlot; slot <= lastSlot; ++slot) {
    checkPoint();
    const auto at = static_cast<std::size_t>(slot);
    std::string_view plainLabel;
    Single plainValue;
    if (reader.readPlainColumnRecord(columns.label, columns.value, plainLabel, plainValue)) {
      storeColumnRecord(table, at, plainLabel, plainValue, reader);
      continue;
    }
    if (reader.atEndOfData()) return LoadEnd::kDataEnded;
    std::string_view label;
    bool labelRead = false, valueRead = false, lineEnded = false;
    for (int item = 1; !lineEnded; ++item) {
      if (item > 1 && reader.atEndOfData()) break;
      if (item == columns.label) {
        label = loadLabel(reader, table, at);
        labelRead = true;
      } else if (item == columns.value) {
        table.values[at] = loadValueToItsEnd(reader, table, at);
        valueRead = true;
      } else {
        reader.readTextItem();
      }
      lineEnded = reader.itemEndedLine();
      if (labelRead && valueRead) break;
    }
    if (!lineEnded) skipRestOfLine(reader);
    // A line too short for its label has an empty one, which ends the records.
    if (!labelRead) table.labels.set(at, {});
    if (!valueRead) table.notes.valueWithoutNumber(at, reader.itemLine(), {});
    noteEmptyLabel(reader, table, label, slot);
    if (endsRecords(stop, label, slot)) return LoadEnd::kRecordsEnded;
  }
  return LoadEnd::kSlotsFilled;
}

void keepRecords(DataTable& table, const std::vector<std::size_t>& slots) {
  const auto count = static_cast<std::size_t>(table.recordCount);
  // Ascending slots: each record moves towards the start, over none still to move.
  table.labels.keepOnly(slots);
  for (std::size_t i = 0; i < slots.size(); ++i) table.values[i + 1] = table.values[slots[i]];
  if (!table.counts.empty())
    for (std::size_t i = 0; i < slots.size(); ++i) table.counts[i + 1] = table.counts[slots[i]];
  table.notes.keepOnly(slots, count);
  table.recordCount = static_cast<int>(slots.size());
}

void countRecords(DataTable& table) {
  // The records end before the first empty label after slot 1; the slot
  // after the last one is out of range.
  const std::size_t end = table.labels.firstEmptySlotFrom2();
  if (end > static_cast<std::size_t>(table.lastSlot)) throw RunError(err::kSubscriptOutOfRange);
  table.recordCount = static_cast<int>(end) - 1;
}

}  // namespace zunta
