#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/byte_scan.h"
#include "data/label_shape.h"
#include "data/long_item.h"
#include "data/quick_reads.h"
#include "input/buffered_reader.h"
#include "number/single.h"
#include "text/text_mode.h"

namespace zunta {

/// True when `item` is a decimal number (not a radix form) followed directly
/// by one of the letters K M G T P (either case), alone or with "i", "B" or
/// "iB" after it, and then only blanks and TABs: a size as du -h prints it.
bool hasUnitAfterNumber(std::string_view item);

/// Splits the data file into items: blanks skipped before an item; quoted
/// text items; a comma, a CR (with the LF after it) or a lone LF ends an
/// item, and so does a blank a numeric one; NUL bytes are dropped; the end of
/// the bytes or the first 0x1A is the end of the file. An item that would
/// begin there raises RunError 62.
class ItemReader {
 public:
  /// How items are read; both ways give the same items. The careful way
  /// collects each item byte by byte; the quick way takes common items
  /// whole where they lie (quick_reads.h), and is the careful way in the
  /// careful-only build.
  enum class Way { kQuick, kCareful };
#ifdef ZUNTA_CAREFUL_ONLY
  static constexpr Way kBuiltWay = Way::kCareful;
#else
  static constexpr Way kBuiltWay = Way::kQuick;
#endif

  /// `delimiter` separates the items where the rules say comma (--delimiter);
  /// the quick way knows the comma alone.
  /// `delimiter` ' ' (kBlankRuns) for runs of blanks and TABs; with
  /// `tabEndsNumber` (records written value first) a TAB ends a number.
  ItemReader(BufferedReader& source, TextMode mode, Way way = kBuiltWay, char delimiter = ',',
             bool tabEndsNumber = false)
      : source_(source),
        mode_(mode),
        quick_(way == Way::kQuick && kBuiltWay == Way::kQuick && delimiter == ',' &&
               !tabEndsNumber),
        quickRecords_(way == Way::kQuick && kBuiltWay == Way::kQuick && delimiter != kBlankRuns),
        quickLines_(way == Way::kQuick && kBuiltWay == Way::kQuick),
        stops_(itemStops(delimiter, tabEndsNumber)),
        long_(mode, delimiter == ',') {}

  /// The most bytes a label keeps: one wider than 32,765 columns ends every
  /// run before any label is written, so only its width counts beyond these.
  static constexpr std::size_t kMaxLabelBytes = LongItem::kMaxLabelBytes;

  /// The next item as a label, shaped (shapeLabel); the view holds until the
  /// next read. At most kMaxLabelBytes of it are kept.
  std::string_view readTextItem();
  /// The columns of the label last read, also of the part of a label too
  /// long to keep whole.
  std::size_t labelWidth() const {
    return labelWidth_;
  }
  /// The next item as a number.
  Single readNumberItem();
  /// The next item as a number that runs to the delimiter or the line end,
  /// blanks inside it included (--columns): its number is read from its
  /// start, the rest dropped.
  Single readValueToItsEnd();
  /// The common record in one go (quick::takePlainRecord): the same as
  /// readTextItem and then readNumberItem; false, with nothing taken, for any
  /// other record, and always the careful way. The label lies at the start of
  /// kRecordWindow bytes that can be read.
  /// `kLabels`: the labels beyond ASCII it takes, those of the reader's
  /// mode (labelsBeyondAscii()) or none.
  template <quick::QuickLabels kLabels = quick::QuickLabels::kAscii>
  bool readPlainRecord(std::string_view& label, Single& value);
  /// The labels beyond ASCII that the quick way can take in the reader's mode.
  quick::QuickLabels labelsBeyondAscii() const {
    return mode_ == TextMode::kUtf8 ? quick::QuickLabels::kUtf8 : quick::QuickLabels::kShiftJis;
  }
  /// The same for a record written value first.
  bool readPlainValueFirstRecord(std::string_view& label, Single& value);
  /// The same for a line of --columns (quick::takePlainColumnRecord), the
  /// line taken whole; the label is a view into the buffer.
  bool readPlainColumnRecord(int labelColumn, int valueColumn, std::string_view& label,
                             Single& value);
  /// The bytes that can be read from `at`, a place in the buffer a view
  /// from the reader points into, to the end of what it holds.
  std::size_t readableAfter(const char* at) const {
    return source_.readableAfter(at);
  }
  static constexpr std::size_t kRecordWindow = quick::kRecordWindow;

