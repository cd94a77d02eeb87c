#pragma once

#include <cstddef>

#include "data/data_table.h"
#include "data/label_shape.h"
#include "data/record_reader.h"
#include "number/single.h"
#include "stop/stop_key_trap.h"

namespace zunta::detail {

// The load's loop, shared by the loads of every shape: data_table.cpp's for
// records written label first, load_loops.cpp's for the others, each in a
// unit of its own so that the largest chart's loop keeps its quick reads
// inline.

// The last slot a load fills: the slots whose number is not above the
// capacity (below 2^15, so whole numbers are exact).
inline int lastLoadSlot(const DataTable& table) {
  return table.capacity < Single(1) ? 0 : static_cast<int>(floorValue(table.capacity).value());
}

// How the load's loop ended: as the load did, or at a record whose label
// goes beyond ASCII, after which the loop for such labels goes on.
enum class LoopEnd { kSlotsFilled, kDataEnded, kHandOn, kRecordsEnded };

// The load's loop, for records of one shape and the labels the quick way
// takes, from `slot` on: next record, add it. Where `kHandOnBeyondAscii`,
// it stops after the first record read item by item whose label goes
// beyond ASCII, with `slot` the next one, so that the loop for such labels
// loads the rest; so ASCII data pays nothing for them.
// `kTexts`: the values are kept as written too (the UTF-8 mode).
template <RecordShape kShape, bool kTexts, QuickTake kTake = QuickTake{},
          bool kHandOnBeyondAscii = false>
[[gnu::always_inline]] inline LoopEnd loadRecordsIn(RecordReader& reader, DataTable& table,
                                                    int& slot) {
  const int lastSlot = lastLoadSlot(table);
  for (; slot <= lastSlot; ++slot) {
    checkPoint();
    Record record;
    if (!reader.next<kShape, kTake>(record)) return LoopEnd::kDataEnded;
    const auto at = static_cast<std::size_t>(slot);
    addRecord<kTake.units, kTexts>(table, at, record);
    if (record.facts == nullptr) continue;
    if (record.facts->endedData) return LoopEnd::kDataEnded;
    if (record.facts->endsRecords) return LoopEnd::kRecordsEnded;
    if (kHandOnBeyondAscii && !isPlainAscii(record.label) && slot < lastSlot) {
      ++slot;
      return LoopEnd::kHandOn;
    }
  }
  return LoopEnd::kSlotsFilled;
}

inline LoadEnd loadEndOf(LoopEnd end) {
  if (end == LoopEnd::kRecordsEnded) return LoadEnd::kRecordsEnded;
  return end == LoopEnd::kDataEnded ? LoadEnd::kDataEnded : LoadEnd::kSlotsFilled;
}

/// The loops of the records not written label first (value first, --columns,
/// the value last) and of every shape with comment lines, from `slot` on;
/// `kTexts`: the values are kept as written too (the UTF-8 mode).
template <bool kTexts>
LoopEnd loadOtherShapes(RecordReader& reader, DataTable& table, int& slot);
extern template LoopEnd loadOtherShapes<false>(RecordReader&, DataTable&, int&);
extern template LoopEnd loadOtherShapes<true>(RecordReader&, DataTable&, int&);

}  // namespace zunta::detail
