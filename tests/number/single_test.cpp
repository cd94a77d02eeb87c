#include "number/single.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "errors/run_error.h"
#include "test_support.h"

namespace zunta {
namespace {

using testing::errorNumberOf;

Single s(std::uint32_t bits) {
  return Single::fromBits(bits);
}

TEST(Single, ArithmeticRoundsToNearestEven) {
  const Single one(1);
  EXPECT_EQ((one + s(0x33800000)).bits(), 0x3F800000u);  // 1 + 2^-24: a tie, kept even
  EXPECT_EQ((one + s(0x33C00000)).bits(), 0x3F800001u);  // 1 + 3 * 2^-25
  EXPECT_EQ((Single(1) / Single(3)).bits(), 0x3EAAAAABu);
  EXPECT_EQ((Single(30000) / Single(63)).bits(), toSingle(30000.0 / 63.0).bits());
}

TEST(Single, ZerosArePositive) {
  EXPECT_EQ((Single(5) - Single(5)).bits(), 0u);
  EXPECT_EQ((Single(-5) * Single(0)).bits(), 0u);
  EXPECT_EQ((Single(0) / Single(-5)).bits(), 0u);
  EXPECT_EQ((-Single(0)).bits(), 0u);
  EXPECT_EQ(toSingle(-0.0).bits(), 0u);
  EXPECT_EQ(toSingle(-1e-40).bits(), 0u);
  EXPECT_EQ(floorValue(toSingle(-0.0)).bits(), 0u);
}

TEST(Single, UnderflowGivesZeroAndOverflowRaises) {
  Single tiny = toSingle(1e-30);
  EXPECT_EQ((tiny * tiny).bits(), 0u);
  EXPECT_EQ((s(0x00800000) / Single(2)).bits(), 0u);  // would be subnormal
  Single big = toSingle(3e38);
  EXPECT_EQ(errorNumberOf([&] { big* big; }), err::kOverflow);
  EXPECT_EQ(errorNumberOf([&] { big + big; }), err::kOverflow);
  EXPECT_EQ(errorNumberOf([] { toSingle(1e39); }), err::kOverflow);
  EXPECT_EQ(errorNumberOf([] { toSingle(3.4028235677973366e38); }),
            err::kOverflow);  // rounds to 2^128
  EXPECT_EQ(toSingle(3.4028234663852886e38).bits(), 0x7F7FFFFFu);
}

TEST(Single, BelowSmallestNormalRoundsAsIfUnbounded) {
  // Just under 2^-126 by a quarter unit: rounds up to 2^-126 with 24 bits.
  EXPECT_EQ(toSingle(0x1p-126 - 0x1p-152).bits(), 0x00800000u);
  // By three quarters of a unit: rounds to a value below 2^-126, so +0.
  EXPECT_EQ(toSingle(0x1p-126 - 0x1.8p-151).bits(), 0u);
  // By half a unit: a tie, and 2^-126 is the even neighbour; a hair more is +0.
  EXPECT_EQ(toSingle(0x1p-126 - 0x1p-151).bits(), 0x00800000u);
  EXPECT_EQ(toSingle(-(0x1p-126 - 0x1p-151)).bits(), 0x80800000u);
  EXPECT_EQ(toSingle(0x1p-126 - 0x1p-151 - 0x1p-178).bits(), 0u);
}

// Products and quotients against the double result rounded once by toSingle,
// which is exact for them: random patterns, and operands whose results land
// at both ends of the normal range.
TEST(Single, ProductsAndQuotientsAreTheDoubleResultRounded) {
  std::mt19937 random(13);
  std::uniform_int_distribution<std::uint32_t> fraction(0, 0x7FFFFF), exponent(1, 254), sign(0, 1);
  auto pattern = [&](std::uint32_t lowest, std::uint32_t highest) {
    std::uint32_t e = std::uniform_int_distribution<std::uint32_t>(lowest, highest)(random);
    return s(sign(random) << 31 | e << 23 | fraction(random));
  };
  auto outcome = [](auto&& compute) {
    try {
      return static_cast<std::int64_t>(compute().bits());
    } catch (const RunError& e) {
      return -static_cast<std::int64_t>(e.number());
    }
  };
  for (int i = 0; i < 200000; ++i) {
    // Every third pair lands near 2^-126 or 2^128.
    bool edge = i % 3 == 0;
    Single a = edge ? pattern(1, 10) : pattern(1, 254);
    Single b = edge ? (i % 2 ? pattern(100, 140) : pattern(240, 254)) : pattern(1, 254);
    if (edge && i % 2 == 0) a = pattern(1, 254);
    double x = a.toDouble(), y = b.toDouble();
    ASSERT_EQ(outcome([&] { return a * b; }), outcome([&] { return toSingle(x * y); }))
        << a.bits() << " * " << b.bits();
    ASSERT_EQ(outcome([&] { return a / b; }), outcome([&] { return toSingle(x / y); }))
        << a.bits() << " / " << b.bits();
  }
}

TEST(Single, DivisionByZeroRaisesElevenEvenForZeroByZero) {
  EXPECT_EQ(errorNumberOf([] { Single(1) / Single(0); }), err::kDivisionByZero);
  EXPECT_EQ(errorNumberOf([] { Single(0) / Single(0); }), err::kDivisionByZero);
}

TEST(Single, FarApartExponentsKeepTheLargerOperand) {
  // 2^25 - 1.5 * 2^-1: more than 24 apart, so 2^25 stays; plain rounding would step down.
  Single big = s(0x4C000000);    // 2^25
  Single small = s(0x3F400000);  // 0.75 = 1.5 * 2^-1, exponent 25 below
  EXPECT_EQ((big - small).bits(), 0x4C000000u);
  EXPECT_EQ((small - big).bits(), 0xCC000000u);
  // Exactly 24 apart rounds as usual: 2^24 + 1 is a tie and stays even.
  EXPECT_EQ((s(0x4B800000) + Single(1)).bits(), 0x4B800000u);
  EXPECT_EQ((s(0x4B800000) + s(0x3FC00000)).bits(), 0x4B800001u);  // 2^24 + 1.5
}

TEST(Single, RoundToIntegerTiesToEvenWithinSixteenBits) {
  struct Case {
    float in;
    int out;
  } cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2}, {3.5f, 4},           {-0.5f, 0},
               {-1.5f, -2}, {-2.5f, -2}, {2.7f, 3}, {-32768.5f, -32768}, {32767.0f, 32767}};
  for (const Case& c : cases) EXPECT_EQ(roundToInteger(toSingle(c.in)), c.out) << c.in;
  EXPECT_EQ(errorNumberOf([] { roundToInteger(toSingle(32767.5)); }), err::kOverflow);
  EXPECT_EQ(errorNumberOf([] { roundToInteger(toSingle(-32769)); }), err::kOverflow);
}

TEST(Single, FloorValue) {
  struct Case {
    float in;
    float out;
  } cases[] = {{2.7f, 2.0f},
               {0.3f, 0.0f},
               {-0.3f, -1.0f},
               {-2.5f, -3.0f},
               {-2.0f, -2.0f},
               {16777216.0f, 16777216.0f},
               {8388609.0f, 8388609.0f},
               {3e38f, 3e38f}};
  for (const Case& c : cases) EXPECT_EQ(floorValue(toSingle(c.in)).value(), c.out) << c.in;
}

TEST(Single, ComparisonsAreExact) {
  EXPECT_TRUE(toSingle(0.1) < toSingle(0.10000001));
  EXPECT_TRUE(Single(0) == toSingle(-0.0));
  EXPECT_TRUE(Single(-2) < Single(0));
  EXPECT_FALSE(Single(3) > Single(3));
}

}  // namespace
}  // namespace zunta
