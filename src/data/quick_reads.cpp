#include "data/quick_reads.h"

#ifndef ZUNTA_CAREFUL_ONLY

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "data/byte_scan.h"
#include "data/label_shape.h"
#include "number/number_from_text.h"

namespace zunta::quick {

namespace {

// The bytes of a plain label at the start of `window` (kRecordWindow bytes),
// up to the comma that ends it: npos when a control byte or a byte from
// 0x80 on comes first, or no comma at all, so that it needs the careful way.
std::size_t plainLabelLength(const char* window) {
  std::uint64_t hits = 0;
#ifdef __SSE2__
  // All four pieces at once: no branch depends on the label's length.
  static_assert(kRecordWindow == 64, "four pieces of sixteen bytes");
  const __m128i comma = _mm_set1_epi8(','), blank = _mm_set1_epi8(' ');
  for (int piece = 0; piece < 4; ++piece) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 16 * piece));
    // Below a blank as signed bytes: the controls and the bytes from 0x80 on.
    __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(chunk, comma), _mm_cmplt_epi8(chunk, blank));
    hits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit)))
            << (16 * piece);
  }
#else
  for (std::size_t at = 0; at < kRecordWindow; ++at) {
    auto b = static_cast<unsigned char>(window[at]);
    if (b == ',' || b < ' ' || b >= 0x80) hits |= std::uint64_t{1} << at;
  }
#endif
  if (hits == 0) return std::string_view::npos;
  auto at = static_cast<std::size_t>(__builtin_ctzll(hits));
  return window[at] == ',' ? at : std::string_view::npos;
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
  source.takeHeld(taken);
  if (stop == ' ') {
    line += skipToNextItem(source) ? 1u : 0u;
  } else {
    line += stop != ',' ? 1u : 0u;
  }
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
  source.takeHeld(taken);
  if (stop == ' ') {
    line += skipToNextItem(source) ? 1u : 0u;
  } else {
    line += stop != ',' ? 1u : 0u;
  }
  return true;
}

bool takePlainRecord(BufferedReader& source, std::string_view& label, Single& value,
                     std::uint32_t& line) {
  if (peekDataByte(source) == BufferedReader::kEnd) return false;
  const std::string_view held = source.held();
  // Near the end of the buffer, the careful way; and so for a label that
  // starts with a blank, a control or a quote.
  if (held.size() < kRecordWindow + detail::kShortDecimalSpan) return false;
  auto first = static_cast<unsigned char>(held[0]);
  if (first <= ' ' || first == label_rules::kQuote) return false;
  const std::size_t comma = plainLabelLength(held.data());
  // An empty label may end the records: the careful way looks past it.
  if (comma == std::string_view::npos || comma == 0) return false;
  std::size_t labelEnd = comma;
  while (labelEnd > 0 && label_rules::isTrailingBlank(held[labelEnd - 1])) --labelEnd;
  std::size_t length = 0;
  double decimal = 0.0;
  const char* number = held.data() + comma + 1;
  if (*number == ' ' || !detail::shortPlainDecimal(number, length, decimal) || decimal == 0.0)
    return false;
  const char stop = number[length];
  if (stop != ',' && stop != '\r' && stop != '\n') return false;
  if (stop == '\r' && number[length + 1] == 0) return false;
  std::size_t taken = comma + 1 + length + 1;
  if (stop == '\r' && number[length + 1] == '\n') ++taken;
  label = held.substr(0, labelEnd);
  value = toSingle(decimal);
  source.takeHeld(taken);
  line += stop != ',' ? 1u : 0u;
  return true;
}

}  // namespace zunta::quick

#endif  // ZUNTA_CAREFUL_ONLY
