#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/item_reader.h"
#include "data/record.h"
#include "data/value_syntax.h"
#include "input/buffered_reader.h"
#include "number/single.h"
#include "text/text_mode.h"

namespace zunta {

/// How a record's items stand in the data: a label and then a value, a
/// value and then a label (--value-first), a line of which two items are
/// the record's (--columns), or a line whose last item is the value and the
/// rest the label (--value-last).
enum class RecordShape { kLabelFirst, kValueFirst, kColumns, kValueLast };

/// The items of a line that are its record's (--columns), from 1.
struct RecordColumns {
  int label;
  int value;
};

/// What a reading of the data takes its records as.
struct RecordForm {
  RecordShape shape = RecordShape::kLabelFirst;
  /// With kColumns.
  RecordColumns columns{1, 2};
  /// What separates the items where the rules say comma (--delimiter);
  /// kBlankRuns for runs of blanks and TABs, as with kValueLast.
  char delimiter = ',';
  /// Written value first, the label runs to the line end, its delimiters
  /// and quotes its own bytes (--value-first without --delimiter, in the
  /// UTF-8 mode).
  bool labelToLineEnd = false;
  /// The first line is a header, not a record.
  bool header = false;
  /// What begins a comment line (--comments): such lines, and lines of
  /// blanks and TABs only, are skipped wherever they stand; 0 for none.
  char comments = 0;
  /// How values are read (ValueSyntax): units after them (--units), a
  /// decimal comma (--decimal-comma).
  bool units = false;
  bool decimalComma = false;
};

/// The most items of a header line whose texts are kept: the columns that
/// --columns can name.
inline constexpr std::size_t kMostHeaderItems = 255;

/// A header line's items, each read as a label (the first kMostHeaderItems
/// kept), the line read through its line end; none at the end of the data.
std::vector<std::string> readHeaderItems(ItemReader& items);

/// What the quick way takes in a load's loop, settled when the loop is
/// compiled, so that each loop pays only for its own.
struct QuickTake {
  /// The labels beyond ASCII it takes in a record written label first.
  quick::QuickLabels labels = quick::QuickLabels::kAscii;
  /// The form reads units, and the quick way takes those it knows (label first).
  bool units = false;
  /// The form's labels written value first run to the line end.
  bool lineLabels = false;
  /// The form skips comment lines, which the quick way leaves alone.
  bool comments = false;
};

/// Reads the data's records of one form through its own item reader: the
/// quick way or the careful way is chosen once, at its making, from the
/// record's shape; a record the quick way cannot read is read the careful
/// way. A header line is never handed out. The end of the data where a
/// record would begin ends the records; the end inside one is that record's
/// (`endedData`).
///
/// It reads any BufferedReader: the data's own, or bytes held in memory
/// such as the data's first bytes, which a candidate reading tries without
/// taking from the data's reader.
class RecordReader {
 public:
  RecordReader(BufferedReader& source, TextMode mode, const RecordForm& form,
               ItemReader::Way way = ItemReader::kBuiltWay);
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  const RecordForm& form() const { return form_; }
  TextMode mode() const { return items_.mode(); }
  /// The header line read now, when it is still to come, and its items as
  /// labels (readHeaderItems); none when there is no header.
  std::vector<std::string> readHeader();
  /// The items of a --columns line that are its record's, from now on.
  void setColumns(RecordColumns columns) { form_.columns = columns; }
  /// The labels beyond ASCII that the quick way can take in the reader's mode.
  quick::QuickLabels labelsBeyondAscii() const { return items_.labelsBeyondAscii(); }

  /// The next record of the form's shape, `kShape` (which must be form().shape), into
  /// `record`; false at the end of the data. `kTake`: what the quick way
  /// takes, which must agree with the form.
  template <RecordShape kShape, QuickTake kTake = QuickTake{}>
  bool next(Record& record);
  /// The same for any shape.
  bool next(Record& record);
  /// From now on the first empty label from the second record on ends the
  /// records (RecordFacts::endsRecords), or not: a reading of any number of
  /// records (--top) stops there, without the value of a record written
  /// label first.
  void endRecordsAtEmptyLabel(bool end) { endAtEmptyLabel_ = end; }

