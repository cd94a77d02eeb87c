#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "machine/digit_words.h"
#include "text/text_mode.h"

namespace zunta {

/// The bytes of a text that its number took: from the first character taken
/// (a sign, a digit, a point, the "&") to the last, blanks between them
/// included, with the type suffix "%" or "&" that decides its type; not the
/// blanks before it, nor anything else after it. Empty where nothing was
/// taken.
struct NumberBytes {
  std::size_t begin = 0;
  std::size_t end = 0;

  explicit operator bool() const { return end > begin; }
  std::string_view of(std::string_view text) const { return text.substr(begin, end - begin); }
};

/// The value of numeric text, seen through the full-width folding: the decimal
/// form (sign, digits with one point, E or D exponent; blanks, TAB, LF and CR
/// ignored inside) or the radix forms &H, &O, &, &J and &K, with the type
/// suffixes # ! % &. Text that is not a number gives 0 or the value of its
/// numeric beginning. Raises RunError 2 (bad &J/&K), 6 (beyond double range)
/// and 13 (a % or & suffix that does not fit).
/// `mantissaDigits`, when given, is set to whether the text holds a digit of
/// a mantissa (a value without one is 0 by the rules above). Without
/// `percentSuffix` a "%" is no type suffix: it never raises 13 (--units
/// reads it as a percent sign). `taken`, when given, is set to the bytes
/// the number took.
double numberFromText(std::string_view text, TextMode mode, bool* mantissaDigits = nullptr,
                      bool percentSuffix = true, NumberBytes* taken = nullptr);

/// True when the value rules read the whole text as a number: a mantissa
/// digit and nothing after the number (a type suffix is text here, and so
/// is a comma), without any of the errors above. Blanks and TABs are
/// skipped as the rules skip them.
bool readsAsWholeNumber(std::string_view text, TextMode mode);

namespace detail {

inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Masks of a word's first 0 to 7 bytes.
inline constexpr std::uint64_t kFirstBytes[] = {
    0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF};

inline constexpr std::uint64_t kPowersOfTenBelow8[] = {1,     10,     100,     1000,
                                                       10000, 100000, 1000000, 10000000};

// The bytes the word-wise way reads from the text's start: a sign, a word of
// digits, a point and a word of digits.
inline constexpr std::size_t kShortDecimalSpan = 18;

// The value of the word's first `count` digits, `count` from 1 to 8.
inline std::uint64_t digitsValue(std::uint64_t word, unsigned count) {
  // Shifted to the top: the bytes before them stand for leading zeros.
  std::uint64_t v = (word & 0x0F0F0F0F0F0F0F0Fu) << (8 * (8 - count));
  v = (v * 2561) >> 8;                                         // pairs of digits
  v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;             // fours
  return ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;  // all eight
}

// The common plain decimal: at most seven digits before the point and seven
// after it. False when it is longer (nothing is decided then). The digits
// are found sixteen bytes at a time where the machine can, and their value
// is taken a word at a time.
inline bool shortPlainDecimal(const char* p, std::size_t& length, double& value) {
  const char* const begin = p;
  const bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  // A bit for each byte that is no digit, from the first, sixteen at a time.
  const std::uint32_t notDigits = machine::nonDigitBits16(p);
  const auto count = static_cast<unsigned>(__builtin_ctz(notDigits));
  if (count >= 8) return false;
  const bool point = p[count] == '.';
  const unsigned fractionDigits =
      point ? static_cast<unsigned>(__builtin_ctz(notDigits >> (count + 1))) : 0;
  if (fractionDigits >= 8) return false;
  const std::uint64_t word = machine::wordAt(p);
  const unsigned all = count + fractionDigits;
  std::uint64_t whole = 0;
  if (all > 8) {
    whole = digitsValue(word, count) * kPowersOfTenBelow8[fractionDigits] +
            digitsValue(machine::wordAt(p + count + 1), fractionDigits);
  } else if (all != 0) {
    // The point taken out: the digits before it, then those after it, in one word.
    const std::uint64_t before = kFirstBytes[count];
    whole = digitsValue((word & before) | (machine::wordAt(p + 1) & ~before), all);
  }
  length = static_cast<std::size_t>(p - begin) + all + (point ? 1 : 0);
  // Fourteen digits at most: the rule of plainDecimalPrefix holds.
  value = static_cast<double>(static_cast<std::int64_t>(whole)) / kExactPowersOfTen[fractionDigits];
  if (negative && whole != 0) value = -value;
  return true;
}

bool plainDecimalPrefixByBytes(std::string_view text, std::size_t& length, double& value);

}  // namespace detail

/// The one quick reader of a plain decimal, such as "-12.5" at the start of
/// `text`: sets `length` to the bytes of the sign, digits and point there,
/// and `value` to what numberFromText gives for those bytes alone. False
/// when that run is too long for the quick way.
///
/// When it is exact, the one rule both of its ways keep: the digits, point
/// left out, are a whole number w of at most 2^53 and the digits after the
/// point f are at most 22, so w and 10^f are exact as doubles and w / 10^f is
/// one correctly rounded division. The word-wise way reads at most fourteen
/// digits (below 2^53); the byte-wise way at most nineteen bytes, and checks w.
inline bool plainDecimalPrefix(std::string_view text, std::size_t& length, double& value) {
  if (text.size() >= detail::kShortDecimalSpan &&
      detail::shortPlainDecimal(text.data(), length, value))
    return true;
  return detail::plainDecimalPrefixByBytes(text, length, value);
}

}  // namespace zunta
