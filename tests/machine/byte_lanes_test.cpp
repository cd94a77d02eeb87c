#include "machine/byte_lanes.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "machine/ascii_units.h"
#include "machine/digit_words.h"

namespace zunta::machine {
namespace {

// Every byte value in every lane, against a test of one byte at a time. Each
// build checks its own form: SSE2 here, the plain loops in the portable build.
TEST(ByteLanes, MasksMarkWhatTheByteTestsMark) {
  std::array<char, 16> bytes{};
  for (unsigned value = 0; value < 256; ++value) {
    for (unsigned lane = 0; lane < 16; ++lane) {
      // The other lanes hold a neighbour, so a mask that spills shows.
      for (unsigned i = 0; i < 16; ++i)
        bytes[i] = static_cast<char>(i == lane ? value : (value + 1 + i) & 0xFF);
      const Lanes16 lanes = load16(bytes.data());
      std::uint32_t equal = 0, below = 0, digit = 0, high = 0, range = 0, top = 0;
      for (unsigned i = 0; i < 16; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 'A') equal |= 1u << i;
        if (b < ' ' || b >= 0x80) below |= 1u << i;
        if (b >= '0' && b <= '9') digit |= 1u << i;
        if (b >= 0x80) high |= 1u << i;
        if (b >= 0x81 && b <= 0xBF) range |= 1u << i;
        if (b >= 0xF0) top |= 1u << i;
      }
      ASSERT_EQ(bits(equalTo(lanes, 'A')), equal) << value << " in lane " << lane;
      ASSERT_EQ(bits(belowSigned(lanes, ' ')), below) << value << " in lane " << lane;
      ASSERT_EQ(bits(digits(lanes)), digit) << value << " in lane " << lane;
      ASSERT_EQ(highBits(lanes), high) << value << " in lane " << lane;
      ASSERT_EQ(bits(inRange(lanes, 0x81, 0xBF)), range) << value << " in lane " << lane;
      ASSERT_EQ(bits(inRange(lanes, 0xF0, 0xFF)), top) << value << " in lane " << lane;
      ASSERT_EQ(nonDigitBits16(bytes.data()), ~digit) << value << " in lane " << lane;
      ASSERT_EQ(bits(equalTo(lanes, 'A') | digits(lanes)), equal | digit);
      ASSERT_EQ(bits(without(digits(lanes), equalTo(lanes, '5'))),
                digit & ~bits(equalTo(lanes, '5')));
    }
  }
}

TEST(ByteLanes, BitCountCountsEveryBit) {
  std::uint64_t word = 0x9E3779B97F4A7C15u;
  for (std::uint64_t edge : {std::uint64_t{0}, ~std::uint64_t{0}, std::uint64_t{1} << 63,
                             std::uint64_t{0x8040201008040201u}})
    EXPECT_EQ(bitCount(edge), static_cast<unsigned>(std::popcount(edge))) << edge;
  for (int i = 0; i < 1000; ++i) {
    word = word * 6364136223846793005u + 1442695040888963407u;
    ASSERT_EQ(bitCount(word), static_cast<unsigned>(std::popcount(word))) << word;
  }
}

TEST(ByteLanes, AsciiUnitsNarrowOnlyWhenAllAreAscii) {
  // Little-endian "ABCDEFGH", then the same with one unit beyond ASCII in
  // each place, in both byte orders.
  for (bool bigEndian : {false, true}) {
    for (int spoilt = -1; spoilt < 8; ++spoilt) {
      for (char beyond : {'\x80', '\x01'}) {  // a low byte, or a high byte, not ASCII
        char units[16];
        for (int i = 0; i < 8; ++i) {
          char low = static_cast<char>('A' + i), highByte = 0;
          if (i == spoilt) (beyond == '\x80' ? low : highByte) = beyond;
          units[2 * i + (bigEndian ? 1 : 0)] = low;
          units[2 * i + (bigEndian ? 0 : 1)] = highByte;
        }
        char out[8] = {};
        const bool ascii = spoilt < 0;
        EXPECT_EQ(narrowEightAsciiUnits(units, bigEndian, out), ascii) << spoilt;
        if (ascii) {
          EXPECT_EQ(std::memcmp(out, "ABCDEFGH", 8), 0);
        }
        EXPECT_EQ(narrowFourAsciiUnits(units + 8, bigEndian, out), spoilt < 4);
        if (spoilt < 4) {
          EXPECT_EQ(std::memcmp(out, "EFGH", 4), 0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace zunta::machine
