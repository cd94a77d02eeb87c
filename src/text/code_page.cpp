/*
 * Converts between CP932 and Unicode by table lookup: directly by byte pair one way, by binary
 * search the other.
 */
#include "text/code_page.h"

#include <algorithm>
#include <cstdint>

#include "text/utf8_text.h"

namespace zunta {

namespace {

struct Cp932Pair {
  std::uint16_t code;
  std::uint16_t cp932;
};

#include "cp932_table.inc"

}  // namespace

char32_t cp932CodePoint(unsigned char lead, unsigned char trail) {
  // These bounds keep the indices inside the table: 0x86, 0xA5 reads row 0x05, column 0x65.
  if (lead < 0x81 || lead > 0xFC || trail < 0x40 || trail > 0xFC) return 0;
  return kCp932ToUnicode[lead - 0x81][trail - 0x40];
}

std::optional<std::string> cp932FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Char c = readUtf8(utf8, pos);
    if (c.length == 0 || c.code > 0xFFFF) return std::nullopt;
    // The binary search relies on the table being sorted by code, ascending.
    const auto* found =
        std::lower_bound(std::begin(kUnicodeToCp932), std::end(kUnicodeToCp932), c.code,
                         [](const Cp932Pair& pair, char32_t code) { return pair.code < code; });
    if (found == std::end(kUnicodeToCp932) || found->code != c.code) return std::nullopt;
    // Values above 0xFF are two-byte characters, written lead byte first.
    if (found->cp932 > 0xFF) out += static_cast<char>(found->cp932 >> 8);
    out += static_cast<char>(found->cp932 & 0xFF);
    pos += c.length;
  }
  return out;
}

}  // namespace zunta
