#include "data/item_reader.h"

#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "errors/run_error.h"
#include "number/number_from_text.h"
#include "text/full_width_folding.h"

namespace zunta {

namespace {

constexpr int kEnd = BufferedReader::kEnd;
// A long item is made small again each time it reaches this size.
constexpr std::size_t kCompactAt = 1 << 16;
// The characters of a value item that the number scan looks at.
constexpr std::size_t kMaxNumberChars = 255;

// Bytes that stop the bulk copy of an item's ordinary bytes.
using StopSet = std::array<bool, 256>;

constexpr StopSet stopSet(std::initializer_list<unsigned char> bytes) {
  StopSet set{};
  for (unsigned char b : bytes) set[b] = true;
  return set;
}

constexpr StopSet kQuotedStops = stopSet({'"', 0, 0x1A});
constexpr StopSet kTextStops = stopSet({',', '\r', '\n', 0, 0x1A});
constexpr StopSet kNumberStops = stopSet({',', '\r', '\n', 0, 0x1A, ' '});

// The length of the run of ordinary bytes at the start of `bytes`; `high`
// gathers the top bits of the bytes looked at.
std::size_t ordinaryRun(std::string_view bytes, const StopSet& stops, unsigned& high) {
  std::size_t run = 0;
#ifdef __SSE2__
  // Sixteen bytes at a time, compared with every stop byte but the blank,
  // which only numeric items stop at.
  const bool blank = stops[' '];
  const __m128i comma = _mm_set1_epi8(','), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  const __m128i nul = _mm_setzero_si128(), eof = _mm_set1_epi8(0x1A), quote = _mm_set1_epi8('"');
  const __m128i space = _mm_set1_epi8(' ');
  const bool quoted = stops['"'];
  while (run + 16 <= bytes.size()) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + run));
    __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(chunk, nul), _mm_cmpeq_epi8(chunk, eof));
    if (quoted) {
      hit = _mm_or_si128(hit, _mm_cmpeq_epi8(chunk, quote));
    } else {
      hit = _mm_or_si128(
          hit, _mm_or_si128(_mm_cmpeq_epi8(chunk, comma),
                            _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
      if (blank) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(chunk, space));
    }
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    auto tops = static_cast<unsigned>(_mm_movemask_epi8(chunk));
    if (mask != 0) {
      unsigned at = static_cast<unsigned>(__builtin_ctz(mask));
      high |= tops & ((1u << at) - 1);
      return run + at;
    }
    high |= tops;
    run += 16;
  }
#endif
  while (run < bytes.size() && !stops[static_cast<unsigned char>(bytes[run])]) {
    high |= static_cast<unsigned char>(bytes[run]) & 0x80u;
    ++run;
  }
  return run;
}

std::string_view shapeAsciiLabel(std::string_view item, bool mayHoldComma = true);

// What the quick way for a whole record looks at: the label's run and, after
// it, the number's word-wise read.
constexpr std::size_t kPlainWindow = ItemReader::kRecordWindow;

// The bytes of a plain label at the start of `window` (kPlainWindow bytes),
// up to the comma that ends it: npos when a control byte or a byte from
// 0x80 on comes first, or no comma at all, so that it needs the careful way.
std::size_t plainLabelLength(const char* window) {
  std::uint64_t hits = 0;
#ifdef __SSE2__
  // All four pieces at once: no branch depends on the label's length.
  const __m128i comma = _mm_set1_epi8(','), blank = _mm_set1_epi8(' ');
  for (int piece = 0; piece < 4; ++piece) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 16 * piece));
    // Below a blank as signed bytes: the controls and the bytes from 0x80 on.
    __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(chunk, comma), _mm_cmplt_epi8(chunk, blank));
    hits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit)))
            << (16 * piece);
  }
#else
  for (std::size_t at = 0; at < kPlainWindow; ++at) {
    auto b = static_cast<unsigned char>(window[at]);
    if (b == ',' || b < ' ' || b >= 0x80) hits |= std::uint64_t{1} << at;
  }
#endif
  if (hits == 0) return std::string_view::npos;
  auto at = static_cast<std::size_t>(__builtin_ctzll(hits));
  return window[at] == ',' ? at : std::string_view::npos;
}

}  // namespace

