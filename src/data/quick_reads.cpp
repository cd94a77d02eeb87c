#include "data/quick_reads.h"

#ifndef ZUNTA_CAREFUL_ONLY

#include <cstdint>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "data/byte_scan.h"
#include "data/label_shape.h"
#include "number/number_from_text.h"

namespace zunta::quick {

namespace {

// Where a plain label at the start of `window` (kRecordWindow bytes) stops:
// the first delimiter, control byte or byte from 0x80 on, npos for none. No
// branch depends on the label's length.
std::size_t plainLabelStop(const char* window, char delimiter) {
  std::uint64_t hits = 0;
#ifdef __SSE2__
  static_assert(kRecordWindow == 64, "four pieces of sixteen bytes");
  const __m128i stop = _mm_set1_epi8(delimiter), blank = _mm_set1_epi8(' ');
  for (int piece = 0; piece < 4; ++piece) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 16 * piece));
    // Below a blank as signed bytes: the controls and the bytes from 0x80 on.
    __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(chunk, stop), _mm_cmplt_epi8(chunk, blank));
    hits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit)))
            << (16 * piece);
  }
#else
  for (std::size_t at = 0; at < kRecordWindow; ++at) {
    auto b = static_cast<unsigned char>(window[at]);
    if (b == static_cast<unsigned char>(delimiter) || b < ' ' || b >= 0x80)
      hits |= std::uint64_t{1} << at;
  }
#endif
  if (hits == 0) return std::string_view::npos;
  return static_cast<std::size_t>(__builtin_ctzll(hits));
}

// The shaped end of a plain label of `length` bytes: trailing blanks go.
std::size_t trimmedLength(const char* label, std::size_t length) {
  while (length > 0 && label_rules::isTrailingBlank(label[length - 1])) --length;
  return length;
}

// The bytes a line end at `at` takes: CR LF, CR or LF; 0 where a NUL byte
// follows a CR (the careful way drops it).
std::size_t lineEndLength(const char* at) {
  if (*at == '\n') return 1;
  if (at[1] == 0) return 0;
  return at[1] == '\n' ? 2 : 1;
}

// Takes an item's `taken` bytes through the byte that stopped it: a blank
// (after a number) takes the separator after it as well; a line end counts.
void takeThroughStop(BufferedReader& source, std::size_t taken, char stop, std::uint32_t& line) {
  source.takeHeld(taken);
  if (stop == ' ') {
    line += skipToNextItem(source) ? 1u : 0u;
  } else {
    line += stop != ',' ? 1u : 0u;
  }
}

}  // namespace

bool takeWholeItem(BufferedReader& source, bool numeric, std::string_view& item,
                   std::uint32_t& line) {
  if (peekDataByte(source) == BufferedReader::kEnd) return false;
  std::string_view held = source.held();
  auto first = static_cast<unsigned char>(held[0]);
  if (first == ' ' || first == 0 || first == 0x1A || (!numeric && first == label_rules::kQuote))
    return false;
  unsigned high = 0;
  std::size_t run =
      ordinaryRun(held, kCommaStops, numeric ? kCommaStops.number : kCommaStops.text, high);
  if (run + 1 >= held.size() || (!numeric && high != 0)) return false;
  char stop = held[run];
  std::size_t taken = run + 1;
  if (stop == '\r') {
    if (held[run + 1] == 0) return false;  // NUL bytes before an LF: the careful way
    if (held[run + 1] == '\n') ++taken;
  } else if (stop != ',' && stop != ' ' && stop != '\n') {
    return false;
  }
  item = held.substr(0, run);
  takeThroughStop(source, taken, stop, line);
  return true;
}

