#include "text/utf16_text.h"

#include <gtest/gtest.h>

#include <string>

#include "text/utf8_text.h"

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

// The slow, plain reading: unit by unit, a pair joined, a lone surrogate or
// an odd last byte U+FFFD.
std::string referenceDecoded(const std::string& bytes, bool bigEndian) {
  auto unitAt = [&](std::size_t i) {
    auto first = static_cast<unsigned char>(bytes[i]);
    auto second = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
  };
  std::string out;
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t unit = unitAt(i);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      char32_t low = unitAt(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    appendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
  }
  if (i < bytes.size()) appendUtf8(out, 0xFFFD);
  return out;
}

// Runs of ASCII long enough for the many-units-at-a-time way, on either side
// of what ends it: a pair, a lone surrogate of either kind, a two- and a
// three-byte unit, and an odd last byte; in every piece size.
TEST(Utf16Decoder, LongAsciiRunsNextToEveryOtherUnitAsTheSlowReading) {
  const std::string middles[] = {
      std::string("\x3D\xD8\x00\xDE", 4),  // a pair
      std::string("\x3D\xD8", 2),          // a high one alone
      std::string("\x00\xDE", 2),          // a low one alone
      std::string("\xE9\x00", 2),          // é
      std::string("\x71\x67", 2),          // 東
      std::string("\x0A\x00", 2),          // LF, an ASCII unit
  };
  for (const std::string& middle : middles) {
    for (std::size_t before = 0; before <= 20; ++before) {
      for (std::size_t after : {0u, 1u, 7u, 8u, 9u, 16u, 17u}) {
        for (bool oddEnd : {false, true}) {
          std::string little;
          for (std::size_t k = 0; k < before; ++k)
            little += {static_cast<char>('a' + k % 26), '\0'};
          little += middle;
          for (std::size_t k = 0; k < after; ++k) little += {static_cast<char>('A' + k % 26), '\0'};
          if (oddEnd) little += 'z';
          std::string big;
          for (std::size_t k = 0; k + 1 < little.size(); k += 2) big += {little[k + 1], little[k]};
          if (little.size() % 2) big += little.back();
          SCOPED_TRACE(std::to_string(before) + " before, " + std::to_string(after) + " after");
          for (std::size_t piece : {1u, 5u, 16u, 4096u}) {
            ASSERT_EQ(decoded(little, false, piece), referenceDecoded(little, false)) << piece;
            ASSERT_EQ(decoded(big, true, piece), referenceDecoded(big, true)) << piece;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zunta