void ItemReader::copyOrdinary(const StopSet& stops, bool numeric) {
  while (peek() != kEnd) {
    std::string_view held = source_.held();
    unsigned high = 0;
    std::size_t run = ordinaryRun(held, stops, high);
    if (!settled_) item_.append(held.substr(0, run));
    source_.takeHeld(run);
    if (item_.size() >= kCompactAt) compact(numeric);
    if (run < held.size()) return;
  }
}

void ItemReader::compact(bool numeric) {
  if (!bodyStarted_) {
    // Leading blanks count for nothing; a lead byte at the end may still
    // turn out to be a full-width one.
    std::size_t pos = 0;
    while (pos < item_.size()) {
      FoldedChar c = foldedCharAt(mode_, item_, pos);
      if (isCutAtEnd(mode_, item_, pos)) break;
      if (c.ch != ' ' && c.ch != '\t' && c.ch != '\n') {
        bodyStarted_ = true;
        break;
      }
      pos += c.length;
    }
    item_.erase(0, pos);
    if (!bodyStarted_) return;
  }
  if (!numeric) return compactLabel(false);
  // The number scan looks at the first characters only.
  std::size_t pos = 0;
  for (std::size_t chars = 0; pos < item_.size() && chars < kMaxNumberChars; ++chars)
    pos += foldedCharAt(mode_, item_, pos).length;
  if (pos < item_.size()) {
    item_.resize(pos);
    settled_ = true;
  }
}

void ItemReader::compactLabel(bool whole) {
  const bool quoted = foldedCharAt(mode_, item_, 0).ch == '"';
  std::size_t pos = keptEnd_;
  if (keptEnd_ == 0) {
    // Up to the most bytes a label keeps; the end of the label may lie within.
    pos = quoted ? foldedCharAt(mode_, item_, 0).length : 0;
    const std::size_t limit = pos + kMaxLabelBytes;
    while (pos < item_.size()) {
      FoldedChar c = foldedCharAt(mode_, item_, pos);
      if ((quoted && c.ch == '"') || (!quoted && c.ch == ',')) {
        item_.resize(quoted ? pos + c.length : pos);
        settled_ = true;
        return;
      }
      if (pos + c.length > limit) break;
      pos += c.length;
    }
    if (pos == item_.size()) return;  // still short enough to keep whole
    keptEnd_ = pos;
  }
  // Beyond them only the columns are counted, up to the end of the label.
  std::size_t end = keptEnd_;
  std::size_t pending = pendingBlanks_;
  std::size_t extra = extraWidth_;
  while (end < item_.size()) {
    auto b = static_cast<unsigned char>(item_[end]);
    if (b < 0x80 && b != ' ' && b != ',' && b != '"') {
      // The common byte: one column that is no blank and ends nothing.
      extra += pending + 1;
      pending = 0;
      ++end;
      continue;
    }
    FoldedChar c = foldedCharAt(mode_, item_, end);
    if (!whole && isCutAtEnd(mode_, item_, end)) break;  // the rest of it is still to come
    if ((quoted && c.ch == '"') || (!quoted && c.ch == ',')) {
      settled_ = true;
      end = item_.size();
      break;
    }
    auto width = static_cast<std::size_t>(c.width);
    if (!quoted && c.ch == ' ') {
      pending += width;
    } else {
      extra += pending + width;
      pending = 0;
    }
    end += c.length;
  }
  pendingBlanks_ = pending;
  extraWidth_ = extra;
  item_.erase(keptEnd_, end - keptEnd_);
}

void ItemReader::lookAhead() {
  while (peek() == ' ' || peek() == 0) source_.take();
  int b = peek();
  if (b == ',') {
    source_.take();
  } else if (b == '\r') {
    source_.take();
    if (peek() == '\n') source_.take();
  } else if (b == '\n') {
    source_.take();  // a lone LF is a line end, as CR LF
  }
}

