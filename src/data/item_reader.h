#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/byte_scan.h"
#include "data/label_shape.h"
#include "data/last_items.h"
#include "data/long_item.h"
#include "data/quick_reads.h"
#include "data/value_syntax.h"
#include "input/buffered_reader.h"
#include "number/single.h"
#include "text/text_mode.h"

namespace zunta {

/// One item as read; its views hold until the next read.
struct Item {
  /// A label's bytes, shaped (shapeLabel), at most kMaxLabelBytes of them
  /// kept; a value's bytes as collected.
  std::string_view text;
  /// A label's columns, also of the part of a label too long to keep whole.
  std::size_t width = 0;
  /// A value's number and what the warnings want of its text.
  ValueRead value;
  /// The data line it stands on (from 1, by the line ends outside quoted items).
  std::uint32_t line = 1;
  /// It holds a TAB outside quotes.
  bool holdsTab = false;
  /// It ended at a line end (after the blanks that end a number).
  bool endedLine = false;
  /// `text` lies in the data's buffer, which reading on may overwrite; else
  /// a label's holds until the next label is read, a value's until the next
  /// value.
  bool inBuffer = false;
};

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
  /// `units` and `decimalComma`: values are read so (ValueSyntax); with
  /// units, but for records written value first, a unit after one blank
  /// that is the last item of its line belongs to the value before it
  /// ("16318412 kB"). The quick ways know neither.
  ItemReader(BufferedReader& source, TextMode mode, Way way = kBuiltWay, char delimiter = ',',
             bool tabEndsNumber = false, bool units = false, bool decimalComma = false)
      : source_(source),
        mode_(mode),
        quick_(way == Way::kQuick && kBuiltWay == Way::kQuick && delimiter == ',' &&
               !tabEndsNumber && !units && !decimalComma),
        unitAfterBlank_(units && !tabEndsNumber),
        stops_(itemStops(delimiter, tabEndsNumber)),
        syntax_{mode, delimiter, units, decimalComma},
        long_(mode, delimiter == ','),
        last_(mode) {}
  // It points into itself.
  ItemReader(const ItemReader&) = delete;
  ItemReader& operator=(const ItemReader&) = delete;

  /// From now on the lines whose first byte other than blanks and TABs is
  /// `comment`, and the lines of blanks and TABs only, are skipped where a
  /// line begins, before any item of it is read (--comments); 0 for none.
  /// The line numbers still count them.
  void skipCommentLines(char comment) {
    comment_ = comment;
  }
  /// Where a record's quick way begins at a line's start, with comment
  /// lines to skip: the lines skipped, as before an item.
  void skipLinesBeforeRecord() {
    if (lineStart_) skipSkippableLines();
  }
  /// A quick record has been taken: whether it ended its line.
  void setLineStart(bool lineStart) {
    lineStart_ = lineStart;
  }

  /// The most bytes a label keeps: one wider than 32,765 columns ends every
  /// run before any label is written, so only its width counts beyond these.
  static constexpr std::size_t kMaxLabelBytes = LongItem::kMaxLabelBytes;

