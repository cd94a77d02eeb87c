#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zunta {

/// UTF-8 as the Unicode standard's table of well-formed sequences has it: no
/// overlong forms, no surrogates, nothing above U+10FFFF.

/// A character read from UTF-8: its code point and length, or length 0 when
/// the bytes at its place start no well-formed sequence (also when the text
/// ends inside it).
struct Utf8Char {
  char32_t code;
  std::size_t length;
};

/// The well-formed sequence at `pos` of `text`, read and checked in one go.
inline Utf8Char readUtf8(std::string_view text, std::size_t pos) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.data()) + pos;
  const std::size_t left = text.size() - pos;
  const unsigned char b0 = at[0];
  if (b0 < 0x80) return {b0, 1};
  auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
  // Three bytes first: the common case of CJK text.
  if ((b0 & 0xF0) == 0xE0) {
    if (left < 3 || !continuation(at[1]) || !continuation(at[2])) return {0, 0};
    char32_t code = static_cast<char32_t>((b0 & 0x0F) << 12 | (at[1] & 0x3F) << 6 | (at[2] & 0x3F));
    // No overlong forms, no surrogates.
    if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
    return {code, 3};
  }
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    if (left < 2 || !continuation(at[1])) return {0, 0};
    return {static_cast<char32_t>((b0 & 0x1F) << 6 | (at[1] & 0x3F)), 2};
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (left < 4 || !continuation(at[1]) || !continuation(at[2]) || !continuation(at[3]))
      return {0, 0};
    char32_t code = static_cast<char32_t>((b0 & 0x07) << 18 | (at[1] & 0x3F) << 12 |
                                          (at[2] & 0x3F) << 6 | (at[3] & 0x3F));
    // No overlong forms, nothing above U+10FFFF.
    if (code < 0x10000 || code > 0x10FFFF) return {0, 0};
    return {code, 4};
  }
  return {0, 0};
}

/// The length of the well-formed sequence that starts at `pos` of `text`
/// (1 to 4); 0 when the byte there starts none, also when the text ends
/// inside it. `pos` must be inside the text.
inline std::size_t utf8SequenceLength(std::string_view text, std::size_t pos) {
  return readUtf8(text, pos).length;
}

/// How the bytes from `pos` on stand when the text may go on after its end:
/// the length of the sequence they start (also one the end cuts, so far as
/// its bytes are right), or 0 when they start none.
std::size_t utf8PrefixLength(std::string_view text, std::size_t pos);

/// The length a lead byte announces: 1 for ASCII, 2 to 4 for a lead byte,
/// 0 for a byte that leads no sequence.
constexpr std::size_t utf8LengthOfLead(unsigned char b) {
  return b < 0x80 ? 1 : b < 0xC2 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 0;
}

/// True when the whole text is well-formed UTF-8.
bool isWellFormedUtf8(std::string_view text);

/// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t code);

}  // namespace zunta
