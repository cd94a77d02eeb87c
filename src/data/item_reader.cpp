#include "data/item_reader.h"

#include "errors/run_error.h"
#include "number/number_from_text.h"
#include "text/full_width_folding.h"

namespace zunta {

using namespace label_rules;

namespace {

constexpr int kEnd = BufferedReader::kEnd;
// A long item is made small again each time it reaches this size.
constexpr std::size_t kCompactAt = 1 << 16;
// The characters of a value item that the number scan looks at.
constexpr std::size_t kMaxNumberChars = 255;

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

}  // namespace

void ItemReader::copyOrdinary(const StopSet& stops, bool numeric) {
  while (peekDataByte(source_) != kEnd) {
    std::string_view held = source_.held();
    unsigned high = 0;
    std::size_t run = ordinaryRun(held, stops_, stops, high);
    if (!long_.settled) item_.append(held.substr(0, run));
    source_.takeHeld(run);
    if (item_.size() >= kCompactAt) compact(numeric);
    if (run < held.size()) return;
  }
}

void ItemReader::compact(bool numeric) {
  if (!long_.bodyStarted) {
    // Leading blanks count for nothing; a lead byte at the end may still
    // turn out to be a full-width one.
    std::size_t pos = 0;
    while (pos < item_.size()) {
      FoldedChar c = foldedCharAt(mode_, item_, pos);
      if (isCutAtEnd(mode_, item_, pos)) break;
      if (!isLeadingBlank(c.ch)) {
        long_.bodyStarted = true;
        break;
      }
      pos += c.length;
    }
    item_.erase(0, pos);
    if (!long_.bodyStarted) return;
  }
  if (!numeric) return compactLabel(false);
  // The number scan looks at the first characters only.
  std::size_t pos = 0;
  for (std::size_t chars = 0; pos < item_.size() && chars < kMaxNumberChars; ++chars)
    pos += foldedCharAt(mode_, item_, pos).length;
  if (pos < item_.size()) {
    item_.resize(pos);
    long_.settled = true;
  }
}

void ItemReader::compactLabel(bool whole) {
  const FoldedChar opening = foldedCharAt(mode_, item_, 0);
  const bool quoted = opening.ch == kQuote;
  std::size_t pos = long_.keptEnd;
  if (long_.keptEnd == 0) {
    // Up to the most bytes a label keeps; the end of the label may lie within.
    pos = quoted ? opening.length : 0;
    const std::size_t limit = pos + kMaxLabelBytes;
    while (pos < item_.size()) {
      FoldedChar c = foldedCharAt(mode_, item_, pos);
      if (endsLabel(quoted, c.ch, stops_.delimiter == ',')) {
        item_.resize(quoted ? pos + c.length : pos);
        long_.settled = true;
        return;
      }
      if (pos + c.length > limit) break;
      pos += c.length;
    }
    if (pos == item_.size()) return;  // still short enough to keep whole
    long_.keptEnd = pos;
  }
  // Beyond them only the columns are counted, up to the end of the label.
  std::size_t end = long_.keptEnd;
  std::size_t pending = long_.pendingBlanks;
  std::size_t extra = long_.extraWidth;
  while (end < item_.size()) {
    auto b = static_cast<unsigned char>(item_[end]);
    if (b < 0x80 && !isTrailingBlank(b) && !endsLabel(true, b) && !endsLabel(false, b)) {
      // The common byte: one column that is no blank and ends nothing.
      extra += pending + 1;
      pending = 0;
      ++end;
      continue;
    }
    FoldedChar c = foldedCharAt(mode_, item_, end);
    if (!whole && isCutAtEnd(mode_, item_, end)) break;  // the rest of it is still to come
    if (endsLabel(quoted, c.ch, stops_.delimiter == ',')) {
      long_.settled = true;
      end = item_.size();
      break;
    }
    auto width = static_cast<std::size_t>(c.width);
    if (!quoted && isTrailingBlank(c.ch)) {
      pending += width;
    } else {
      extra += pending + width;
      pending = 0;
    }
    end += c.length;
  }
  long_.pendingBlanks = pending;
  long_.extraWidth = extra;
  item_.erase(long_.keptEnd, end - long_.keptEnd);
}

const std::string& ItemReader::collect(bool numeric) {
  while (peekDataByte(source_) == ' ' || peekDataByte(source_) == 0) source_.take();
  itemLine_ = line_;
  itemHoldsTab_ = false;
  if (peekDataByte(source_) == kEnd) throw RunError(err::kInputPastEnd);
  item_.clear();
  long_ = {};
  if (!numeric && peekDataByte(source_) == kQuote) {
    item_ += static_cast<char>(kQuote);
    source_.take();
    for (;;) {
      copyOrdinary(stops_.quoted, numeric);
      int b = peekDataByte(source_);
      if (b == kEnd) return item_;
      source_.take();
      if (b == kQuote) break;  // NUL bytes are dropped
    }
    if (skipToNextItem(source_, stops_.delimiter)) ++line_;
    return item_;
  }
  const StopSet& stops = numeric ? stops_.number : stops_.text;
  const int delimiter = static_cast<unsigned char>(stops_.delimiter);
  for (;;) {
    copyOrdinary(stops, numeric);
    int b = peekDataByte(source_);
    if (b == kEnd) break;
    if (b == delimiter && delimiterIsSecondByte()) {
      source_.take();
      if (!long_.settled) item_ += static_cast<char>(b);
      continue;
    }
    source_.take();
    if (b == 0) continue;
    if (b == delimiter) break;
    if (b == '\r') {
      takeRestOfLineEnd(source_);
      ++line_;
      break;
    }
    if (b == '\n') {  // a lone LF ends the line as CR LF does
      ++line_;
      break;
    }
    // Only a numeric item stops at a blank.
    if (skipToNextItem(source_, stops_.delimiter)) ++line_;
    break;
  }
  itemHoldsTab_ = item_.find('\t') != std::string::npos;
  return item_;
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
  while (peekDataByte(source_) == ' ' || peekDataByte(source_) == 0) source_.take();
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
  if (long_.keptEnd > 0) compactLabel(true);  // the columns of the tail not yet counted
  std::size_t width = 0;
  std::string_view label = shapeLabel(item_, mode_, &width, stops_.delimiter == ',');
  if (long_.extraWidth > 0) {
    // The label goes on past the kept bytes, so blanks at their end are inside it.
    const FoldedChar opening = foldedCharAt(mode_, item_, 0);
    std::size_t quote = opening.ch == kQuote ? opening.length : 0;
    label = std::string_view(item_).substr(quote, long_.keptEnd - quote);
    labelWidth_ = textWidth(mode_, label) + long_.extraWidth;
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
      return plain;
    }
    std::string_view item;
    if (quick::takeWholeItem(source_, true, item, line_)) {
      itemLine_ = line;
      itemHoldsTab_ = item.find('\t') != std::string_view::npos;
      valueText_ = item;
      return toSingle(numberFromText(item, mode_, &valueHeldNumber_));
    }
  }
#endif
  valueText_ = collect(true);
  valueHasDecimalComma_ = stops_.delimiter != ',' && hasDecimalComma(valueText_);
  return toSingle(numberFromText(valueText_, mode_, &valueHeldNumber_));
}

}  // namespace zunta