 private:
  // The careful way, item by item, for a record of each shape, its facts
  // facts_; none at the end of the data. Given by value, so that the
  // caller's record stays in registers on the quick way.
  [[gnu::noinline]] Record nextByItems();
  bool nextSkippingLines(Record& record);
  void labelFirstByItems(Record& record);
  void valueFirstByItems(Record& record);
  void columnsByItems(Record& record);
  void valueLastByItems(Record& record);
  void skipHeader();
  // The label of a record written value first.
  Item readValueFirstLabel();
  // The rest of a line, item by item, dropped; the end of the data ends it too.
  void skipRestOfLine(bool lineEnded);
  // The label's text kept, since reading on may overwrite where it lies.
  void keepLabel(Record& record, const Item& label);
  void keepValueText(Record& record);
  void takeValue(Record& record, RecordFacts& facts, const Item& value);
  // Whether the data follows an empty label, the first from the second record on.
  void noteEmptyLabel(const Record& record, RecordFacts& facts);

  ItemReader items_;
  RecordForm form_;
  bool quick_;     // the quick way first, for every record but the header
  bool quickWay_;  // the way chosen
  bool headerPending_;
  bool emptyLabelSeen_ = false;
  bool endAtEmptyLabel_ = false;
  std::uint32_t records_ = 0;  // handed out so far
  RecordFacts facts_;          // the last record's read item by item
  std::string label_;          // a label read item by item, kept
  std::string valueText_;      // a value's text read item by item, kept
};

// Inline: the load takes record after record through them.

template <RecordShape kShape, QuickTake kTake>
[[gnu::always_inline]] inline bool RecordReader::next(Record& record) {
  if (quick_) {
    if constexpr (kTake.comments) items_.skipLinesBeforeRecord();
    const std::uint32_t line = items_.line();
    bool taken = false;
    if constexpr (kShape == RecordShape::kLabelFirst) {
      taken = items_.readPlainRecord<kTake.labels, kTake.units>(
          record.label, record.labelWidth, record.value, record.valueText, record.unit);
      // Only UTF-8 labels have columns other than their bytes.
      if (kTake.labels != quick::QuickLabels::kUtf8) record.labelWidth = record.label.size();
      record.labelInWindow = true;
    } else if constexpr (kShape == RecordShape::kValueFirst) {
      taken = items_.readPlainValueFirstRecord<kTake.lineLabels>(record.label, record.value,
                                                                 record.valueText);
      record.labelWidth = record.label.size();
      record.labelInWindow = true;
    } else if constexpr (kShape == RecordShape::kValueLast) {
      taken = items_.readPlainValueLastRecord(record.label, record.value, record.valueText);
      record.labelWidth = record.label.size();
      record.labelInWindow =
          taken && items_.readableAfter(record.label.data()) >= ItemReader::kRecordWindow;
    } else {
      taken = items_.readPlainColumnRecord(form_.columns.label, form_.columns.value, record.label,
                                           record.value, record.valueText);
      record.labelWidth = record.label.size();
      // Its label lies in the buffer, with bytes after it to read when the
      // line was not the buffer's last.
      record.labelInWindow =
          taken && items_.readableAfter(record.label.data()) >= ItemReader::kRecordWindow;
    }
    if (taken) {
      // A record written label first may end at its delimiter.
      if constexpr (kTake.comments)
        items_.setLineStart(kShape != RecordShape::kLabelFirst || items_.line() != line);
      record.line = line;
      ++records_;
      return true;
    }
  }
  record = nextByItems();
  return record.facts != nullptr;
}

}  // namespace zunta
