/*
 * Answers column widths from sorted ranges: the first 0x10000 code points are packed into a table
 * at compile time, higher ones are found by binary search, and a code in no range is one column
 * wide.
 */
#include "text/display_width.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace zunta {

namespace {

struct WidthRange {
  char32_t first, last;
  int width;
};

#include "text/display_width_table.inc"

constexpr auto planeZeroWidths() {
  std::array<std::uint8_t, 0x10000 / 4> table{};
  for (const WidthRange& range : kWidthRanges) {
    // Four codes share a byte: 0x3042 with width 2 sets 0x20 in byte 0xC10.
    for (char32_t code = range.first; code <= range.last && code < 0x10000; ++code)
      table[code >> 2] |= static_cast<std::uint8_t>((range.width == 0 ? 1 : 2) << (code & 3) * 2);
  }
  return table;
}

}  // namespace

constinit const std::array<std::uint8_t, 0x10000 / 4> detail::kPlaneZeroWidths = planeZeroWidths();

int detail::displayWidthBeyondPlaneZero(char32_t code) {
  const WidthRange* end = std::end(kWidthRanges);
  // Finds the first range starting past the code; the one before it is the only candidate.
  const WidthRange* at =
      std::upper_bound(std::begin(kWidthRanges), end, code,
                       [](char32_t c, const WidthRange& range) { return c < range.first; });
  if (at == std::begin(kWidthRanges)) return 1;
  --at;
  return code <= at->last ? at->width : 1;
}

int displayWidthUnicodeMajor() {
  return static_cast<int>(kUnicodeVersionMajor);
}

}  // namespace zunta
