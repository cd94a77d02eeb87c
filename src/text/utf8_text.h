#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zunta {

/// UTF-8 as the Unicode standard's table of well-formed sequences has it: no
/// overlong forms, no surrogates, nothing above U+10FFFF.

/// The length a lead byte announces: 1 for ASCII, 2 to 4 for a lead byte,
/// 0 for a byte that leads no sequence.
constexpr std::size_t utf8LengthOfLead(unsigned char b) {
  return b < 0x80 ? 1 : b < 0xC2 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 0;
}

/// How many bytes of the sequence of `length` that starts at `pos` are right
/// (1 up to `length`, fewer where the text ends): the second byte's range
/// depends on the lead byte, which rules out overlong forms, surrogates and
/// code points above U+10FFFF; the bytes after it are 0x80-0xBF.
inline std::size_t utf8RightBytes(std::string_view text, std::size_t pos, std::size_t length) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.data()) + pos;
  const std::size_t left = text.size() - pos;
  const unsigned char lead = at[0];
  const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (length < 2 || left < 2 || at[1] < low || at[1] > high) return 1;
  std::size_t right = 2;
  while (right < length && right < left && (at[right] & 0xC0) == 0x80) ++right;
  return right;
}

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
  const unsigned char b0 = at[0];
  if (b0 < 0x80) return {b0, 1};
  // The common three bytes (most of the basic plane, CJK among it) whose
  // lead byte allows any two continuation bytes: E1 to EC, EE and EF.
  if (b0 >= 0xE1 && b0 != 0xED && b0 <= 0xEF && text.size() - pos >= 3 && (at[1] & 0xC0) == 0x80 &&
      (at[2] & 0xC0) == 0x80)
    return {static_cast<char32_t>((b0 & 0x0F) << 12 | (at[1] & 0x3F) << 6 | (at[2] & 0x3F)), 3};
  const std::size_t length = utf8LengthOfLead(b0);
  if (length == 0 || utf8RightBytes(text, pos, length) != length) return {0, 0};
  char32_t code = b0 & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) code = code << 6 | (at[i] & 0x3F);
  return {code, length};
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

/// True when the whole text is well-formed UTF-8.
bool isWellFormedUtf8(std::string_view text);

/// True when it is well-formed UTF-8 that a terminal shows as it is: no C0
/// control, DEL, or character isUnsafeOnATerminal names.
bool isPrintableUtf8(std::string_view text);

/// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t code);
/// Writes it at `p` (room for 4 bytes); returns the end.
char* putUtf8(char* p, char32_t code);

/// True for the characters that no terminal gets as they are: the C1
/// controls, the bidirectional format characters (which reorder what a line
/// shows) and the line and paragraph separators.
constexpr bool isUnsafeOnATerminal(char32_t code) {
  return (code >= 0x80 && code < 0xA0) || code == 0x061C || code == 0x200E || code == 0x200F ||
         (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
         code == 0x2028 || code == 0x2029;
}

}  // namespace zunta
