#include "data/item_reader.h"

#include "errors/run_error.h"
#include "number/number_from_text.h"
#include "text/full_width_folding.h"

namespace zunta {

using namespace label_rules;

namespace {

constexpr int kEnd = BufferedReader::kEnd;

// A plain decimal followed by a comma and a digit, as "1,5" written for 1.5.
bool hasDecimalComma(std::string_view item) {
  std::size_t pos = item.find_first_not_of(' ');
  if (pos == std::string_view::npos) return false;
  if (item[pos] == '+' || item[pos] == '-') ++pos;
  const std::size_t digits = pos;
  while (pos < item.size() && item[pos] >= '0' && item[pos] <= '9') ++pos;
  return pos > digits && pos + 1 < item.size() && item[pos] == ',' && item[pos + 1] >= '0' &&
         item[pos + 1] <= '9';
}

bool isDigitByte(char c) {
  return c >= '0' && c <= '9';
}

bool isBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

// Where the decimal number at the start of `item` ends (blanks before it
// skipped: a sign, digits with one point, an E or D exponent with digits),
// npos for none.
std::size_t decimalEnd(std::string_view item) {
  std::size_t pos = 0;
  while (pos < item.size() && isBlankOrTab(item[pos])) ++pos;
  if (pos < item.size() && (item[pos] == '+' || item[pos] == '-')) ++pos;
  bool digits = false, point = false;
  for (; pos < item.size(); ++pos) {
    if (isDigitByte(item[pos])) {
      digits = true;
    } else if (item[pos] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return std::string_view::npos;
  if (pos == item.size() || std::string_view("EeDd").find(item[pos]) == std::string_view::npos)
    return pos;
  std::size_t exponent = pos + 1;
  if (exponent < item.size() && (item[exponent] == '+' || item[exponent] == '-')) ++exponent;
  if (exponent == item.size() || !isDigitByte(item[exponent])) return std::string_view::npos;
  while (exponent < item.size() && isDigitByte(item[exponent])) ++exponent;
  return exponent;
}

// A unit letter, alone or with "i", "B" or "iB", then blanks and TABs only.
bool isUnit(std::string_view rest) {
  constexpr std::string_view kUnits = "KMGTPkmgtp";
  if (rest.empty() || kUnits.find(rest.front()) == std::string_view::npos) return false;
  rest.remove_prefix(1);
  for (std::string_view suffix : {"iB", "i", "B"}) {
    if (rest.starts_with(suffix)) {
      rest.remove_prefix(suffix.size());
      break;
    }
  }
  while (!rest.empty() && isBlankOrTab(rest.front())) rest.remove_prefix(1);
  return rest.empty();
}

}  // namespace

bool hasUnitAfterNumber(std::string_view item) {
  const std::size_t end = decimalEnd(item);
  return end != std::string_view::npos && isUnit(item.substr(end));
}

void ItemReader::copyOrdinary(const StopSet& stops, bool numeric) {
  while (peekDataByte(source_) != kEnd) {
    std::string_view held = source_.held();
    unsigned high = 0;
    std::size_t run = ordinaryRun(held, stops_, stops, high);
    if (!long_.settled()) item_.append(held.substr(0, run));
    source_.takeHeld(run);
    if (item_.size() >= LongItem::kKeepAt) long_.keep(item_, numeric);
    if (run < held.size()) return;
  }
}

// Blanks before an item count for nothing; where runs of blanks and TABs
// separate the items, TABs neither.
void ItemReader::skipLeadingBlanks() {
  const bool tabs = stops_.delimiter == kBlankRuns;
  for (int b = peekDataByte(source_); b == ' ' || b == 0 || (tabs && b == '\t');
       b = peekDataByte(source_))
    source_.take();
}

const std::string& ItemReader::collect(bool numeric) {
  skipLeadingBlanks();
  itemLine_ = line_;
  itemHoldsTab_ = false;
  if (peekDataByte(source_) == kEnd) throw RunError(err::kInputPastEnd);
  item_.clear();
  long_.start();
  if (!numeric && peekDataByte(source_) == kQuote) {
    collectQuoted();
  } else {
    collectUnquoted(numeric);
    itemHoldsTab_ = item_.find('\t') != std::string::npos;
  }
  return item_;
}

void ItemReader::collectQuoted() {
  item_ += static_cast<char>(kQuote);
  source_.take();
  for (;;) {
    copyOrdinary(stops_.quoted, false);
    int b = peekDataByte(source_);
    if (b == kEnd) return;
    source_.take();
    if (b == kQuote) break;  // NUL bytes are dropped
  }
  if (skipToNextItem(source_, stops_)) ++line_;
}

void ItemReader::collectUnquoted(bool numeric) {
  const StopSet& stops = numeric ? stops_.number : stops_.text;
  const int delimiter = static_cast<unsigned char>(stops_.delimiter);
  for (;;) {
    copyOrdinary(stops, numeric);
    int b = peekDataByte(source_);
    if (b == kEnd) return;
    if (b == delimiter && delimiterIsSecondByte()) {
      source_.take();
      if (!long_.settled()) item_ += static_cast<char>(b);
      continue;
    }
    source_.take();
    if (b == 0) continue;
    // Runs of blanks and TABs separate as one: they are taken below.
    if (b == delimiter && delimiter != kBlankRuns) return;
    if (b == '\r') {
      takeRestOfLineEnd(source_);
      ++line_;
      return;
    }
    if (b == '\n') {  // a lone LF ends the line as CR LF does
      ++line_;
      return;
    }
    // Only a numeric item stops at a blank.
    if (skipToNextItem(source_, stops_)) ++line_;
    return;
  }
}

bool ItemReader::delimiterIsSecondByte() const {
  // Only a byte from 0x40 on can be a second byte ("|" is, the comma is not).
  if (mode_ != TextMode::kShiftJis || item_.empty() ||
      static_cast<unsigned char>(stops_.delimiter) < 0x40)
    return false;
  std::size_t pos = 0;
  while (pos < item_.size() && !isCutAtEnd(mode_, item_, pos)) pos += charLength(mode_, item_, pos);
  return pos < item_.size();
}

bool ItemReader::atEndOfData() {
  skipLeadingBlanks();
  itemLine_ = line_;
  return peekDataByte(source_) == kEnd;
}

bool ItemReader::dataFollows() {
  std::string_view ahead = source_.lookAhead(4096).substr(0, 4096);
  for (char c : ahead) {
    if (c == 0x1A) return false;  // the data ends there
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0') return true;
  }
  return false;
}

std::string_view ItemReader::readTextItem() {
  const std::uint32_t before = line_;
  std::string_view label = readLabel();
  itemEndedLine_ = line_ != before;
  return label;
}

Single ItemReader::readNumberItem() {
  const std::uint32_t before = line_;
  Single value = readNumber();
  itemEndedLine_ = line_ != before;
  return value;
}

Single ItemReader::readValueToItsEnd() {
  const std::uint32_t before = line_;
  valueText_ = collect(false);
  noteValueText();
  Single value = toSingle(numberFromText(valueText_, mode_, &valueHeldNumber_));
  itemEndedLine_ = line_ != before;
  return value;
}

void ItemReader::noteValueText() {
  valueHasDecimalComma_ = stops_.delimiter != ',' && hasDecimalComma(valueText_);
  valueHasUnit_ = hasUnitAfterNumber(valueText_);
}

std::string_view ItemReader::readLabel() {
#ifndef ZUNTA_CAREFUL_ONLY
  std::string_view item;
  // A whole item ends at the first comma, so it holds none.
  const std::uint32_t line = line_;
  if (quick_ && quick::takeWholeItem(source_, false, item, line_)) {
    itemLine_ = line;
    itemHoldsTab_ = item.find('\t') != std::string_view::npos;
    std::string_view label = shapeAsciiLabel(item, false);
    labelWidth_ = label.size();
    return label.substr(0, kMaxLabelBytes);
  }
#endif
  return readCollectedLabel();
}

std::string_view ItemReader::readCollectedLabel() {
  collect(false);
  long_.finishLabel(item_);  // the columns of the tail not yet counted
  std::size_t width = 0;
  std::string_view label = shapeLabel(item_, mode_, &width, stops_.delimiter == ',');
  if (long_.extraWidth() > 0) {
    // The label goes on past the kept bytes, so blanks at their end are inside it.
    const FoldedChar opening = foldedCharAt(mode_, item_, 0);
    std::size_t quote = opening.ch == kQuote ? opening.length : 0;
    label = std::string_view(item_).substr(quote, long_.keptEnd() - quote);
    labelWidth_ = textWidth(mode_, label) + long_.extraWidth();
    return label;
  }
  labelWidth_ = width;
  return label.substr(0, kMaxLabelBytes);
}

Single ItemReader::readNumber() {
#ifndef ZUNTA_CAREFUL_ONLY
  if (quick_) {
    const std::uint32_t line = line_;
    Single plain;
    if (quick::takePlainNumber(source_, plain, line_)) {
      itemLine_ = line;
      itemHoldsTab_ = false;
      valueHeldNumber_ = true;
      valueHasUnit_ = false;
      return plain;
    }
    std::string_view item;
    if (quick::takeWholeItem(source_, true, item, line_)) {
      itemLine_ = line;
      itemHoldsTab_ = item.find('\t') != std::string_view::npos;
      valueText_ = item;
      noteValueText();
      return toSingle(numberFromText(item, mode_, &valueHeldNumber_));
    }
  }
#endif
  valueText_ = collect(true);
  noteValueText();
  return toSingle(numberFromText(valueText_, mode_, &valueHeldNumber_));
}

}  // namespace zunta
