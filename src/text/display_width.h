#pragma once

#include <array>
#include <cstdint>

namespace zunta {

namespace detail {
// The basic plane, where nearly all text lies, looked up directly: two bits
// a code point, 0 for one column (most), 1 for none, 2 for two.
extern const std::array<std::uint8_t, 0x10000 / 4> kPlaneZeroWidths;
int displayWidthBeyondPlaneZero(char32_t code);
}  // namespace detail

/// The columns a code point takes on the screen, from one fixed table of a
/// stated Unicode version (never the locale): 0 for combining marks (Mn, Me),
/// format characters (Cf) and U+200B, 2 for East Asian Width W or F, 1 for all
/// others.
inline int displayWidth(char32_t code) {
  if (code >= 0x10000) return detail::displayWidthBeyondPlaneZero(code);
  int bits = detail::kPlaneZeroWidths[code >> 2] >> (code & 3) * 2 & 3;
  // 0 stands for 1 column, 1 for none, 2 (and 3, unused) for two: read off
  // 0b10'10'00'01.
  return 0xA1 >> (2 * bits) & 3;
}

/// The Unicode version of the table, for the manual and the tests.
int displayWidthUnicodeMajor();

}  // namespace zunta