const std::string& ItemReader::collect(bool numeric) {
  while (peek() == ' ' || peek() == 0) source_.take();
  if (peek() == kEnd) throw RunError(err::kInputPastEnd);
  item_.clear();
  settled_ = false;
  bodyStarted_ = false;
  keptEnd_ = 0;
  extraWidth_ = 0;
  pendingBlanks_ = 0;
  if (!numeric && peek() == '"') {
    item_ += '"';
    source_.take();
    for (;;) {
      copyOrdinary(kQuotedStops, numeric);
      int b = peek();
      if (b == kEnd) return item_;
      source_.take();
      if (b == '"') break;  // NUL bytes are dropped
    }
    lookAhead();
    return item_;
  }
  const StopSet& stops = numeric ? kNumberStops : kTextStops;
  for (;;) {
    copyOrdinary(stops, numeric);
    int b = peek();
    if (b == kEnd) break;
    source_.take();
    if (b == 0) continue;
    if (b == ',') break;
    if (b == '\r') {
      if (peek() == '\n') source_.take();
      break;
    }
    if (b == '\n') break;  // a lone LF ends the line as CR LF does
    // Only a numeric item stops at a blank.
    lookAhead();
    break;
  }
  return item_;
}

bool ItemReader::takeWholeItem(bool numeric, std::string_view& item) {
  if (peek() == kEnd) return false;
  std::string_view held = source_.held();
  auto first = static_cast<unsigned char>(held[0]);
  if (first == ' ' || first == 0 || first == 0x1A || (!numeric && first == '"')) return false;
  unsigned high = 0;
  std::size_t run = ordinaryRun(held, numeric ? kNumberStops : kTextStops, high);
  // The end must be in the buffer already, and be a comma, a blank, an LF or
  // a CR whose next byte is in it too; a label must be plain ASCII.
  if (run + 1 >= held.size() || (!numeric && high != 0)) return false;
  char stop = held[run];
  std::size_t taken = run + 1;
  if (stop == '\r') {
    if (held[run + 1] == '\n') ++taken;
  } else if (stop != ',' && stop != ' ' && stop != '\n') {
    return false;
  }
  item = held.substr(0, run);
  source_.takeHeld(taken);
  if (stop == ' ') lookAhead();
  return true;
}

std::string_view ItemReader::readTextItem() {
  std::string_view item;
  // A whole item ends at the first comma, so it holds none.
  if (takeWholeItem(false, item)) {
    std::string_view label = shapeAsciiLabel(item, false);
    labelWidth_ = label.size();
    return label.substr(0, kMaxLabelBytes);
  }
  return readCollectedLabel();
}

std::string_view ItemReader::readCollectedLabel() {
  collect(false);
  if (keptEnd_ > 0) compactLabel(true);  // the columns of the tail not yet counted
  std::size_t width = 0;
  std::string_view label = shapeLabel(item_, mode_, &width);
  if (extraWidth_ > 0) {
    // The label goes on past the kept bytes, so blanks at their end are inside it.
    std::size_t quote =
        foldedCharAt(mode_, item_, 0).ch == '"' ? foldedCharAt(mode_, item_, 0).length : 0;
    label = std::string_view(item_).substr(quote, keptEnd_ - quote);
    labelWidth_ = textWidth(mode_, label) + extraWidth_;
    return label;
  }
  labelWidth_ = width;
  return label.substr(0, kMaxLabelBytes);
}

bool ItemReader::takePlainNumber(Single& value) {
  if (peek() == kEnd) return false;
  std::string_view held = source_.held();
  if (held[0] == ' ') return false;  // the careful way skips blanks first
  std::size_t length = 0;
  double number = 0.0;
  if (!plainDecimalPrefix(held, length, number) || length + 1 >= held.size()) return false;
  // Only a comma, a CR with its next byte at hand, an LF, or a blank after
  // digits ends the item here; anything else may belong to it.
  char stop = held[length];
  if (stop != ',' && stop != '\r' && stop != '\n' && (stop != ' ' || length == 0)) return false;
  value = toSingle(number);
  std::size_t taken = length + 1;
  if (stop == '\r' && held[length + 1] == '\n') ++taken;
  source_.takeHeld(taken);
  if (stop == ' ') lookAhead();
  return true;
}

