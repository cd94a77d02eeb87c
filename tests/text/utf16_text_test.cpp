/*
 * Checks that UTF-16 in either byte order becomes the same UTF-8 however the input is cut, with
 * U+FFFD for lone surrogates and an odd last byte.
 */
#include "text/utf16_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zunta {
namespace {

// Feeds the bytes in steps of `piece`, which must not be 0 or the loop would never advance.
// finish() comes last, since only then is a waiting high surrogate or half unit known to be
// incomplete.
std::string decoded(const std::string& bytes, bool bigEndian, std::size_t piece) {
  Utf16Decoder decoder(bigEndian);
  std::string out;
  for (std::size_t at = 0; at < bytes.size(); at += piece)
    decoder.decode(std::string_view(bytes).substr(at, piece), out);
  decoder.finish(out);
  return out;
}

TEST(Utf16Decoder, UnitsPairsAndWhatIsLeftOver) {
  struct Case {
    std::string bytes;  // little-endian
    std::string utf8;
  } cases[] = {
      {std::string("a\0,\0"
                   "1\0\n\0",
                   8),
       "a,1\n"},
      {"\x71\x67\xAC\x4E", "東京"},                              // 東京
      {std::string("\x3D\xD8\x00\xDE", 4), "\xF0\x9F\x98\x80"},  // 😀, a pair
      {std::string("\x3D\xD8"
                   "a\0",
                   4),
       "\xEF\xBF\xBD"
       "a"},  // a high one alone
      {std::string("\x00\xDE"
                   "a\0",
                   4),
       "\xEF\xBF\xBD"
       "a"},                                      // a low one alone
      {"\x3D\xD8", "\xEF\xBF\xBD"},               // a high one at the end
      {std::string("a\0b", 3), "a\xEF\xBF\xBD"},  // an odd last byte
      {"\x1A\x4E", "\xE4\xB8\x9A"},               // 业, no end of file
  };
  for (const Case& c : cases) {
    std::string big;
    // Swaps the bytes of each unit; an odd last byte has no partner and is added as it is.
    for (std::size_t i = 0; i + 1 < c.bytes.size(); i += 2) big += {c.bytes[i + 1], c.bytes[i]};
    if (c.bytes.size() % 2) big += c.bytes.back();
    // Pieces of 1 and 3 bytes cut units in half, and 2 parts the surrogate pairs.
    for (std::size_t piece : {1u, 2u, 3u, 64u}) {
      EXPECT_EQ(decoded(c.bytes, false, piece), c.utf8) << piece;
      EXPECT_EQ(decoded(big, true, piece), c.utf8) << piece;
    }
  }
}

}  // namespace
}  // namespace zunta
