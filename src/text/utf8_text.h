#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zunta {

/// UTF-8 as the Unicode standard's table of well-formed sequences has it: no
/// overlong forms, no surrogates, nothing above U+10FFFF.

/// The length of the well-formed sequence that starts at `pos` of `text`
/// (1 to 4); 0 when the byte there starts none, also when the text ends
/// inside it. `pos` must be inside the text.
std::size_t utf8SequenceLength(std::string_view text, std::size_t pos);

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

/// The code point of a well-formed sequence.
char32_t decodeUtf8(std::string_view sequence);

/// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t code);

}  // namespace zunta
