#pragma once

#include <cstddef>
#include <string_view>

#include "text/sjis_text.h"
#include "text/text_mode.h"

namespace zunta {

/// A character as the number scan and the label shaping see it.
struct FoldedChar {
  /// The one-byte character it counts as (a byte value), or kNoFold for a
  /// two-byte character without a one-byte form.
  int ch;
  /// Its length in bytes (1 or 2).
  std::size_t length;
};

inline constexpr int kNoFold = -1;

/// The one-byte form of the two-byte character lead, trail: the full-width
/// forms of 0x20-0x7E and the full-width katakana and punctuation of
/// 0xA1-0xDF; kNoFold for any other pair.
int foldFullWidth(unsigned char lead, unsigned char trail);

/// The one-byte form of a code point: that of the Shift-JIS character that
/// CP932 maps to it; kNoFold for any other.
int foldFullWidthCode(char32_t code);

/// The character at `pos` of `text`, folded; a single byte stands for itself.
inline FoldedChar foldedCharAt(std::string_view text, std::size_t pos) {
  auto first = static_cast<unsigned char>(text[pos]);
  if (!isLeadByte(first) || pos + 1 >= text.size()) return {first, 1};
  return {foldFullWidth(first, static_cast<unsigned char>(text[pos + 1])), 2};
}

/// The same in a text mode: in UTF-8 a character is a well-formed sequence,
/// and a byte of no sequence stands for itself.
inline FoldedChar foldedCharAt(TextMode mode, std::string_view text, std::size_t pos) {
  if (mode == TextMode::kShiftJis) return foldedCharAt(text, pos);
  auto first = static_cast<unsigned char>(text[pos]);
  if (first < 0x80) return {first, 1};
  std::size_t length = utf8SequenceLength(text, pos);
  if (length == 0) return {first, 1};
  return {foldFullWidthCode(decodeUtf8(text.substr(pos, length))), length};
}

}  // namespace zunta
