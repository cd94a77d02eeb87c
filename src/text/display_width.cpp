#include "text/display_width.h"

#include <algorithm>
#include <iterator>

namespace zunta {

namespace {

struct WidthRange {
  char32_t first, last;
  int width;
};

#include "text/display_width_table.inc"

}  // namespace

int displayWidth(char32_t code) {
  if (code < 0x300) return code == 0xAD ? 0 : 1;  // the common case first
  const WidthRange* end = std::end(kWidthRanges);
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
