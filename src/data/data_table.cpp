#include "data/data_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "data/item_reader.h"
#include "data/label_shape.h"
#include "data/load_loops.h"
#include "data/record_reader.h"
#include "errors/run_error.h"
#include "stop/stop_key_trap.h"
#include "text/text_mode.h"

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
  if (lastSlot < 0 || lastSlot + 1 > mostSlots)
    throw RunError(err::kSubscriptOutOfRange).because("a -D value out of range");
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
// A quick record's value starts within the window, and the quick reads hold
// kShortDecimalSpan bytes past it.
static_assert(detail::kShortDecimalSpan >= Record::kQuickValueReadable,
              "a quick value is copied as one block");

std::string_view valueAsWritten(const Record& record) {
  const RecordFacts& facts = *record.facts;
  if (facts.valueMissing || facts.valueUnread || !facts.value.heldNumber) return {};
  const NumberBytes written = facts.value.written;
  if (written.end > record.valueText.size()) return {};
  const std::string_view text = written.of(record.valueText);
  std::size_t chars = 0;
  for (std::size_t at = 0; at < text.size(); at += charLength(TextMode::kUtf8, text, at))
    if (++chars > kMostCharsAsWritten) return {};
  return text;
}

namespace detail {

// NOLINTNEXTLINE(performance-unnecessary-value-param)
void addRecordByItems(DataTable& table, std::size_t slot, Record record, bool keepText) {
  const RecordFacts& facts = *record.facts;
  LoadNotes& notes = table.notes;
  // Every record has its text, so that the slots stay in step.
  if (keepText) {
    const std::string_view written = valueAsWritten(record);
    table.valueTexts.set(slot, written, textWidth(TextMode::kUtf8, written));
  }
  if (!facts.labelMissing) {
    try {
      table.labels.set(slot, record.label, record.labelWidth);
    } catch (const std::bad_alloc&) {
      throw RunError(err::kOutOfStringSpace);
    }
    if (facts.labelHoldsTab) notes.itemWithTab(slot, record.line);
  }
  if (facts.firstEmptyLabel) notes.emptyLabel(slot, record.line, facts.dataFollows);
  if (facts.valueUnread) return;
  const std::uint32_t line = facts.valueLine;
  if (facts.valueMissing) {
    notes.valueWithoutNumber(slot, line, {});
    return;
  }
  const ValueRead& value = facts.value;
  if (!value.heldNumber) notes.valueWithoutNumber(slot, line, record.valueText);
  if (value.decimalComma) notes.decimalComma(slot, line, record.valueText, record.value.value());
  if (value.unit) notes.valueWithUnit(slot, line, record.valueText, record.value.value());
  if (record.unit != 0) notes.unitRead(slot, record.unit);
  if (facts.valueHoldsTab) notes.itemWithTab(slot, line);
  if (record.value.isNegative()) notes.valueBelowZero(slot, line);
  table.values[slot] = record.value;
}

}  // namespace detail

namespace {

using detail::loadEndOf;
using detail::loadRecordsIn;
using detail::LoopEnd;

// The loop for the labels beyond ASCII of the reader's mode, apart from the
// ASCII loop, which the load keeps inline.
template <quick::QuickLabels kLabels, bool kTexts>
[[gnu::noinline]] LoopEnd loadBeyondAsciiIn(RecordReader& reader, DataTable& table, int& slot) {
  return loadRecordsIn<RecordShape::kLabelFirst, kTexts, QuickTake{.labels = kLabels}>(reader,
                                                                                       table, slot);
}

// Values with units written label first: the quick way takes those it
// knows, with ASCII labels.
template <bool kTexts>
[[gnu::noinline]] LoopEnd loadWithUnits(RecordReader& reader, DataTable& table, int& slot) {
  return loadRecordsIn<RecordShape::kLabelFirst, kTexts, QuickTake{.units = true}>(reader, table,
                                                                                   slot);
}

// The load in one text mode: in the UTF-8 mode the values are kept as
// written (kTexts), and the labels beyond ASCII are UTF-8. The other shapes,
// and comment lines, load in loops of their own (load_loops).
template <bool kTexts>
LoadEnd loadRecordsAs(RecordReader& reader, DataTable& table, int slot) {
  if (reader.form().comments != 0 || reader.form().shape != RecordShape::kLabelFirst)
    return loadEndOf(detail::loadOtherShapes<kTexts>(reader, table, slot));
  if (reader.form().units) return loadEndOf(loadWithUnits<kTexts>(reader, table, slot));
  // Most data is ASCII in either mode: its loop takes ASCII labels alone
  // until the data shows others.
  const LoopEnd end =
      loadRecordsIn<RecordShape::kLabelFirst, kTexts, QuickTake{}, true>(reader, table, slot);
  if (end != LoopEnd::kHandOn) return loadEndOf(end);
  constexpr quick::QuickLabels kBeyondAscii =
      kTexts ? quick::QuickLabels::kUtf8 : quick::QuickLabels::kShiftJis;
  return loadEndOf(loadBeyondAsciiIn<kBeyondAscii, kTexts>(reader, table, slot));
}

}  // namespace

LoadEnd loadRecords(RecordReader& reader, DataTable& table, int firstSlot, LoadStop stop) {
  reader.endRecordsAtEmptyLabel(stop == LoadStop::kAtRecordsEnd);
  if (reader.mode() != TextMode::kUtf8) return loadRecordsAs<false>(reader, table, firstSlot);
  // The texts have the labels' slots, those loaded before kept.
  LabelTable& texts = table.valueTexts;
  if (texts.size() == 0) {
    texts.resize(table.labels.size());
  } else {
    texts.extend(table.labels.size());
  }
  return loadRecordsAs<true>(reader, table, firstSlot);
}

void keepRecords(DataTable& table, const std::vector<std::size_t>& slots) {
  const auto count = static_cast<std::size_t>(table.recordCount);
  // Ascending slots: each record moves towards the start, over none still to move.
  table.labels.keepOnly(slots);
  if (table.valueTexts.size() != 0) table.valueTexts.keepOnly(slots);
  for (std::size_t i = 0; i < slots.size(); ++i) table.values[i + 1] = table.values[slots[i]];
  if (!table.counts.empty())
    for (std::size_t i = 0; i < slots.size(); ++i) table.counts[i + 1] = table.counts[slots[i]];
  table.notes.keepOnly(slots, count);
  table.recordCount = static_cast<int>(slots.size());
}

void countRecords(DataTable& table, RecordLimit limit) {
  // The records end before the first empty label after slot 1; the slot
  // after the last one is out of range.
  const std::size_t end = table.labels.firstEmptySlotFrom2();
  if (end > static_cast<std::size_t>(table.lastSlot)) {
    throw RunError(err::kSubscriptOutOfRange)
        .because(limit == RecordLimit::kGiven
                     ? "more records than -D allows: give -D the number of records, at most "
                       "-D16E3"
                     : "more than 16,000 records: zunta charts at most 16,000");
  }
  table.recordCount = static_cast<int>(end) - 1;
}

}  // namespace zunta
