// Writes the CP932 tables the program converts with, from the C library's
// own CP932 converter (iconv) in both directions, so that a static binary,
// which cannot load iconv's converters, converts as iconv does.
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// What `cd` makes of `in`; empty when it fails.
std::string convert(iconv_t cd, const std::string& in) {
  // A call with null buffers puts the shared descriptor back in its initial state, so an input
  // that failed or stopped midway leaves nothing behind for the next one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string source = in;
  // Sixteen bytes are ample, as callers pass one or two CP932 bytes or a single code point.
  std::string out(16, '\0');
  char* inp = source.data();
  char* outp = out.data();
  std::size_t inLeft = source.size(), outLeft = out.size();
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
    return {};
  out.resize(out.size() - outLeft);
  return out;
}

// Handles code points up to 0xFFFF only, having no four-byte form. For example, 0x3042 gives E3 81
// 82.
std::string utf8Of(std::uint32_t code) {
  std::string s;
  if (code < 0x80) {
    s += static_cast<char>(code);
  } else if (code < 0x800) {
    s += static_cast<char>(0xC0 | (code >> 6));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (code >> 12));
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_cp932_table OUTPUT\n");
    return 2;
  }
  // Naming the byte order keeps iconv from writing a byte order mark, so one character comes out
  // as exactly four bytes.
  iconv_t toUnicode = iconv_open("UTF-32LE", "CP932");
  iconv_t fromUnicode = iconv_open("CP932", "UTF-8");
  if (toUnicode == reinterpret_cast<iconv_t>(-1) || fromUnicode == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "gen_cp932_table: the C library has no CP932 converter\n");
    return 1;
  }
  std::ofstream out(argv[1]);
  out << "// Made by tools/gen_cp932_table.cpp from the C library's CP932 converter.\n";
  out << "// The code point of each two-byte character, lead 0x81 to 0xFC, trail 0x40\n";
  out << "// to 0xFC; 0 for none.\n";
  out << "inline constexpr std::uint16_t kCp932ToUnicode[124][189] = {\n";
  // The bounds must match the declared size: 0xFC - 0x81 + 1 = 124 rows and 0xFC - 0x40 + 1 = 189
  // columns.
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    out << "    {";
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      std::string bytes = {static_cast<char>(lead), static_cast<char>(trail)};
      std::string code = convert(toUnicode, bytes);
      std::uint32_t c = 0;
      // A pair that iconv reads as two single-byte characters yields eight bytes and so stays 0.
      if (code.size() == 4) std::memcpy(&c, code.data(), 4);  // one code point, little-endian
      if (c > 0xFFFF) c = 0;
      out << c << (trail < 0xFC ? "," : "");
    }
    out << "},\n";
  }
  out << "};\n\n";
  out << "// The CP932 bytes of each code point the converter takes, by code point:\n";
  out << "// one byte below 0x100, else two.\n";
  // The output doesn't define Cp932Pair, so whatever includes it must declare that type first.
  out << "inline constexpr Cp932Pair kUnicodeToCp932[] = {\n";
  std::size_t count = 0;
  // Going upwards leaves the entries sorted by code point, without duplicates.
  for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
    // Surrogates have no valid UTF-8 form.
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    std::string bytes = convert(fromUnicode, utf8Of(code));
    // Code point 0 is kept, since its result is one zero byte and not an empty string.
    if (bytes.empty() || bytes.size() > 2) continue;
    unsigned value = static_cast<unsigned char>(bytes[0]);
    // The lead byte goes high: 82 A0 becomes 0x82A0, written as 33440.
    if (bytes.size() == 2) value = value << 8 | static_cast<unsigned char>(bytes[1]);
    out << "    {" << code << ", " << value << "},\n";
    ++count;
  }
  out << "};\n";
  iconv_close(toUnicode);
  iconv_close(fromUnicode);
  return count > 0 ? 0 : 1;
}
