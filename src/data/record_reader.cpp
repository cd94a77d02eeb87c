#include "data/record_reader.h"

#include <algorithm>

namespace zunta {

namespace {

// Each line one record.
bool isLineShape(RecordShape shape) {
  return shape == RecordShape::kColumns || shape == RecordShape::kValueLast;
}

}  // namespace

RecordReader::RecordReader(BufferedReader& source, TextMode mode, const RecordForm& form,
                           ItemReader::Way way)
    : items_(source, mode, way, form.delimiter, form.shape == RecordShape::kValueFirst, form.units,
             form.decimalComma),
      form_(form),
      // The quick record reads know runs of blanks only in lines (--columns,
      // --value-last), units only written label first (or as a last item,
      // where a value with a unit is never one they take), and no decimal
      // comma.
      quick_(way == ItemReader::Way::kQuick && ItemReader::kBuiltWay == ItemReader::Way::kQuick &&
             (isLineShape(form.shape) || form.delimiter != kBlankRuns) &&
             (!form.units || form.shape == RecordShape::kLabelFirst ||
              form.shape == RecordShape::kValueLast) &&
             !form.decimalComma),
      headerPending_(form.header) {
  items_.skipCommentLines(form.comments);
  quickWay_ = quick_;
  quick_ = quick_ && !headerPending_;  // the header goes item by item first
}

std::vector<std::string> readHeaderItems(ItemReader& items) {
  std::vector<std::string> texts;
  for (bool lineEnded = false; !lineEnded && !items.atEndOfData();) {
    const Item item = items.readLabelItem();
    if (texts.size() < kMostHeaderItems) texts.emplace_back(item.text);
    lineEnded = item.endedLine;
  }
  return texts;
}

std::vector<std::string> RecordReader::readHeader() {
  if (!headerPending_) return {};
  headerPending_ = false;
  quick_ = quickWay_;
  return readHeaderItems(items_);
}

bool RecordReader::next(Record& record) {
  if (form_.comments != 0) return nextSkippingLines(record);
  switch (form_.shape) {
    case RecordShape::kLabelFirst:
      return next<RecordShape::kLabelFirst>(record);
    case RecordShape::kValueFirst:
      if (form_.labelToLineEnd)
        return next<RecordShape::kValueFirst, QuickTake{.lineLabels = true}>(record);
      return next<RecordShape::kValueFirst>(record);
    case RecordShape::kColumns:
      return next<RecordShape::kColumns>(record);
    case RecordShape::kValueLast:
      return next<RecordShape::kValueLast>(record);
  }
  return false;
}

bool RecordReader::nextSkippingLines(Record& record) {
  constexpr QuickTake kSkip{.comments = true};
  switch (form_.shape) {
    case RecordShape::kLabelFirst:
      return next<RecordShape::kLabelFirst, kSkip>(record);
    case RecordShape::kValueFirst:
      if (form_.labelToLineEnd)
        return next<RecordShape::kValueFirst, QuickTake{.lineLabels = true, .comments = true}>(
            record);
      return next<RecordShape::kValueFirst, kSkip>(record);
    case RecordShape::kColumns:
      return next<RecordShape::kColumns, kSkip>(record);
    case RecordShape::kValueLast:
      return next<RecordShape::kValueLast, kSkip>(record);
  }
  return false;
}

Record RecordReader::nextByItems() {
  Record record;
  record.unit = 0;
  if (headerPending_) {
    headerPending_ = false;
    skipHeader();
    quick_ = quickWay_;
  }
  if (items_.atEndOfData()) return record;
  ++records_;
  facts_ = RecordFacts{};
  switch (form_.shape) {
    case RecordShape::kLabelFirst:
      labelFirstByItems(record);
      break;
    case RecordShape::kValueFirst:
      valueFirstByItems(record);
      break;
    case RecordShape::kColumns:
      columnsByItems(record);
      break;
    case RecordShape::kValueLast:
      valueLastByItems(record);
      break;
  }
  record.facts = &facts_;
  return record;
}

// Items in the records' order up to the first that ends at a line end; a
// --columns header is a line of items, a --value-last header a line. The
// end of the data ends it too.
void RecordReader::skipHeader() {
  if (form_.shape == RecordShape::kColumns) {
    skipRestOfLine(false);
    return;
  }
  if (form_.shape == RecordShape::kValueLast) {
    items_.readLastItemLine();
    return;
  }
  for (bool label = form_.shape == RecordShape::kLabelFirst;; label = !label) {
    if (items_.atEndOfData()) return;
    const Item item = !label                                    ? items_.readValueItem()
                      : form_.shape == RecordShape::kValueFirst ? readValueFirstLabel()
                                                                : items_.readLabelItem();
    if (item.endedLine) return;
  }
}

Item RecordReader::readValueFirstLabel() {
  return form_.labelToLineEnd ? items_.readLineLabel() : items_.readLabelItem();
}

void RecordReader::skipRestOfLine(bool lineEnded) {
  while (!lineEnded && !items_.atEndOfData()) lineEnded = items_.readLabelItem().endedLine;
}

void RecordReader::keepLabel(Record& record, const Item& label) {
  label_.assign(label.text);
  record.label = label_;
}

void RecordReader::keepValueText(Record& record) {
  valueText_.assign(record.valueText);
  record.valueText = valueText_;
}

void RecordReader::takeValue(Record& record, RecordFacts& facts, const Item& value) {
  record.value = value.value.number;
  facts.value = value.value;
  record.valueText = value.text.substr(0, Record::kValueTextKept);
  record.unit = value.value.scaledBy ? packUnit(*value.value.scaledBy) : 0;
  facts.valueLine = value.line;
  facts.valueHoldsTab = value.holdsTab;
}

void RecordReader::noteEmptyLabel(const Record& record, RecordFacts& facts) {
  if (!record.label.empty() || records_ < 2 || emptyLabelSeen_) return;
  emptyLabelSeen_ = true;
  facts.firstEmptyLabel = true;
  facts.dataFollows = items_.dataFollows();
  facts.endsRecords = endAtEmptyLabel_;
}

void RecordReader::labelFirstByItems(Record& record) {
  RecordFacts& facts = facts_;
  const Item label = items_.readLabelItem();
  record.label = label.text;
  record.labelWidth = label.width;
  record.line = label.line;
  facts.labelHoldsTab = label.holdsTab;
  noteEmptyLabel(record, facts);
  if (facts.endsRecords) {
    facts.valueUnread = true;
    return;
  }
  // A value the quick way takes where it lies has no blank before it, nor
  // is it the data's end; any other may read anew the buffer the label
  // lies in, so the label is kept first.
  Item value;
  if (!items_.readValueInBuffer(value)) {
    if (label.inBuffer) keepLabel(record, label);
    if (items_.atEndOfData()) {
      facts.valueMissing = true;
      facts.valueLine = items_.line();
      facts.endedData = true;
      return;
    }
    value = items_.readValueItem();
  }
  takeValue(record, facts, value);
}

void RecordReader::valueFirstByItems(Record& record) {
  RecordFacts& facts = facts_;
  const Item value = items_.readValueItem();
  takeValue(record, facts, value);
  record.line = value.line;
  // A line end right after the value: the record has no label.
  if (value.endedLine) {
    facts.labelMissing = true;
    noteEmptyLabel(record, facts);
    return;
  }
  keepValueText(record);
  if (items_.atEndOfData()) {
    facts.labelMissing = true;
    facts.endedData = true;
    return;
  }
  const Item label = readValueFirstLabel();
  record.label = label.text;
  record.labelWidth = label.width;
  facts.labelHoldsTab = label.holdsTab;
  noteEmptyLabel(record, facts);
}

// The items of one line: the label's and the value's kept, the others
// dropped. Every item of a line stands on its first line.
void RecordReader::columnsByItems(Record& record) {
  RecordFacts& facts = facts_;
  record.line = items_.line();
  facts.valueLine = record.line;
  bool labelRead = false, valueRead = false, lineEnded = false;
  for (int column = 1; !lineEnded; ++column) {
    if (column > 1 && items_.atEndOfData()) break;
    if (column == form_.columns.label) {
      const Item label = items_.readLabelItem();
      keepLabel(record, label);
      record.labelWidth = label.width;
      facts.labelHoldsTab = label.holdsTab;
      labelRead = true;
      lineEnded = label.endedLine;
    } else if (column == form_.columns.value) {
      const Item value = items_.readValueToItsEnd();
      takeValue(record, facts, value);
      keepValueText(record);
      valueRead = true;
      lineEnded = value.endedLine;
    } else {
      lineEnded = items_.readLabelItem().endedLine;
    }
    if (labelRead && valueRead) break;
  }
  skipRestOfLine(lineEnded);
  facts.labelMissing = !labelRead;
  facts.valueMissing = !valueRead;
  noteEmptyLabel(record, facts);
}

// A line whose last item is the value, the rest its label.
void RecordReader::valueLastByItems(Record& record) {
  RecordFacts& facts = facts_;
  const ItemReader::LastItemLine line = items_.readLastItemLine();
  record.line = line.line;
  facts.valueLine = line.line;
  record.label = line.label;
  record.labelWidth = line.labelWidth;
  noteEmptyLabel(record, facts);
  if (facts.endsRecords) {
    facts.valueUnread = true;
    return;
  }
  if (line.valueMissing) {
    facts.valueMissing = true;
    return;
  }
  Item value;
  value.text = line.value;
  value.line = line.line;
  value.value = items_.readItemValue(line.value, line.line);
  takeValue(record, facts, value);
}

}  // namespace zunta
