#include "text/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "text/utf8_text.h"

namespace zunta {
namespace {

// The C library's converter, the slow and obviously right reference.
std::string iconvOf(const char* to, const char* from, const std::string& in, bool& ok) {
  iconv_t cd = iconv_open(to, from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string source = in, out(64, '\0');
  char* inp = source.data();
  char* outp = out.data();
  std::size_t inLeft = source.size(), outLeft = out.size();
  ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// Every two-byte code the table holds is what iconv makes of it.
TEST(CodePage, EveryTwoByteCodeAsIconvHasIt) {
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string bytes = {static_cast<char>(lead), static_cast<char>(trail)};
      bool ok = false;
      const std::string code = iconvOf("UTF-32LE", "CP932", bytes, ok);
      std::uint32_t expected = 0;
      if (ok && code.size() == 4) std::memcpy(&expected, code.data(), 4);
      ASSERT_EQ(cp932CodePoint(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)),
                expected)
          << std::hex << lead << " " << trail;
    }
  }
}

// Every character a title can hold converts as iconv converts it, and one
// that CP932 lacks fails the text.
TEST(CodePage, EveryCharacterOfATitleAsIconvHasIt) {
  for (char32_t code = 0x20; code <= 0xFFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    std::string utf8;
    appendUtf8(utf8, code);
    bool ok = false;
    const std::string expected = iconvOf("CP932", "UTF-8", utf8, ok);
    std::optional<std::string> got = cp932FromUtf8(utf8);
    ASSERT_EQ(got.has_value(), ok) << std::hex << static_cast<unsigned>(code);
    if (ok) {
      ASSERT_EQ(*got, expected) << std::hex << static_cast<unsigned>(code);
    }
  }
  EXPECT_EQ(cp932FromUtf8("売上 2026"), std::optional<std::string>("\x94\x84\x8F\xE3 2026"));
  EXPECT_FALSE(cp932FromUtf8("a\xF0\x9F\x8D\xA3"));  // beyond the BMP: none in CP932
}

}  // namespace
}  // namespace zunta