bool takePlainNumber(BufferedReader& source, Single& value, std::uint32_t& line) {
  if (peekDataByte(source) == BufferedReader::kEnd) return false;
  std::string_view held = source.held();
  if (held[0] == ' ') return false;  // the careful way skips blanks first
  std::size_t length = 0;
  double number = 0.0;
  // 0 may be written without a digit ("."): the careful way tells.
  if (!plainDecimalPrefix(held, length, number) || length + 1 >= held.size() || number == 0.0)
    return false;
  // Only a comma, a CR with its next byte at hand, an LF, or a blank after
  // digits ends the item here; anything else may belong to it.
  char stop = held[length];
  if (stop != ',' && stop != '\r' && stop != '\n' && (stop != ' ' || length == 0)) return false;
  if (stop == '\r' && held[length + 1] == 0) return false;
  value = toSingle(number);
  std::size_t taken = length + 1;
  if (stop == '\r' && held[length + 1] == '\n') ++taken;
  takeThroughStop(source, taken, stop, line);
  return true;
}

namespace {

// The record's quick way for a delimiter known when compiled (the comma, the
// common case) or only when run.
template <typename Delimiter>
bool takePlainRecordAs(BufferedReader& source, std::string_view& label, Single& value,
                       std::uint32_t& line, Delimiter delimiter) {
  if (peekDataByte(source) == BufferedReader::kEnd) return false;
  const std::string_view held = source.held();
  // Near the end of the buffer, the careful way; and so for a label that
  // starts with a blank, a control or a quote.
  if (held.size() < kRecordWindow + detail::kShortDecimalSpan) return false;
  auto first = static_cast<unsigned char>(held[0]);
  if (first <= ' ' || first == label_rules::kQuote) return false;
  const std::size_t stop = plainLabelStop(held.data(), delimiter);
  // An empty label may end the records: the careful way looks past it.
  if (stop == std::string_view::npos || stop == 0 || held[stop] != delimiter) return false;
  std::size_t length = 0;
  double decimal = 0.0;
  const char* number = held.data() + stop + 1;
  if (*number == ' ' || !detail::shortPlainDecimal(number, length, decimal) || decimal == 0.0)
    return false;
  const char end = number[length];
  if (end != delimiter && end != '\r' && end != '\n') return false;
  if (end == '\r' && number[length + 1] == 0) return false;  // the careful way drops the NUL
  std::size_t taken = stop + 1 + length + 1;
  if (end == '\r' && number[length + 1] == '\n') ++taken;
  line += end != delimiter ? 1u : 0u;
  label = held.substr(0, trimmedLength(held.data(), stop));
  value = toSingle(decimal);
  source.takeHeld(taken);
  return true;
}

}  // namespace

bool takePlainRecord(BufferedReader& source, std::string_view& label, Single& value,
                     std::uint32_t& line, char delimiter) {
  if (delimiter == ',')
    return takePlainRecordAs(source, label, value, line, std::integral_constant<char, ','>());
  return takePlainRecordAs(source, label, value, line, delimiter);
}

bool takePlainValueFirstRecord(BufferedReader& source, std::string_view& label, Single& value,
                               std::uint32_t& line, char delimiter) {
  if (peekDataByte(source) == BufferedReader::kEnd) return false;
  const std::string_view held = source.held();
  if (held.size() < detail::kShortDecimalSpan + 1 + kRecordWindow + 2) return false;
  std::size_t length = 0;
  double decimal = 0.0;
  if (held[0] == ' ' || !detail::shortPlainDecimal(held.data(), length, decimal) ||
      decimal == 0.0 || held[length] != delimiter)
    return false;
  const char* text = held.data() + length + 1;
  auto first = static_cast<unsigned char>(*text);
  if (first <= ' ' || first == label_rules::kQuote) return false;
  // The label runs to the line end; another delimiter or a control first is
  // the careful way's.
  const std::size_t stop = plainLabelStop(text, delimiter);
  if (stop == std::string_view::npos || (text[stop] != '\r' && text[stop] != '\n')) return false;
  const std::size_t lineEnd = lineEndLength(text + stop);
  if (lineEnd == 0) return false;
  label = std::string_view(text, trimmedLength(text, stop));
  value = toSingle(decimal);
  source.takeHeld(length + 1 + stop + lineEnd);
  ++line;
  return true;
}

}  // namespace zunta::quick

#endif  // ZUNTA_CAREFUL_ONLY
