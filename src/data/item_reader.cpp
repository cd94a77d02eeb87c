#include "data/item_reader.h"

#include <algorithm>

#include "errors/run_error.h"
#include "number/number_from_text.h"
#include "number/units.h"
#include "text/full_width_folding.h"
#include "text/screen_text.h"

namespace zunta {

using namespace label_rules;

namespace {

constexpr int kEnd = BufferedReader::kEnd;
// A run of blanks and TABs longer than the bytes looked at.
constexpr int kUndecided = -2;

}  // namespace

void ItemReader::copyOrdinary(const StopSet& stops, bool numeric) {
  while (peekDataByte(source_) != kEnd) {
    std::string_view held = source_.held();
    unsigned high = 0;
    std::size_t run = ordinaryRun(held, stops_, stops, high);
    if (!long_.settled()) item_->append(held.substr(0, run));
    source_.takeHeld(run);
    if (item_->size() >= LongItem::kKeepAt) long_.keep(*item_, numeric);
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

const std::string& ItemReader::collect(bool numeric, Item& item, bool value) {
  item_ = numeric ? &numberBytes_ : &labelBytes_;
  skipLeadingBlanks();
  item.line = line_;
  item.holdsTab = false;
  if (peekDataByte(source_) == kEnd) throw RunError(err::kInputPastEnd);
  item_->clear();
  long_.start();
  if (!numeric && peekDataByte(source_) == kQuote) {
    collectQuoted();
  } else {
    collectUnquoted(numeric, value);
    item.holdsTab = item_->find('\t') != std::string::npos;
  }
  return *item_;
}

void ItemReader::collectQuoted() {
  *item_ += static_cast<char>(kQuote);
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

void ItemReader::collectUnquoted(bool numeric, bool value) {
  const StopSet& stops = numeric ? stops_.number : stops_.text;
  const int delimiter = static_cast<unsigned char>(stops_.delimiter);
  for (;;) {
    copyOrdinary(stops, numeric);
    int b = peekDataByte(source_);
    if (b == kEnd) return;
    if (b == delimiter && delimiterIsSecondByte()) {
      source_.take();
      if (!long_.settled()) *item_ += static_cast<char>(b);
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
    // Only a numeric item stops at a blank (or, blank-separated, any item).
    if (value && unitAfterBlank_ && b == ' ') joinUnitEndingLine();
    if (skipToNextItem(source_, stops_)) ++line_;
    return;
  }
}

void ItemReader::collectLine() {
  for (;;) {
    copyOrdinary(kLineStops, false);
    const int b = peekDataByte(source_);
    if (b == kEnd) return;
    source_.take();
    if (b == 0) continue;
    if (b == '\r') takeRestOfLineEnd(source_);
    ++line_;
    return;
  }
}

void ItemReader::joinUnitEndingLine() {
  const UnitEnd unit = unitEndingLine();
  if (unit.length == 0) return;
  if (!long_.settled()) item_->append(" ").append(source_.held().substr(0, unit.length));
  source_.takeHeld(unit.taken);
}

namespace {

// What the bytes after a value's blank tell of a unit there that ends its
// line: its bytes and those up to the line end, none (both 0), or that
// more bytes must be held to tell. `ahead` is all the data has when
// `ended`; `mayHoldMore` false: no more are looked at.
struct UnitLook {
  bool needsMore = false;
  std::size_t length = 0;
  std::size_t taken = 0;
};
UnitLook lookForUnitEndingLine(std::string_view ahead, bool ended, bool mayHoldMore) {
  constexpr std::string_view kUnitBytes = "KMGTPEkiB%";
  std::size_t unit = 0;
  while (unit < ahead.size() && unit < 3 && kUnitBytes.find(ahead[unit]) != kUnitBytes.npos) ++unit;
  if (unit == ahead.size() && !ended) return {true};
  const std::optional<Unit> read = readUnit(ahead.substr(0, unit), false);
  if (!read || read->length != unit) return {};
  std::size_t end = unit;
  while (end < ahead.size() && (ahead[end] == ' ' || ahead[end] == '\t')) ++end;
  if (end == ahead.size()) return ended ? UnitLook{false, unit, end} : UnitLook{mayHoldMore};
  const char c = ahead[end];
  if (c == '\r' || c == '\n' || c == 0x1A) return {false, unit, end};
  return {};
}

}  // namespace

ItemReader::UnitEnd ItemReader::unitEndingLine() {
  // At most a unit of three bytes and the blanks after it are looked at; the
  // bytes are held a few more at a time, so a pipe is waited on no longer
  // than the line takes to come.
  constexpr std::size_t kMostLookedAt = 64;
  for (std::size_t want = 4;; want *= 2) {
    const std::string_view ahead =
        source_.held().size() >= want ? source_.held() : source_.holdAtLeast(want);
    const UnitLook look = lookForUnitEndingLine(ahead, ahead.size() < want, want < kMostLookedAt);
    if (!look.needsMore) return {look.length, look.taken};
  }
}

ValueRead ItemReader::readItemValue(std::string_view text, std::uint32_t line) const {
  try {
    return readValue(text, syntax_);
  } catch (const RunError& e) {
    if (e.number() != err::kTypeMismatch && e.number() != err::kOverflow) throw;
    const bool percent = !syntax_.units && text.find_last_not_of(" \t") != text.npos &&
                         text[text.find_last_not_of(" \t")] == '%';
    throw e.atItem(line, quotedItemText(text, mode_, kQuotedItemChars),
                   percent ? "; --units reads % as a percent sign" : "");
  }
}

bool ItemReader::delimiterIsSecondByte() const {
  // Only a byte from 0x40 on can be a second byte ("|" is, the comma is not).
  if (mode_ != TextMode::kShiftJis || item_->empty() ||
      static_cast<unsigned char>(stops_.delimiter) < 0x40)
    return false;
  std::size_t pos = 0;
  const std::string& item = *item_;
  while (pos < item.size() && !isCutAtEnd(mode_, item, pos)) pos += charLength(mode_, item, pos);
  return pos < item_->size();
}

bool ItemReader::atEndOfData() {
  skipLinesBeforeItem();
  skipLeadingBlanks();
  return peekDataByte(source_) == kEnd;
}

void ItemReader::skipLine() {
  for (int b = peekDataByte(source_); b != kEnd; b = peekDataByte(source_)) {
    const std::string_view held = source_.held();
    const std::size_t end = held.find_first_of(std::string_view("\r\n\x1A", 3));
    if (end == std::string_view::npos) {
      source_.takeHeld(held.size());
      continue;
    }
    source_.takeHeld(end);
    if (held[end] == 0x1A) return;  // the end of the data
    source_.take();
    if (held[end] == '\r') takeRestOfLineEnd(source_);
    ++line_;
    return;
  }
}

int ItemReader::byteAfterBlanks(std::size_t& at) {
  // Looked at up to this many bytes: where a line goes on they are its own.
  constexpr std::size_t kMostLookedAt = 4096;
  std::string_view ahead = source_.held();
  for (at = 0;; ++at) {
    if (at == ahead.size()) {
      if (at >= kMostLookedAt) return kUndecided;
      ahead = source_.holdAtLeast(std::min(2 * at + 16, kMostLookedAt));
      if (at == ahead.size()) return kEnd;
    }
    const char c = ahead[at];
    if (c == 0x1A) return kEnd;
    if (c != ' ' && c != '\t' && c != 0) return static_cast<unsigned char>(c);
  }
}

void ItemReader::skipSkippableLines() {
  for (;;) {
    // Blanks and NUL bytes before an item are skipped in every reading; a
    // TAB and what follows it only where the line is skipped.
    for (int b = peekDataByte(source_); b == ' ' || b == 0; b = peekDataByte(source_))
      source_.take();
    std::size_t at = 0;
    const int b = peekDataByte(source_) == '\t' ? byteAfterBlanks(at) : peekDataByte(source_);
    if (b == kUndecided) return;
    if (b != static_cast<unsigned char>(comment_) && b != '\r' && b != '\n') {
      // A line that holds more than blanks and TABs; or only those up to the
      // end of the data, which ends there.
      if (b == kEnd) source_.takeHeld(at);
      return;
    }
    source_.takeHeld(at);
    skipLine();
  }
}

bool ItemReader::dataFollows() {
  std::string_view ahead = source_.lookAhead(4096).substr(0, 4096);
  for (char c : ahead) {
    if (c == 0x1A) return false;  // the data ends there
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0') return true;
  }
  return false;
}

// The quick ways for an item whole in the buffer, which the collection
// falls back from.
inline bool ItemReader::takeWholeLabel(Item& item) {
#ifndef ZUNTA_CAREFUL_ONLY
  // A whole item ends at the first comma, so it holds none.
  const std::uint32_t line = line_;
  if (quick_ && quick::takeWholeItem(source_, false, item.text, line_)) {
    item.line = line;
    item.inBuffer = true;
    item.holdsTab = item.text.find('\t') != std::string_view::npos;
    item.text = shapeAsciiLabel(item.text, false);
    item.width = item.text.size();
    item.text = item.text.substr(0, kMaxLabelBytes);
    return true;
  }
#endif
  (void)item;
  return false;
}

inline bool ItemReader::takeWholeValue(Item& item) {
#ifndef ZUNTA_CAREFUL_ONLY
  if (quick_) {
    const std::uint32_t line = line_;
    if (quick::takePlainNumber(source_, item.value.number, item.text, line_)) {
      item.line = line;
      item.inBuffer = true;
      item.value.written = {0, item.text.size()};
      return true;
    }
    if (quick::takeWholeItem(source_, true, item.text, line_)) {
      item.line = line;
      item.inBuffer = true;
      item.holdsTab = item.text.find('\t') != std::string_view::npos;
      item.value = readItemValue(item.text, line);
      return true;
    }
  }
#endif
  (void)item;
  return false;
}

Item ItemReader::readLabelItem() {
  Item item;
  skipLinesBeforeItem();
  const std::uint32_t before = line_;
  if (!takeWholeLabel(item)) readCollectedLabel(item);
  item.endedLine = lineStart_ = line_ != before;
  return item;
}

Item ItemReader::readLineLabel() {
  Item item;
  skipLinesBeforeItem();
  const std::uint32_t before = line_;
  item_ = &labelBytes_;
  skipLeadingBlanks();
  item.line = line_;
  item_->clear();
  long_.start(true);
  collectLine();
  std::string& bytes = labelBytes_;
  item.holdsTab = bytes.find('\t') != std::string::npos;
  long_.finishLabel(bytes);
  std::size_t width = 0;
  const std::string_view label = shapeLineLabel(bytes, mode_, &width);
  if (long_.extraWidth() > 0) {
    // The label goes on past the kept bytes, so blanks at their end are inside it.
    item.text = std::string_view(bytes).substr(0, long_.keptEnd());
    item.width = textWidth(mode_, item.text) + long_.extraWidth();
  } else {
    item.text = label.substr(0, kMaxLabelBytes);
    item.width = width;
  }
  item.endedLine = lineStart_ = line_ != before;
  return item;
}

ItemReader::LastItemLine ItemReader::readLastItemLine() {
  LastItemLine read;
  skipLinesBeforeItem();
  lineStart_ = true;  // it ends at the line end, or at the end of the data
  for (int b = peekDataByte(source_); b == ' ' || b == '\t' || b == 0; b = peekDataByte(source_))
    source_.take();
  read.line = line_;
  last_.start();
  for (;;) {
    if (peekDataByte(source_) == kEnd) break;
    const std::string_view held = source_.held();
    unsigned high = 0;
    const std::size_t run = ordinaryRun(held, stops_, kLineStops, high);
    last_.add(held.substr(0, run));
    source_.takeHeld(run);
    const int b = peekDataByte(source_);
    if (b == kEnd) break;
    if (run == held.size()) continue;  // the buffer ended: more of the line is read
    source_.take();
    if (b == 0) continue;
    if (b == '\r') takeRestOfLineEnd(source_);
    ++line_;
    break;
  }
  const LastItems::Split split = last_.finish(syntax_);
  read.label = split.label;
  read.labelWidth = split.labelWidth;
  read.value = split.value;
  read.valueMissing = split.valueMissing;
  return read;
}

Item ItemReader::readValueItem() {
  Item item;
  skipLinesBeforeItem();
  const std::uint32_t before = line_;
  if (!takeWholeValue(item)) {
    item.text = collect(true, item, true);
    item.value = readItemValue(item.text, item.line);
  }
  item.endedLine = lineStart_ = line_ != before;
  return item;
}

bool ItemReader::readValueInBuffer(Item& item) {
  // With nothing held, even a look at the next byte reads anew, and so may
  // the skipping of lines.
  const std::uint32_t before = line_;
  if ((comment_ != 0 && lineStart_) || !source_.hasBuffered() || !takeWholeValue(item))
    return false;
  item.endedLine = lineStart_ = line_ != before;
  return true;
}

Item ItemReader::readValueToItsEnd() {
  Item item;
  skipLinesBeforeItem();
  const std::uint32_t before = line_;
  item.text = collect(false, item, true);
  item.value = readItemValue(item.text, item.line);
  item.endedLine = lineStart_ = line_ != before;
  return item;
}

void ItemReader::readCollectedLabel(Item& item) {
  std::string& bytes = labelBytes_;
  collect(false, item, false);
  long_.finishLabel(bytes);  // the columns of the tail not yet counted
  std::size_t width = 0;
  std::string_view label = shapeLabel(bytes, mode_, &width, stops_.delimiter == ',');
  if (long_.extraWidth() > 0) {
    // The label goes on past the kept bytes, so blanks at their end are inside it.
    const FoldedChar opening = foldedCharAt(mode_, bytes, 0);
    std::size_t quote = opening.ch == kQuote ? opening.length : 0;
    item.text = std::string_view(bytes).substr(quote, long_.keptEnd() - quote);
    item.width = textWidth(mode_, item.text) + long_.extraWidth();
    return;
  }
  item.width = width;
  item.text = label.substr(0, kMaxLabelBytes);
}

}  // namespace zunta
