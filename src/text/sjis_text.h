#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zunta {

/// The one place that knows how text is cut into characters and how wide they
/// are: Shift-JIS, where a lead byte and the byte after it form one character
/// of two columns and every other byte is a character of one column.

/// True for the first byte of a two-byte character (0x81-0x9F, 0xE0-0xFC).
constexpr bool isLeadByte(std::uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

/// The length in bytes of the character at `pos` of `text`: 2 for a lead byte
/// with a byte after it, else 1. `pos` must be inside the text.
constexpr std::size_t charLength(std::string_view text, std::size_t pos) {
  return isLeadByte(static_cast<std::uint8_t>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

/// The columns a text takes: one per byte.
constexpr std::size_t textWidth(std::string_view text) {
  return text.size();
}

}  // namespace zunta
