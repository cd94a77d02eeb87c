#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "data/byte_scan.h"
#include "data/label_shape.h"
#include "data/value_syntax.h"
#include "input/buffered_reader.h"
#include "machine/byte_lanes.h"
#include "machine/digit_words.h"
#include "number/number_from_text.h"
#include "number/single.h"
#include "number/units.h"
#include "text/full_width_folding.h"
#include "text/sjis_text.h"

namespace zunta {

/// The quick ways of the item reader: common items taken whole where they
/// lie in the buffer, with the same results as collecting them byte by byte.
/// Each returns false, with nothing taken, where the careful way must read.
/// The careful-only build leaves them out.
namespace quick {

/// An item that lies whole in the buffer, ended there by a comma, a blank
/// (a numeric one, with a line feed soon after it there), an LF or a CR
/// whose next byte is there too: its bytes as a view there, taken with its
/// end. A label must be plain ASCII.
bool takeWholeItem(BufferedReader& source, bool numeric, std::string_view& item,
                   std::uint32_t& line);

/// The common number: a plain decimal, not 0, ended by a comma, a line end,
/// or a blank after digits (with a line feed soon after it, as for
/// takeWholeItem); `text` its bytes there.
bool takePlainNumber(BufferedReader& source, Single& value, std::string_view& text,
                     std::uint32_t& line);

/// The value's quick way: a short plain decimal at `at`, which lies at the
/// start of kShortDecimalSpan bytes that can be read, not 0 (0 may be
/// written without a digit, which the careful way tells); false where
/// readValue must read. `length` is its bytes.
inline bool readShortPlainValue(const char* at, std::size_t& length, Single& value) {
  double decimal = 0.0;
  if (!detail::shortPlainDecimal(at, length, decimal) || decimal == 0.0) return false;
  value = toSingleWithinRange(decimal);  // a short plain decimal
  return true;
}

/// The bytes at the start of the buffer that the record's quick way reads:
/// its label lies at the start of this many bytes that can be read.
inline constexpr std::size_t kRecordWindow = 64;

/// The labels the record's quick way takes: ASCII only, or beyond ASCII in
/// the UTF-8 or the Shift-JIS mode.
enum class QuickLabels : unsigned char { kAscii, kUtf8, kShiftJis };

#ifndef ZUNTA_CAREFUL_ONLY

/// The common record in one go, when both of its items lie whole in the
/// buffer: a label ended by a comma, then a plain decimal of at most seven
/// digits on each side of its point and not 0, ended by a comma or a line
/// end. The label is of ASCII bytes; with QuickLabels::kUtf8, of ASCII and
/// the characters whose width the quick way knows (quickUtf8Width); with
/// kShiftJis, of ASCII, single bytes from 0x80 on and two-byte characters
/// whole in the label that do not fold (foldFullWidth). `label` is shaped
/// and `width` is its columns; `valueText` is the value's bytes. Each takes
/// the line ends it meets into `line`. With `kUnits`, the decimal may be
/// followed directly by a unit of 1,024s (a letter alone, with "i" or with
/// "iB") or by "B" or "%", which scales it and is `unit` (packUnit, else
/// 0); the SI forms ("kB") are the careful way's, whose value is rounded
/// once. Without, `unit` is left as it is.
template <bool kUnits = false>
inline bool takePlainRecord(BufferedReader& source, std::string_view& label, Single& value,
                            std::uint32_t& line, char delimiter, QuickLabels labels,
                            std::size_t& width, std::string_view& valueText, std::uint8_t& unit);

/// The same for a record written value first (--value-first): the plain
/// decimal, the delimiter, then an ASCII label up to the line end that holds
/// no delimiter. With `kLineLabel` (Linux text, whose label runs to the line
/// end) the label may hold the delimiter and quotes, and a few blanks may
/// stand before the value and blanks or TABs after it (then perhaps the
/// delimiter), as `uniq -c` writes them. The label lies at the start of
/// kRecordWindow bytes that can be read; its width is its bytes.
template <bool kLineLabel>
inline bool takePlainValueFirstRecord(BufferedReader& source, std::string_view& label,
                                      Single& value, std::uint32_t& line, char delimiter,
                                      std::string_view& valueText);

/// The width of a UTF-8 character the quick way takes in a label, 0 for any
/// other: the Latin-1 letters (1), hiragana, katakana and the common CJK
/// ideographs (2). None of them is a control or a mark, nor folds to a
/// character the label rules look at (the kana fold to half-width kana).
constexpr int quickUtf8Width(char32_t code) {
  if (code >= 0xC0 && code <= 0xFF) return 1;
  if ((code >= 0x3041 && code <= 0x3096) || (code >= 0x309B && code <= 0x30FF) ||
      (code >= 0x4E00 && code <= 0x9FFF))
    return 2;
  return 0;
}

/// A line of --columns in one go: it lies whole in the buffer within its
/// first 64 bytes, ended by an LF or CR LF, of printable ASCII without
/// quotes (and without TABs unless runs of blanks separate the items); its
/// `labelColumn`-th item, shaped, is not empty, and its `valueColumn`-th
/// item is a plain decimal alone, not 0. `label` is a view into the
/// buffer, its width its bytes, and so is `valueText`; the line is taken
/// whole.
inline bool takePlainColumnRecord(BufferedReader& source, int labelColumn, int valueColumn,
                                  std::string_view& label, Single& value, std::uint32_t& line,
                                  char delimiter, std::string_view& valueText);

/// A line read for its last item (--value-last) in one go: it lies whole in
/// the buffer within its first 64 bytes, ended by an LF or CR LF, of
/// printable ASCII without quotes; runs of blanks and TABs separate its
/// items, its last item is a plain decimal alone, not 0, and the label
/// before the run in front of it is not empty. `label` is a view into the
/// buffer, its width its bytes, and so is `valueText`; the line is taken whole.
inline bool takePlainValueLastRecord(BufferedReader& source, std::string_view& label, Single& value,
                                     std::uint32_t& line, std::string_view& valueText);

// Inline: the load takes record after record through them.

namespace detail {

// Where a plain label at the start of `window` (kRecordWindow bytes) stops:
// the first delimiter, control byte or byte from 0x80 on, npos for none.
inline std::size_t plainLabelStop(const char* window, char delimiter) {
  static_assert(kRecordWindow == 64, "two halves of two pieces of sixteen bytes");
  auto hitsIn = [&](int piece) {
    const machine::Lanes16 chunk = machine::load16(window + 16 * piece);
    // Below a blank as signed bytes: the controls and the bytes from 0x80 on.
    return bits(equalTo(chunk, delimiter) | belowSigned(chunk, ' '));
  };
  // Most labels stop in the first half.
  if (std::uint32_t hits = hitsIn(0) | hitsIn(1) << 16; hits != 0)
    return static_cast<std::size_t>(__builtin_ctz(hits));
  if (std::uint32_t hits = hitsIn(2) | hitsIn(3) << 16; hits != 0)
    return 32 + static_cast<std::size_t>(__builtin_ctz(hits));
  return std::string_view::npos;
}

// utf8LabelStop a character at a time.
[[gnu::noinline]] inline std::size_t utf8LabelStopByBytes(const char* window, std::size_t at,
                                                          char delimiter, std::size_t& columns) {
  auto byte = [window](std::size_t i) { return static_cast<unsigned char>(window[i]); };
  auto continues = [](unsigned char b) { return (b & 0xC0) == 0x80; };
  while (at < kRecordWindow) {
    const unsigned char b = byte(at);
    if (b < 0x80) {
      if (b == static_cast<unsigned char>(delimiter)) return at;
      if (b < ' ') return std::string_view::npos;
      ++at;
      ++columns;
      continue;
    }
    // Leads E4 to E9 (from E4 B8 on) are U+4E00 to U+9FFF, ideographs all:
    // no code to work out.
    if (b >= 0xE4 && b <= 0xE9 && at + 3 <= kRecordWindow && continues(byte(at + 1)) &&
        continues(byte(at + 2)) && (b != 0xE4 || byte(at + 1) >= 0xB8)) {
      at += 3;
      columns += 2;
      continue;
    }
    char32_t code = 0;
    std::size_t length = 0;
    if ((b & 0xE0) == 0xC0 && at + 2 <= kRecordWindow && continues(byte(at + 1))) {
      code = static_cast<char32_t>((b & 0x1F) << 6 | (byte(at + 1) & 0x3F));
      length = 2;
    } else if ((b & 0xF0) == 0xE0 && at + 3 <= kRecordWindow && continues(byte(at + 1)) &&
               continues(byte(at + 2))) {
      code = static_cast<char32_t>((b & 0x0F) << 12 | (byte(at + 1) & 0x3F) << 6 |
                                   (byte(at + 2) & 0x3F));
      length = 3;
    }
    // Well-formed, the quick set's two-byte characters are a column each and
    // its three-byte ones two: any other pairing is an overlong form (E0 83
    // BC for U+00FC), bytes of no character, a column each, which the
    // careful way counts.
    const int width = quickUtf8Width(code);
    if (width == 0 || static_cast<std::size_t>(width) + 1 != length) return std::string_view::npos;
    at += length;
    columns += static_cast<std::size_t>(width);
  }
  return std::string_view::npos;
}

// The window's bytes as masks, a bit for each: where a label stops (the
// delimiter, a control), the bytes from 0x80 on, the continuation bytes,
// the leads of the three-byte kana and ideographs (E3 to E9), and of those
// the leads whose second byte must be looked at (E3, E4).
struct Utf8WindowMasks {
  std::uint64_t stops = 0, high = 0, continuations = 0, leads = 0, kanaLeads = 0;
};

// Adds the window's `piece`-th sixteen bytes to `m`.
[[gnu::always_inline]] inline void addUtf8Piece(Utf8WindowMasks& m, const char* window,
                                                unsigned piece, char delimiter) {
  const machine::Lanes16 chunk = machine::load16(window + 16 * piece);
  const std::uint32_t high = highBits(chunk);
  const unsigned shift = 16 * piece;
  // Below a blank as signed bytes, but not from 0x80 on: the controls.
  const std::uint32_t stops =
      bits(equalTo(chunk, delimiter)) | (bits(belowSigned(chunk, ' ')) & ~high);
  m.stops |= std::uint64_t{stops} << shift;
  m.high |= std::uint64_t{high} << shift;
  // Below 0xC0 as signed bytes, from 0x80 on: the continuation bytes.
  const std::uint32_t continuations = bits(belowSigned(chunk, static_cast<char>(0xC0)));
  m.continuations |= std::uint64_t{continuations} << shift;
  m.leads |= std::uint64_t{bits(inRange(chunk, 0xE3, 0xE9))} << shift;
  m.kanaLeads |= std::uint64_t{bits(inRange(chunk, 0xE3, 0xE4))} << shift;
}

// A three-byte character led by E3 or E4 at `p` is one the quick way takes:
// hiragana U+3041 to U+3096, U+309B to U+30FF, ideographs from U+4E00.
inline bool isQuickKanaOrIdeograph(const unsigned char* p) {
  if (p[0] == 0xE4) return p[1] >= 0xB8;
  return p[1] == 0x83 || (p[1] == 0x81 && p[2] >= 0x81) ||
         (p[1] == 0x82 && (p[2] <= 0x96 || p[2] >= 0x9B));
}

// Where a label that goes on past ASCII in the UTF-8 mode stops, from `at`
// within the window: the delimiter's place, npos where the careful way must
// read (a control, a character quickUtf8Width leaves out, a sequence cut by
// the window). `columns` is the label's so far, and then all of it. A label
// of ASCII, kana and ideographs is taken from the window's masks at once;
// any other a character at a time.
[[gnu::noinline]] inline std::size_t utf8LabelStop(const char* window, std::size_t at,
                                                   char delimiter, std::size_t& columns) {
  static_assert(kRecordWindow == 64, "a bit of a word for each byte of the window");
  // Sixteen bytes at a time from `at`'s, up to the first that holds a stop.
  const std::uint64_t from = ~std::uint64_t{0} << at;  // `at` is inside the window
  Utf8WindowMasks m;
  auto piece = static_cast<unsigned>(at / 16);
  for (; piece < kRecordWindow / 16; ++piece) {
    addUtf8Piece(m, window, piece, delimiter);
    if ((m.stops & from) != 0) break;
  }
  // No stop in the window, or a control first: the careful way's, as a
  // character at a time finds too.
  if (piece == kRecordWindow / 16) return std::string_view::npos;
  const auto stop = static_cast<unsigned>(__builtin_ctzll(m.stops & from));
  if (window[stop] != delimiter) return std::string_view::npos;
  const std::uint64_t label = from & ((std::uint64_t{1} << stop) - 1);
  const std::uint64_t high = m.high & label, continuations = m.continuations & label;
  const std::uint64_t leads = m.leads & label;
  // Each byte from 0x80 on a lead of E3 to E9 with its two continuations
  // inside the label, or one of those: else a character at a time.
  if ((high & ~continuations) != leads || continuations != ((leads << 1) | (leads << 2)))
    return utf8LabelStopByBytes(window, at, delimiter, columns);
  const auto* bytes = reinterpret_cast<const unsigned char*>(window);
  for (std::uint64_t kana = m.kanaLeads & label; kana != 0; kana &= kana - 1)
    if (!isQuickKanaOrIdeograph(bytes + __builtin_ctzll(kana))) return std::string_view::npos;
  // Three bytes a character of two columns, one byte a column for the rest.
  columns += stop - at - machine::bitCount(leads);
  return stop;
}

// The same in the Shift-JIS mode, where a label's columns are its bytes:
// npos where the careful way must read (a control, a two-byte character
// whose second byte is not in the label, or one that folds: it may be a
// blank, a quote or a comma to the label's rules).
[[gnu::noinline]] inline std::size_t shiftJisLabelStop(const char* window, std::size_t at,
                                                       char delimiter) {
  while (at < kRecordWindow) {
    const auto b = static_cast<unsigned char>(window[at]);
    if (b == static_cast<unsigned char>(delimiter)) return at;
    if (b < ' ') return std::string_view::npos;
    if (!isLeadByte(b)) {
      ++at;
      continue;
    }
    // A second byte below 0x40 is a stop or a control (a delimiter from
    // 0x40 on is read as a second byte there: the careful way's).
    if (at + 1 >= kRecordWindow) return std::string_view::npos;
    const auto second = static_cast<unsigned char>(window[at + 1]);
    if (second < 0x40 || second == static_cast<unsigned char>(delimiter) ||
        foldFullWidth(b, second) != kNoFold)
      return std::string_view::npos;
    at += 2;
  }
  return std::string_view::npos;
}

// The shaped end of a plain label of `length` bytes: trailing blanks go.
inline std::size_t trimmedLength(const char* label, std::size_t length) {
  while (length > 0 && label_rules::isTrailingBlank(label[length - 1])) --length;
  return length;
}

// The bytes a line end at `at` takes: CR LF, CR or LF; 0 where a NUL byte
// follows a CR (the careful way drops it).
inline std::size_t lineEndLength(const char* at) {
  if (*at == '\n') return 1;
  if (at[1] == 0) return 0;
  return at[1] == '\n' ? 2 : 1;
}

// A unit of 1,024s, "B" or "%" at `at`, right after a short plain decimal:
// its bytes (0 for none) and `value` scaled by it. A power of two scales
// the single exactly, as it scales the decimal before its one rounding.
[[gnu::always_inline]] inline std::size_t quickUnit(const char* at, Single& value,
                                                    std::uint8_t& unit) {
  const char c = *at;
  int power = 0;
  switch (c) {
    case '%':
      unit = packUnit({UnitKind::kPercent, 0, 0, false, false, 1});
      return 1;
    case 'B':
      unit = packUnit({UnitKind::kBytes, 0, 0, false, true, 1});
      return 1;
    case 'k':
    case 'K':
      power = 1;
      break;
    case 'M':
      power = 2;
      break;
    case 'G':
      power = 3;
      break;
    case 'T':
      power = 4;
      break;
    case 'P':
      power = 5;
      break;
    case 'E':
      power = 6;
      break;
    default:
      return 0;
  }
  const bool binaryMark = at[1] == 'i';
  const bool bytes = at[binaryMark ? 2 : 1] == 'B';
  // "kB" is 1,000s; "5E" keeps the exponent.
  if ((bytes && !binaryMark) || (c == 'E' && !binaryMark)) return 0;
  unit = packUnit({UnitKind::kBinary, power, c, binaryMark, bytes, 0});
  // 2^(10 power) added to the exponent of a value from 10^-7 to below 10^8.
  value = Single::fromBits(value.bits() + (static_cast<std::uint32_t>(10 * power) << 23));
  return std::size_t{1} + (binaryMark ? 1u : 0u) + (bytes ? 1u : 0u);
}

// The record's quick way for a delimiter known when compiled (the comma, the
// common case) or only when run.
template <bool kUnits, typename Delimiter>
[[gnu::always_inline]] inline bool takePlainRecordAs(BufferedReader& source,
                                                     std::string_view& label, Single& value,
                                                     std::uint32_t& line, Delimiter delimiter,
                                                     QuickLabels labels, std::size_t& width,
                                                     std::string_view& valueText,
                                                     std::uint8_t& unit) {
  if (peekDataByte(source) == BufferedReader::kEnd) return false;
  const std::string_view held = source.held();
  // Near the end of the buffer, the careful way; and so for a label that
  // starts with a blank, a control or a quote.
  if (held.size() < kRecordWindow + zunta::detail::kShortDecimalSpan) return false;
  auto first = static_cast<unsigned char>(held[0]);
  if (first <= ' ' || first == label_rules::kQuote) return false;
  std::size_t stop = plainLabelStop(held.data(), delimiter);
  std::size_t columns = stop;
  if (labels != QuickLabels::kAscii && stop != std::string_view::npos &&
      static_cast<unsigned char>(held[stop]) >= 0x80) {
    if (labels == QuickLabels::kUtf8) {
      stop = utf8LabelStop(held.data(), stop, delimiter, columns);
    } else {
      stop = shiftJisLabelStop(held.data(), stop, delimiter);
      columns = stop;
    }
  }
  // An empty label may end the records: the careful way looks past it.
  if (stop == std::string_view::npos || stop == 0 || held[stop] != delimiter) return false;
  std::size_t length = 0;
  const char* number = held.data() + stop + 1;
  if (*number == ' ' || !readShortPlainValue(number, length, value)) return false;
  char end = number[length];
  if constexpr (kUnits) {
    unit = 0;
    // A unit of three bytes and the byte after the CR after it lie in the window.
    if (end != delimiter && end != '\r' && end != '\n' &&
        held.size() >= static_cast<std::size_t>(number - held.data()) + length + 5) {
      const std::size_t unitLength = quickUnit(number + length, value, unit);
      length += unitLength;
      end = number[length];
    }
  }
  if (end != delimiter && end != '\r' && end != '\n') return false;
  if (end == '\r' && number[length + 1] == 0) return false;  // the careful way drops the NUL
  std::size_t taken = stop + 1 + length + 1;
  if (end == '\r' && number[length + 1] == '\n') ++taken;
  line += end != delimiter ? 1u : 0u;
  const std::size_t trimmed = trimmedLength(held.data(), stop);
  label = held.substr(0, trimmed);
  width = columns - (stop - trimmed);  // trailing blanks are a column each
  valueText = std::string_view(number, length);
  source.takeHeld(taken);
  return true;
}

}  // namespace detail

template <bool kUnits>
[[gnu::always_inline]] inline bool takePlainRecord(BufferedReader& source, std::string_view& label,
                                                   Single& value, std::uint32_t& line,
                                                   char delimiter, QuickLabels labels,
                                                   std::size_t& width, std::string_view& valueText,
                                                   std::uint8_t& unit) {
  if (delimiter == ',')
    return detail::takePlainRecordAs<kUnits>(source, label, value, line,
                                             std::integral_constant<char, ','>(), labels, width,
                                             valueText, unit);
  return detail::takePlainRecordAs<kUnits>(source, label, value, line, delimiter, labels, width,
                                           valueText, unit);
}

namespace detail {

// The blanks `uniq -c` writes before its counts, and those after a value,
// that the quick way takes.
inline constexpr std::size_t kMostBlanks = 8;

// The label of a record written value first, from `textAt` in the bytes
// held to the line end, after the value's `length` bytes at `number`; the
// record taken.
template <bool kLineLabel>
[[gnu::always_inline]] inline bool takeValueFirstLabel(BufferedReader& source, const char* number,
                                                       std::size_t length, std::size_t textAt,
                                                       std::string_view& label, std::uint32_t& line,
                                                       char delimiter,
                                                       std::string_view& valueText) {
  const char* text = source.held().data() + textAt;
  auto first = static_cast<unsigned char>(*text);
  if (first <= ' ' || (!kLineLabel && first == label_rules::kQuote)) return false;
  // The label runs to the line end; a delimiter that ends it, or a control
  // first, is the careful way's.
  const std::size_t stop = plainLabelStop(text, kLineLabel ? '\n' : delimiter);
  if (stop == std::string_view::npos || (text[stop] != '\r' && text[stop] != '\n')) return false;
  const std::size_t lineEnd = lineEndLength(text + stop);
  if (lineEnd == 0) return false;
  label = std::string_view(text, trimmedLength(text, stop));
  valueText = std::string_view(number, length);
  source.takeHeld(textAt + stop + lineEnd);
  ++line;
  return true;
}

// After the blanks (with `tabs`, and TABs) at `at`, at most kMostBlanks of them.
inline const char* afterBlanks(const char* at, bool tabs = false) {
  const char* end = at + kMostBlanks;
  while (at < end && (*at == ' ' || (tabs && *at == '\t'))) ++at;
  return at;
}

}  // namespace detail

template <bool kLineLabel>
[[gnu::always_inline]] inline bool takePlainValueFirstRecord(BufferedReader& source,
                                                             std::string_view& label, Single& value,
                                                             std::uint32_t& line, char delimiter,
                                                             std::string_view& valueText) {
  if (peekDataByte(source) == BufferedReader::kEnd) return false;
  const std::string_view held = source.held();
  if (held.size() <
      2 * detail::kMostBlanks + zunta::detail::kShortDecimalSpan + 1 + kRecordWindow + 2)
    return false;
  std::size_t length = 0;
  if constexpr (!kLineLabel) {
    if (held[0] == ' ' || !readShortPlainValue(held.data(), length, value) ||
        held[length] != delimiter)
      return false;
    return detail::takeValueFirstLabel<kLineLabel>(source, held.data(), length, length + 1, label,
                                                   line, delimiter, valueText);
  }
  // The blanks and TABs where the careful way skips them: before the value,
  // and after it, before one delimiter.
  const char* number = held.data();
  if (*number == ' ') {
    number = detail::afterBlanks(number);
    if (*number == ' ') return false;
  }
  if (!readShortPlainValue(number, length, value)) return false;
  const char* text = number + length + 1;
  if (text[-1] != delimiter) {
    if (text[-1] != ' ' && text[-1] != '\t') return false;
    text = detail::afterBlanks(text, true);
    if (*text == delimiter) ++text;
  }
  return detail::takeValueFirstLabel<kLineLabel>(source, number, length,
                                                 static_cast<std::size_t>(text - held.data()),
                                                 label, line, delimiter, valueText);
}

namespace detail {

// The first kLineSpan bytes of a line, a bit for each: its line feeds, its
// separators, and the bytes the quick way leaves to the careful one
// (controls but a TAB between blank-separated items, bytes from 0x7F on,
// quotes). Sixteen bytes at a time up to the first line feed: the bits
// after that piece stay 0.
struct LineMasks {
  std::uint64_t lineFeeds = 0, separators = 0, unusual = 0;
};
inline constexpr unsigned kLineSpan = 64;

[[gnu::always_inline]] inline LineMasks lineMasks(const char* line, char delimiter) {
  const bool blanks = delimiter == kBlankRuns;
  LineMasks masks;
  for (unsigned piece = 0; piece < kLineSpan / 16; ++piece) {
    const machine::Lanes16 chunk = machine::load16(line + 16 * piece);
    const machine::LaneMask tabs = equalTo(chunk, '\t');
    machine::LaneMask separators = equalTo(chunk, delimiter);
    // Below a blank as signed bytes: the controls and the bytes from 0x80 on.
    machine::LaneMask unusual =
        belowSigned(chunk, ' ') | equalTo(chunk, 0x7F) | equalTo(chunk, '"');
    if (blanks) {
      separators = separators | tabs;
      unusual = without(unusual, tabs);
    }
    const unsigned shift = 16 * piece;
    masks.lineFeeds |= std::uint64_t{bits(equalTo(chunk, '\n'))} << shift;
    masks.separators |= std::uint64_t{bits(separators)} << shift;
    masks.unusual |= std::uint64_t{bits(unusual)} << shift;
    if (masks.lineFeeds != 0) break;
  }
  return masks;
}

// The held bytes' first line, when it ends within kLineSpan bytes and
// holds only what the quick reads know: its line feed, its end (before a CR)
// and its separators, as bits from its first byte.
struct ShortLine {
  unsigned lineFeed, end;
  std::uint64_t inLine, separators;
};
[[gnu::always_inline]] inline bool shortLine(std::string_view held, char delimiter,
                                             ShortLine& line) {
  // Near the buffer's end, and for a line longer than the span, the careful way.
  if (held.size() < kLineSpan + zunta::detail::kShortDecimalSpan) return false;
  const LineMasks masks = lineMasks(held.data(), delimiter);
  if (masks.lineFeeds == 0) return false;
  line.lineFeed = static_cast<unsigned>(__builtin_ctzll(masks.lineFeeds));
  line.end =
      line.lineFeed > 0 && held[line.lineFeed - 1] == '\r' ? line.lineFeed - 1 : line.lineFeed;
  line.inLine = (std::uint64_t{1} << line.end) - 1;  // end is below 64
  if ((masks.unusual & line.inLine) != 0) return false;
  line.separators = masks.separators & line.inLine;
  return true;
}

// An item's bytes within its line.
struct ItemSpan {
  unsigned start, end;
};

// The `n`-th bit set in `bits`, from 1; 0 when fewer are set.
inline std::uint64_t nthBit(std::uint64_t bits, int n) {
  while (--n > 0) bits &= bits - 1;
  return bits & (~bits + 1);
}

// The item that starts at the bit `start` and ends at the next of `stops`.
inline ItemSpan itemAt(std::uint64_t start, std::uint64_t stops) {
  const auto at = static_cast<unsigned>(__builtin_ctzll(start));
  return {at, at + static_cast<unsigned>(__builtin_ctzll(stops >> at))};
}

}  // namespace detail

inline bool takePlainColumnRecord(BufferedReader& source, int labelColumn, int valueColumn,
                                  std::string_view& label, Single& value, std::uint32_t& line,
                                  char delimiter, std::string_view& valueText) {
  if (peekDataByte(source) == BufferedReader::kEnd) return false;
  const std::string_view held = source.held();
  detail::ShortLine first;
  if (!detail::shortLine(held, delimiter, first)) return false;
  const auto [lineFeed, end, inLine, separators] = first;
  const std::uint64_t stops = separators | (std::uint64_t{1} << end);
  // Where the items start: after a run of blanks, or after each delimiter.
  const bool blanks = delimiter == kBlankRuns;
  const std::uint64_t content = ~separators & inLine;
  const std::uint64_t starts = blanks ? content & ~(content << 1) : 1 | (separators << 1);
  const std::uint64_t labelAt = detail::nthBit(starts, labelColumn),
                      valueAt = detail::nthBit(starts, valueColumn);
  if (labelAt == 0 || valueAt == 0) return false;
  detail::ItemSpan labelItem = detail::itemAt(labelAt, stops),
                   valueItem = detail::itemAt(valueAt, stops);
  // Blanks before a value are skipped, as the careful way skips them.
  if (!blanks)
    while (valueItem.start < valueItem.end && held[valueItem.start] == ' ') ++valueItem.start;
  std::size_t length = 0;
  double number = 0.0;
  if (!plainDecimalPrefix(held.substr(valueItem.start), length, number) ||
      length != valueItem.end - valueItem.start || number == 0.0)
    return false;
  // Between runs of blanks an item holds no blank to shape away.
  label = held.substr(labelItem.start, labelItem.end - labelItem.start);
  if (!blanks) label = shapeAsciiLabel(label, false);
  if (label.empty()) return false;
  value = toSingleWithinRange(number);  // a plain decimal of at most 19 digits
  valueText = held.substr(valueItem.start, length);
  source.takeHeld(lineFeed + 1);
  ++line;
  return true;
}

inline bool takePlainValueLastRecord(BufferedReader& source, std::string_view& label, Single& value,
                                     std::uint32_t& line, std::string_view& valueText) {
  if (peekDataByte(source) == BufferedReader::kEnd) return false;
  const std::string_view held = source.held();
  detail::ShortLine first;
  if (!detail::shortLine(held, kBlankRuns, first)) return false;
  const auto [lineFeed, end, inLine, separators] = first;
  const std::uint64_t content = ~separators & inLine;
  if (content == 0) return false;
  // The last item runs from after the last separator before its end; the
  // label ends where the run in front of it starts.
  const auto valueEnd = static_cast<unsigned>(64 - __builtin_clzll(content));
  const std::uint64_t before = separators & ((std::uint64_t{1} << valueEnd) - 1);
  if (before == 0) return false;  // one item: a label without a value
  const auto valueStart = static_cast<unsigned>(64 - __builtin_clzll(before));
  const std::uint64_t labelBytes = content & ((std::uint64_t{1} << valueStart) - 1);
  if (labelBytes == 0) return false;
  const auto labelStart = static_cast<unsigned>(__builtin_ctzll(labelBytes));
  const auto labelEnd = static_cast<unsigned>(64 - __builtin_clzll(labelBytes));
  std::size_t length = 0;
  double number = 0.0;
  if (!plainDecimalPrefix(held.substr(valueStart), length, number) ||
      length != valueEnd - valueStart || number == 0.0)
    return false;
  label = held.substr(labelStart, labelEnd - labelStart);
  value = toSingleWithinRange(number);  // a plain decimal of at most 19 digits
  valueText = held.substr(valueStart, length);
  source.takeHeld(lineFeed + 1);
  ++line;
  return true;
}

#endif  // ZUNTA_CAREFUL_ONLY

}  // namespace quick

}  // namespace zunta