  /// The next item as a label.
  Item readLabelItem();
  /// The rest of the line as a label, its delimiters and quotes its own
  /// bytes; blanks (and TABs) at its start skipped, as the label rules skip
  /// them. It ends at the line end, or at the end of the data.
  Item readLineLabel();
  /// A line read for its last item (--value-last, LastItems): its label, and
  /// the text of its value item unless that is missing; the blanks and TABs
  /// at its start skipped. It ends at the line end, or at the end of the
  /// data; the views hold until the next line is read.
  struct LastItemLine {
    std::string_view label;
    std::size_t labelWidth = 0;
    std::string_view value;
    bool valueMissing = false;
    std::uint32_t line = 1;
  };
  LastItemLine readLastItemLine();
  /// The value of a value item's `text` (readValue), an error it raises
  /// naming the item and its `line`.
  ValueRead readItemValue(std::string_view text, std::uint32_t line) const;
  /// The next item as a value.
  Item readValueItem();
  /// The same where the quick way takes the item whole where it lies,
  /// reading nothing anew into the buffer; false, with nothing taken, where
  /// it cannot (and always in the careful way).
  bool readValueInBuffer(Item& item);
  /// The next item as a value that runs to the delimiter or the line end,
  /// blanks inside it included (--columns): its number is read from its
  /// start, the rest dropped.
  Item readValueToItsEnd();
  /// The common record in one go (quick::takePlainRecord): the same as
  /// readLabelItem and then readValueItem, whose items hold no TAB and whose
  /// value has digits; false, with nothing taken, for any other record, and
  /// always in the careful-only build. The record reader chooses the way:
  /// these are the quick way whatever the reader's. The delimiter must not
  /// be kBlankRuns, but for --columns lines. The label lies at the start of kRecordWindow
  /// bytes that can be read; `width` is its columns, `valueText` the value's
  /// bytes.
  /// `kLabels`: the labels beyond ASCII it takes, those of the reader's
  /// mode (labelsBeyondAscii()) or none.
  /// With `kUnits` (the reader's values read with units), the value may
  /// have a unit of 1,024s or of 1 right after it (quick::takePlainRecord),
  /// `unit` packed (packUnit).
  template <quick::QuickLabels kLabels = quick::QuickLabels::kAscii, bool kUnits = false>
  bool readPlainRecord(std::string_view& label, std::size_t& width, Single& value,
                       std::string_view& valueText, std::uint8_t& unit);
  TextMode mode() const {
    return mode_;
  }
  /// The labels beyond ASCII that the quick way can take in the reader's mode.
  quick::QuickLabels labelsBeyondAscii() const {
    return mode_ == TextMode::kUtf8 ? quick::QuickLabels::kUtf8 : quick::QuickLabels::kShiftJis;
  }
  /// The same for a record written value first; the label's width is its
  /// bytes. `kLineLabel`: the label runs to the line end (readLineLabel).
  template <bool kLineLabel>
  bool readPlainValueFirstRecord(std::string_view& label, Single& value,
                                 std::string_view& valueText);
  /// The same for a line of --columns (quick::takePlainColumnRecord), the
  /// line taken whole; the label is a view into the buffer, its width its bytes.
  bool readPlainColumnRecord(int labelColumn, int valueColumn, std::string_view& label,
                             Single& value, std::string_view& valueText);
  /// The same for a line read for its last item (quick::takePlainValueLastRecord).
  bool readPlainValueLastRecord(std::string_view& label, Single& value,
                                std::string_view& valueText);
  /// The bytes that can be read from `at`, a place in the buffer a view
  /// from the reader points into, to the end of what it holds.
  std::size_t readableAfter(const char* at) const {
    return source_.readableAfter(at);
  }
  static constexpr std::size_t kRecordWindow = quick::kRecordWindow;

  /// The data line the reader stands on, from 1.
  std::uint32_t line() const {
    return line_;
  }
  /// True when no item begins before the end of the data (blanks taken),
  /// where a read would raise 62; line() is then the end's line.
  bool atEndOfData();
  /// True when a byte other than a blank, TAB, CR or LF comes within the
  /// next 4,096 bytes of the data, without waiting for any.
  bool dataFollows();

 private:
  // A whole record by `take` (one of the quick reads).
  template <quick::QuickLabels kLabels, typename Take>
  bool takeRecord(Take take, std::string_view& label, std::size_t& width, Single& value,
                  std::string_view& valueText);
  // An item whole in the buffer the quick way; false where it must be collected.
  bool takeWholeLabel(Item& item);
  bool takeWholeValue(Item& item);
  // Collects the next item into item_; `item` gets its line and TAB.
  // `value`: the item is a value (a blank ends it where `numeric`).
  const std::string& collect(bool numeric, Item& item, bool value);
  void skipLeadingBlanks();
  // Where an item begins at a line's start, the skippable lines there.
  void skipLinesBeforeItem() {
    if (comment_ != 0 && lineStart_) skipSkippableLines();
  }
  // The skippable lines from here on (at a line's start), the blanks and
  // NUL bytes before a line that is not one taken too.
  void skipSkippableLines();
  // The rest of a line skipped, through its line end.
  void skipLine();
  // The byte after the blanks, TABs and NUL bytes held from here, which
  // are `at` bytes, none of them taken: the end of the data, or kUndecided
  // for a run longer than the bytes it looks at.
  int byteAfterBlanks(std::size_t& at);
  // A quoted label from its opening quote; anything else to its stop.
  void collectQuoted();
  void collectUnquoted(bool numeric, bool value);
  // The rest of the line, through its line end.
  void collectLine();
  // After a value's blank: the bytes of a unit there that ends its line,
  // and those up to the line end (the blanks and TABs after it too); 0 for none.
  struct UnitEnd {
    std::size_t length = 0;
    std::size_t taken = 0;
  };
  UnitEnd unitEndingLine();
  // The unit, if there is one, joined to the value item with its blank.
  void joinUnitEndingLine();
  // The careful way for a label: collected, kept short, then shaped.
  [[gnu::noinline]] void readCollectedLabel(Item& item);
  void copyOrdinary(const StopSet& stops, bool numeric);
  // In the Shift-JIS mode a delimiter byte right after a lead byte of the
  // item is that character's second byte.
  bool delimiterIsSecondByte() const;

