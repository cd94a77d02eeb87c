#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/value_syntax.h"
#include "number/single.h"

namespace zunta {

/// What the warnings want of a record read item by item, beyond its label
/// and value.
struct RecordFacts {
  /// The value as read, with what the warnings want of its text.
  ValueRead value;
  /// The value's data line; where the value was missing, the line where
  /// that was seen.
  std::uint32_t valueLine = 1;
  /// The data ended before the label (value first) or a --columns line has
  /// too few items for it: the slot's label stays empty.
  bool labelMissing = false;
  /// The data ended before the value, or a --columns line has too few items
  /// for it.
  bool valueMissing = false;
  bool labelHoldsTab = false;
  bool valueHoldsTab = false;
  /// The first empty label from the second record on (the one that ends
  /// the records), and whether the data goes on after it
  /// (ItemReader::dataFollows).
  bool firstEmptyLabel = false;
  bool dataFollows = false;
  /// The data ended inside the record, where an item of it was due: the
  /// load ends with it.
  bool endedData = false;
  /// The record's empty label ends the records, where the reader was told
  /// to end them there (RecordReader::endRecordsAtEmptyLabel): no record
  /// comes after it, and written label first its value is left unread.
  bool endsRecords = false;
  bool valueUnread = false;
};

/// One record as the data gives it; its views hold until the next record
/// is read.
struct Record {
  /// The label, shaped, at most LongItem::kMaxLabelBytes of it kept, and
  /// its columns.
  std::string_view label;
  std::size_t labelWidth = 0;
  Single value;
  /// The value's bytes as read, up to kValueTextKept of them. A record the
  /// quick way read has only its number's (and its unit's), at the start of
  /// kQuickValueReadable bytes that can be read.
  std::string_view valueText;
  /// The data line the record begins on (its label's, and its value's too
  /// where `facts` is none).
  std::uint32_t line = 1;
  /// The label lies at the start of quick::kRecordWindow bytes that can be
  /// read, so that it can be copied as one block.
  bool labelInWindow = false;
  /// The unit read after the value (--units), packed (packUnit); 0 for
  /// none. Set by the careful way and by the quick way that reads units
  /// (RecordReader::next with kUnits); the other quick ways leave it unset,
  /// as their records carry none: a first value would cost their loops a
  /// store a record.
  std::uint8_t unit;
  /// What the warnings want of it, for a record read item by item; none for
  /// one the quick way read (its items hold no TAB, its value has digits).
  const RecordFacts* facts = nullptr;

  /// The most bytes of a value's text a record keeps: 24 characters of any
  /// mode and a unit.
  static constexpr std::size_t kValueTextKept = 24 * 4 + 4;
  static constexpr std::size_t kQuickValueReadable = 16;
};

}  // namespace zunta
