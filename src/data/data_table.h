#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/load_notes.h"
#include "data/record.h"
#include "errors/run_error.h"
#include "number/single.h"

namespace zunta {

// The loads read through it; its header brings the quick reads and their
// vector code, which the table's users need not see.
class RecordReader;

/// Labels by slot, kept end to end in one block of memory that grows in
/// place. Views it hands out stay valid until the next set().
class LabelTable {
 public:
  LabelTable() = default;
  LabelTable(LabelTable&& other) noexcept;
  LabelTable& operator=(LabelTable&& other) noexcept;
  ~LabelTable();

  /// `slots` empty labels.
  void resize(std::size_t slots);
  /// Room for `slots` labels, those set kept.
  void extend(std::size_t slots);
  std::size_t size() const { return size_; }
  /// The labels as they stand, for reading many while none is set: a copy
  /// of where they lie, which a loop keeps at hand.
  struct View {
    const char* bytes;
    const std::uint32_t* bounds;
    const std::uint32_t* widths;
    std::size_t filled;

    std::string_view operator[](std::size_t slot) const {
      if (slot >= filled) return {};
      return std::string_view(bytes + bounds[slot], bounds[slot + 1] - bounds[slot]);
    }
    std::size_t width(std::size_t slot) const {
      return widths ? widths[slot] : (*this)[slot].size();
    }
  };
  View view() const { return {bytes_, bounds_.get(), widths_.get(), filled_}; }

  std::string_view operator[](std::size_t slot) const { return view()[slot]; }
  /// The first slot from 2 on whose label is empty (every slot from the
  /// first unset one on is): where the records end, as slot 1 may be a
  /// record with an empty label.
  std::size_t firstEmptySlotFrom2() const {
    return std::min(firstEmpty_, std::max<std::size_t>(filled_, 2));
  }
  /// Stands for a label as wide as its bytes.
  static constexpr std::size_t kWidthOfBytes = SIZE_MAX;
  /// Sets the label of a slot after those of the slots set before it (the
  /// slots between stay empty); `width` is its columns (those of a label too
  /// long to keep whole, or of UTF-8 text). std::bad_alloc when the memory
  /// cannot be had; RunError 7 beyond the byte limit.
  void set(std::size_t slot, std::string_view label, std::size_t width = kWidthOfBytes);
  /// The columns of a slot's label.
  std::size_t width(std::size_t slot) const { return view().width(slot); }
  /// The most bytes all labels together may take.
  void limitBytes(std::size_t limit) { byteLimit_ = limit; }
  /// Only the labels of `slots` (ascending, each set) stay, as slots 1, 2,
  /// ... in their order, moved in place; the slots after them are unset.
  void keepOnly(const std::vector<std::size_t>& slots);
  /// From the start of any label that is not empty, this many bytes can be
  /// read (those past its end are other labels' or unset), so that a short
  /// label can be copied as one fixed-size block.
  static constexpr std::size_t kReadAhead = 64;
  /// set() for a label that itself lies at the start of `kBlock` bytes
  /// that can be read: one of at most that many is copied as one fixed-size
  /// block.
  template <std::size_t kBlock = kReadAhead>
  void setFromWindow(std::size_t slot, std::string_view label) {
    setFromWindow<kBlock>(slot, label, label.size());
  }
  /// The same with the label's columns (UTF-8 text).
  template <std::size_t kBlock = kReadAhead>
  void setFromWindow(std::size_t slot, std::string_view label, std::size_t width) {
    static_assert(kBlock <= kReadAhead, "the block ends within the room kept");
    // An empty label takes the long way, which notes it.
    if (label.size() - 1 < kBlock && slot == filled_ && slot < size_ &&
        (widths_ || width == label.size()) && used_ + kReadAhead <= capacity_) {
      std::memcpy(bytes_ + used_, label.data(), kBlock);
      used_ += label.size();
      bounds_[slot + 1] = static_cast<std::uint32_t>(used_);
      filled_ = slot + 1;
      if (widths_) widths_[slot] = static_cast<std::uint32_t>(width);
      return;
    }
    set(slot, label, width);
  }