  BufferedReader& source_;
  TextMode mode_;
  bool quick_;  // the quick ways for items, which know the comma alone
  bool unitAfterBlank_;
  ItemStops stops_;
  ValueSyntax syntax_;
  std::uint32_t line_ = 1;  // the line the reader stands on
  char comment_ = 0;        // what begins a comment line, 0 for none
  bool lineStart_ = true;   // the reader stands at a line's start (with comment_)
  // The items being collected, kept to reuse their memory: labels and
  // values apart, so that a label holds while its value is read.
  std::string labelBytes_, numberBytes_;
  std::string* item_ = &labelBytes_;
  LongItem long_;   // what of a long item_ is kept
  LastItems last_;  // a line read for its last item
};

// Inline: the load takes record after record through them.

#ifndef ZUNTA_CAREFUL_ONLY

template <quick::QuickLabels kLabels, bool kUnits>
[[gnu::always_inline]] inline bool ItemReader::readPlainRecord(std::string_view& label,
                                                               std::size_t& width, Single& value,
                                                               std::string_view& valueText,
                                                               std::uint8_t& unit) {
  return quick::takePlainRecord<kUnits>(source_, label, value, line_, stops_.delimiter, kLabels,
                                        width, valueText, unit);
}

template <bool kLineLabel>
[[gnu::always_inline]] inline bool ItemReader::readPlainValueFirstRecord(
    std::string_view& label, Single& value, std::string_view& valueText) {
  return quick::takePlainValueFirstRecord<kLineLabel>(source_, label, value, line_,
                                                      stops_.delimiter, valueText);
}

inline bool ItemReader::readPlainColumnRecord(int labelColumn, int valueColumn,
                                              std::string_view& label, Single& value,
                                              std::string_view& valueText) {
  return quick::takePlainColumnRecord(source_, labelColumn, valueColumn, label, value, line_,
                                      stops_.delimiter, valueText);
}

inline bool ItemReader::readPlainValueLastRecord(std::string_view& label, Single& value,
                                                 std::string_view& valueText) {
  return quick::takePlainValueLastRecord(source_, label, value, line_, valueText);
}

template <quick::QuickLabels kLabels, typename Take>
[[gnu::always_inline]] inline bool ItemReader::takeRecord(Take take, std::string_view& label,
                                                          std::size_t& width, Single& value,
                                                          std::string_view& valueText) {
  return take(source_, label, value, line_, stops_.delimiter, kLabels, width, valueText);
}

#else

template <quick::QuickLabels kLabels, bool kUnits>
inline bool ItemReader::readPlainRecord(std::string_view&, std::size_t&, Single&, std::string_view&,
                                        std::uint8_t&) {
  return false;
}

template <bool kLineLabel>
inline bool ItemReader::readPlainValueFirstRecord(std::string_view&, Single&, std::string_view&) {
  return false;
}

inline bool ItemReader::readPlainColumnRecord(int, int, std::string_view&, Single&,
                                              std::string_view&) {
  return false;
}

inline bool ItemReader::readPlainValueLastRecord(std::string_view&, Single&, std::string_view&) {
  return false;
}

#endif

}  // namespace zunta