  /// What the item last read was, for the warnings: the data line it stands
  /// on (from 1, by the line ends outside quoted items), whether it holds a
  /// TAB outside quotes, and for a number whether it holds a digit of a
  /// mantissa and its collected bytes (valid until the next read). After
  /// readPlainRecord only the line is set: its items hold neither.
  std::uint32_t itemLine() const {
    return itemLine_;
  }
  bool itemHoldsTab() const {
    return itemHoldsTab_;
  }
  bool valueHeldNumber() const {
    return valueHeldNumber_;
  }
  /// With a delimiter other than the comma: the number is followed by a
  /// comma and a digit, a decimal comma.
  bool valueHasDecimalComma() const {
    return valueHasDecimalComma_;
  }
  /// The number is followed by a unit it does not read, as "151M" or
  /// "2.5GiB" (hasUnitAfterNumber).
  bool valueHasUnit() const {
    return valueHasUnit_;
  }
  std::string_view valueText() const {
    return valueText_;
  }
  /// True when the item last read ended at a line end (after the blanks
  /// that end a number).
  bool itemEndedLine() const {
    return itemEndedLine_;
  }
  /// True when no item begins before the end of the data (blanks taken),
  /// where readNumberItem would raise 62; itemLine() is then the end's line.
  bool atEndOfData();
  /// True when a byte other than a blank, TAB, CR or LF comes within the
  /// next 4,096 bytes of the data, without waiting for any.
  bool dataFollows();

 private:
  // A whole record by `take` (one of the quick reads).
  template <quick::QuickLabels kLabels, typename Take>
  bool takeRecord(Take take, std::string_view& label, Single& value);
  std::string_view readLabel();
  Single readNumber();
  // What the warnings want of a collected value's text.
  void noteValueText();
  const std::string& collect(bool numeric);
  void skipLeadingBlanks();
  // A quoted label from its opening quote; anything else to its stop.
  void collectQuoted();
  void collectUnquoted(bool numeric);
  // The careful way for a label: collected, kept short, then shaped.
  [[gnu::noinline]] std::string_view readCollectedLabel();
  void copyOrdinary(const StopSet& stops, bool numeric);
  // In the Shift-JIS mode a delimiter byte right after a lead byte of the
  // item is that character's second byte.
  bool delimiterIsSecondByte() const;

  BufferedReader& source_;
  TextMode mode_;
  bool quick_;         // the quick ways for items, which know the comma alone
  bool quickRecords_;  // the quick ways for whole records, for any delimiter
  bool quickLines_;    // the quick way for --columns lines, blank runs too
  ItemStops stops_;
  std::uint32_t line_ = 1;  // the line the reader stands on
  std::uint32_t itemLine_ = 1;
  bool itemHoldsTab_ = false;
  bool itemEndedLine_ = false;
  bool valueHeldNumber_ = true;
  bool valueHasDecimalComma_ = false;
  bool valueHasUnit_ = false;
  std::string_view valueText_;
  std::string item_;  // the item being collected, kept to reuse its memory
  LongItem long_;     // what of a long item_ is kept
  std::size_t labelWidth_ = 0;
};

// Inline: the load takes record after record through them.

#ifndef ZUNTA_CAREFUL_ONLY

template <quick::QuickLabels kLabels>
[[gnu::always_inline]] inline bool ItemReader::readPlainRecord(std::string_view& label,
                                                               Single& value) {
  return takeRecord<kLabels>(quick::takePlainRecord, label, value);
}

inline bool ItemReader::readPlainValueFirstRecord(std::string_view& label, Single& value) {
  return takeRecord<quick::QuickLabels::kAscii>(quick::takePlainValueFirstRecord, label, value);
}

inline bool ItemReader::readPlainColumnRecord(int labelColumn, int valueColumn,
                                              std::string_view& label, Single& value) {
  const std::uint32_t line = line_;
  if (!quickLines_ || !quick::takePlainColumnRecord(source_, labelColumn, valueColumn, label, value,
                                                    line_, stops_.delimiter))
    return false;
  labelWidth_ = label.size();
  itemLine_ = line;
  itemEndedLine_ = true;
  return true;
}

template <quick::QuickLabels kLabels, typename Take>
[[gnu::always_inline]] inline bool ItemReader::takeRecord(Take take, std::string_view& label,
                                                          Single& value) {
  const std::uint32_t line = line_;
  if (!quickRecords_ || !take(source_, label, value, line_, stops_.delimiter, kLabels, labelWidth_))
    return false;
  // Its value has digits and neither item a TAB: the load asks only the
  // line, and a record ends at a line end unless the delimiter ended it.
  itemLine_ = line;
  itemEndedLine_ = line_ != line;
  return true;
}

#else

template <quick::QuickLabels kLabels>
inline bool ItemReader::readPlainRecord(std::string_view&, Single&) {
  return false;
}

inline bool ItemReader::readPlainValueFirstRecord(std::string_view&, Single&) {
  return false;
}

inline bool ItemReader::readPlainColumnRecord(int, int, std::string_view&, Single&) {
  return false;
}

#endif

}  // namespace zunta