 private:
  // Offsets of 32 bits: the labels of one table take at most 4 GiB. Each
  // label ends where the next begins: slot s lies from bounds_[s] to
  // bounds_[s + 1], and bounds_[0] is 0.
  char* bytes_ = nullptr;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  std::unique_ptr<std::uint32_t[]> bounds_;  // filled in as slots are set
  std::size_t size_ = 0;
  std::size_t filled_ = 0;             // slots below this one have their end
  std::size_t firstEmpty_ = SIZE_MAX;  // the first set slot from 2 on with an empty label
  std::size_t byteLimit_ = SIZE_MAX;
  // Every slot's columns, once one label's columns are not its bytes (a
  // label too long to keep whole, UTF-8 text); none before.
  std::unique_ptr<std::uint32_t[]> widths_;
  [[gnu::noinline]] void setWidth(std::size_t slot, std::size_t width);
};

/// The records as loaded: slots 0 to the capacity's integer form, slot 0
/// never a record.
struct DataTable {
  Single capacity;
  int lastSlot = 0;
  LabelTable labels;
  std::vector<Single> values;
  /// Records 1 to recordCount are the chart's.
  int recordCount = 0;
  /// --count in the UTF-8 mode: each record's count by slot, exact, for
  /// its text; empty when the values are the records' own.
  std::vector<std::uint64_t> counts;
  /// A load in the UTF-8 mode: each record's value as written
  /// (valueAsWritten) by slot, with its columns; empty where it is written
  /// as a number. No slots in the Shift-JIS mode.
  LabelTable valueTexts;
  /// What the load saw for the warnings.
  LoadNotes notes;
};

/// Memory per record that ordering the records by value takes, counted in
/// the tables' budget.
inline constexpr std::size_t kOrderingBytesPerRecord = 2 * sizeof(std::uint16_t);

/// The most records a chart takes: a table without -D grows up to them,
/// and --count charts at most this many different lines.
inline constexpr int kMostRecords = 16000;

/// The most slots a table may have.
inline constexpr int kMaxTableSlots = 16384;

/// The memory the tables may take: far more than the largest table needs.
inline constexpr std::size_t kTableMemoryBudget = 64u << 20;

/// Empty tables with slots 0 to roundToInteger(capacity): RunError 6 beyond
/// the 16-bit range, 9 below slot 0 or above `mostSlots` slots (a -D value
/// out of range: only -D gives a table a size beyond them), 7 when the
/// tables would take more than `memoryBudget` bytes or the memory cannot be
/// had. A table of more than kMaxTableSlots slots (--top's, which keeps
/// fewer records) is never ordered whole.
DataTable createDataTable(Single capacity, std::size_t memoryBudget = kTableMemoryBudget,
                          int mostSlots = kMaxTableSlots);

/// How a load ended: every slot filled, the data ended, or the records
/// did (LoadStop::kAtRecordsEnd).
enum class LoadEnd { kSlotsFilled, kDataEnded, kRecordsEnded };

/// Where a load stops: when every slot is filled, or (--top, which reads
/// any number of records) already at the empty label that ends the records,
/// whose value is not read when written after it (kRecordsEnded).
enum class LoadStop { kAtLastSlot, kAtRecordsEnd };

/// The most characters of a value printed as written; a longer one is
/// written as a number.
inline constexpr std::size_t kMostCharsAsWritten = 24;
/// Their most bytes (UTF-8).
inline constexpr std::size_t kMostBytesAsWritten = 4 * kMostCharsAsWritten;
static_assert(kMostBytesAsWritten <= Record::kValueTextKept, "a record keeps them");

/// The value of a record read item by item as written (UTF-8): the bytes
/// its number was read from, with the unit read and the blank before it;
/// empty where it is written as a number (no number, or more than
/// kMostCharsAsWritten characters).
std::string_view valueAsWritten(const Record& record);

/// Adds `record` to the table in `slot`, the one way a record enters it:
/// its label, its value and what the warnings want of it. A label that
/// cannot be kept is RunError 14.
/// `kUnits`: a record the quick way read may carry a unit (--units).
/// `kTexts`: the value is kept as written too (the UTF-8 mode; valueTexts
/// has the slot).
template <bool kUnits = false, bool kTexts = false>
inline void addRecord(DataTable& table, std::size_t slot, const Record& record);

/// Loads the records of `reader` into slots `firstSlot`, `firstSlot` + 1,
/// ... while the slot number does not exceed the capacity, or until the
/// data ends (or, with `stop`, the records).
[[nodiscard]] LoadEnd loadRecords(RecordReader& reader, DataTable& table, int firstSlot = 1,
                                  LoadStop stop = LoadStop::kAtLastSlot);

/// The table made larger for slots up to roundToInteger(capacity), the
/// records loaded kept; the errors of createDataTable.
void extendDataTable(DataTable& table, Single capacity,
                     std::size_t memoryBudget = kTableMemoryBudget);

/// What limits a table's records, as the error of one record too many
/// names it: the most records a chart takes (a table that grows with the
/// data up to kMostRecords), or the number -D gave.
enum class RecordLimit { kMostAChartTakes, kGiven };

/// Sets recordCount to the slot before the first empty label from slot 2 on.
/// A scan that runs off the table raises RunError 9, which says what
/// `limit` allows.
void countRecords(DataTable& table, RecordLimit limit = RecordLimit::kMostAChartTakes);

/// Keeps only the counted records of `slots` (ascending), as records 1, 2,
/// ... in their order, with what the load saw of them (--top); the slots
/// after them are empty and can be loaded again.
void keepRecords(DataTable& table, const std::vector<std::size_t>& slots);

// Inline: the load adds record after record.

namespace detail {
// A record read item by item. It takes a copy, so that the caller's record,
// whose address is never taken, stays in registers on the quick way.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void addRecordByItems(DataTable& table, std::size_t slot, Record record, bool keepText);
}  // namespace detail

template <bool kUnits, bool kTexts>
[[gnu::always_inline]] inline void addRecord(DataTable& table, std::size_t slot,
                                             const Record& record) {
  if (record.facts != nullptr) {
    detail::addRecordByItems(table, slot, record, kTexts);
    return;
  }
  // Written as it was read: a plain decimal is its own text.
  if constexpr (kTexts)
    table.valueTexts.setFromWindow<Record::kQuickValueReadable>(slot, record.valueText);
  try {
    if (record.labelInWindow) {
      table.labels.setFromWindow(slot, record.label, record.labelWidth);
    } else {
      table.labels.set(slot, record.label, record.labelWidth);
    }
  } catch (const std::bad_alloc&) {
    throw RunError(err::kOutOfStringSpace);
  }
  if (record.value.isNegative()) table.notes.valueBelowZero(slot, record.line);
  if constexpr (kUnits) {
    if (record.unit != 0) table.notes.unitRead(slot, record.unit);
  }
  table.values[slot] = record.value;
}

}  // namespace zunta
