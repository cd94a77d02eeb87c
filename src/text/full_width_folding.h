#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/display_width.h"
#include "text/sjis_text.h"
#include "text/text_mode.h"

namespace zunta {

/// A character as the number scan and the label shaping see it.
struct FoldedChar {
  /// The one-byte character it counts as (a byte value), or kNoFold for a
  /// two-byte character without a one-byte form.
  int ch;
  /// Its length in bytes (1 or 2; in UTF-8 up to 4).
  std::size_t length;
  /// Its columns.
  int width;
};

inline constexpr int kNoFold = -1;

/// The one-byte form of the two-byte character lead, trail: the full-width
/// forms of 0x20-0x7E and the full-width katakana and punctuation of
/// 0xA1-0xDF; kNoFold for any other pair.
int foldFullWidth(unsigned char lead, unsigned char trail);

namespace detail {
// The folding of the three rows of 256 code points that hold every folded
// form: the punctuation (U+20xx), the kana (U+30xx), the full-width forms (U+FFxx).
extern const std::array<std::int16_t, 3 * 256> kFoldRows;
}  // namespace detail

/// The one-byte form of a code point: that of the Shift-JIS character that
/// CP932 maps to it; kNoFold for any other.
inline int foldFullWidthCode(char32_t code) {
  char32_t row = code >> 8;
  std::size_t index = row == 0x20 ? 0 : row == 0x30 ? 1 : row == 0xFF ? 2 : 3;
  return index == 3 ? kNoFold : detail::kFoldRows[index * 256 + (code & 0xFF)];
}

/// The character at `pos` of `text`, folded; a single byte stands for itself.
inline FoldedChar foldedCharAt(std::string_view text, std::size_t pos) {
  auto first = static_cast<unsigned char>(text[pos]);
  if (!isLeadByte(first) || pos + 1 >= text.size()) return {first, 1, 1};
  return {foldFullWidth(first, static_cast<unsigned char>(text[pos + 1])), 2, 2};
}

/// The same in a text mode: in UTF-8 a character is a well-formed sequence,
/// and a byte of no sequence stands for itself.
inline FoldedChar foldedCharAt(TextMode mode, std::string_view text, std::size_t pos) {
  if (mode == TextMode::kShiftJis) return foldedCharAt(text, pos);
  Utf8Char c = readUtf8(text, pos);
  if (c.length <= 1) return {static_cast<unsigned char>(text[pos]), 1, 1};
  return {foldFullWidthCode(c.code), c.length, displayWidth(c.code)};
}

}  // namespace zunta