bool ItemReader::readPlainRecord(std::string_view& label, Single& value) {
  if (peek() == kEnd) return false;
  const std::string_view held = source_.held();
  // Near the end of the buffer, the careful way; and so for a label that
  // starts with a blank, a control or a quote.
  if (held.size() < kPlainWindow + detail::kShortDecimalSpan) return false;
  auto first = static_cast<unsigned char>(held[0]);
  if (first <= ' ' || first == '"') return false;
  const std::size_t comma = plainLabelLength(held.data());
  if (comma == std::string_view::npos) return false;
  std::size_t labelEnd = comma;
  while (labelEnd > 0 && held[labelEnd - 1] == ' ') --labelEnd;
  std::size_t length = 0;
  double decimal = 0.0;
  const char* number = held.data() + comma + 1;
  if (*number == ' ' || !detail::shortPlainDecimal(number, length, decimal)) return false;
  const char stop = number[length];
  if (stop != ',' && stop != '\r' && stop != '\n') return false;
  std::size_t taken = comma + 1 + length + 1;
  if (stop == '\r' && number[length + 1] == '\n') ++taken;
  label = held.substr(0, labelEnd);
  labelWidth_ = labelEnd;
  value = toSingle(decimal);
  source_.takeHeld(taken);
  return true;
}

Single ItemReader::readNumberItem() {
  Single quick;
  if (takePlainNumber(quick)) return quick;
  std::string_view item;
  if (takeWholeItem(true, item)) return toSingle(numberFromText(item, mode_));
  return toSingle(numberFromText(collect(true), mode_));
}

namespace {

bool isPlainAscii(std::string_view item) {
  unsigned char any = 0;
  for (char c : item) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

// The same rules where every character is one byte and stands for itself.
std::string_view shapeAsciiLabel(std::string_view item, bool mayHoldComma) {
  std::size_t pos = 0;
  while (pos < item.size() && (item[pos] == ' ' || item[pos] == '\t' || item[pos] == '\n')) ++pos;
  if (pos < item.size() && item[pos] == '"') {
    std::size_t end = item.find('"', pos + 1);
    if (end == std::string_view::npos) end = item.size();
    return (item.substr(pos + 1, end - pos - 1));
  }
  std::size_t end = mayHoldComma ? item.find(',', pos) : std::string_view::npos;
  if (end == std::string_view::npos) end = item.size();
  while (end > pos && item[end - 1] == ' ') --end;
  return (item.substr(pos, end - pos));
}

}  // namespace

namespace {

// The careful shaping, for one mode at a time so that the Shift-JIS way
// counts no columns (they are its bytes).
template <TextMode kMode>
std::string_view shapeLabelIn(std::string_view item, std::size_t& width) {
  constexpr bool kCountColumns = kMode != TextMode::kShiftJis;
  std::size_t pos = 0;
  while (pos < item.size()) {
    FoldedChar c = foldedCharAt(kMode, item, pos);
    if (c.ch != ' ' && c.ch != '\t' && c.ch != '\n') break;
    pos += c.length;
  }
  std::string_view label;
  std::size_t columns = 0;
  if (pos < item.size() && foldedCharAt(kMode, item, pos).ch == '"') {
    std::size_t start = pos + foldedCharAt(kMode, item, pos).length;
    std::size_t end = start;
    while (end < item.size()) {
      FoldedChar c = foldedCharAt(kMode, item, end);
      if (c.ch == '"') break;
      end += c.length;
      if constexpr (kCountColumns) columns += static_cast<std::size_t>(c.width);
    }
    label = item.substr(start, end - start);
  } else {
    std::size_t start = pos;
    std::size_t kept = pos;  // the end of the last character that is not a blank
    std::size_t all = 0;
    while (pos < item.size()) {
      FoldedChar c = foldedCharAt(kMode, item, pos);
      if (c.ch == ',') break;
      pos += c.length;
      if constexpr (kCountColumns) all += static_cast<std::size_t>(c.width);
      if (c.ch != ' ') {
        kept = pos;
        columns = all;
      }
    }
    label = item.substr(start, kept - start);
  }
  width = kCountColumns ? columns : label.size();
  return label;
}

}  // namespace

std::string_view shapeLabel(std::string_view item, TextMode mode, std::size_t* columnsOut) {
  std::size_t unused = 0;
  std::size_t& width = columnsOut != nullptr ? *columnsOut : unused;
  if (isPlainAscii(item)) {
    std::string_view label = shapeAsciiLabel(item);
    width = label.size();
    return label;
  }
  return mode == TextMode::kShiftJis ? shapeLabelIn<TextMode::kShiftJis>(item, width)
                                     : shapeLabelIn<TextMode::kUtf8>(item, width);
}

}  // namespace zunta
