/*
 * Checks the text a single is printed as, against fixed examples and against a slow reference. The
 * reference expands the single into its exact decimal digits with string arithmetic, rounds to 16
 * and then to 7 digits, and lays the result out. Random and boundary bit patterns go through one
 * helper that compares the text, its predicted length and the text formatted from digits worked
 * out beforehand.
 */
#include "number/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace zunta {
namespace {

// Inputs are given as bits so that no decimal conversion can blur which single is meant.
Single bitsOf(std::uint32_t bits) {
  return Single::fromBits(bits);
}

struct TextCase {
  std::uint32_t bits;
  const char* text;
};

void expectTexts(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    EXPECT_EQ(numberText(bitsOf(c.bits)), c.text) << std::hex << "bits 0x" << c.bits;
  }
}

// A blank stands where a minus would, and no zero is written before the point. What decides
// between the forms is the number of places needed: .0123456 takes seven places and stays fixed,
// while one more digit makes eight and gives 1.234567E-02.
TEST(NumberText, WorkedExamples) {
  expectTexts({
      {0x00000000, " 0"},
      {0x80000000, " 0"},
      {0x3F800000, " 1"},
      {0xBF800000, "-1"},
      {0x3F000000, " .5"},
      {0xBF000000, "-.5"},
      {0x3FC00000, " 1.5"},
      {0x42C80000, " 100"},
      {0x42F6E979, " 123.456"},
      {0x41C570A4, " 24.68"},
      {0x3DCCCCCD, " .1"},
      {0x3EAAAAAB, " .3333333"},
      {0x3F2AAAAB, " .6666667"},
      {0x4996B438, " 1234567"},
      {0x4B18967F, " 9999999"},
      {0x4B189680, " 1E+07"},
      {0x4B3C614E, " 1.234568E+07"},
      {0x4B800000, " 1.677722E+07"},
      {0x49800004, " 1048577"},
      {0x3FFFFFFF, " 2"},
      {0x47C34FFF, " 99999.99"},
      {0x3A83126F, " .001"},
      {0x38D1B717, " .0001"},
      {0x33D6BF95, " .0000001"},
      {0x322BCC77, " 1E-08"},
      {0x324E288F, " 1.2E-08"},
      {0x3C4A4533, " .0123456"},
      {0x3C4A457E, " 1.234567E-02"},
      {0x3DCCCCCB, " 9.999999E-02"},
      {0xB900F990, "-.000123"},
      {0x60AD78EC, " 1E+20"},
      {0xE0AD78EC, "-1E+20"},
      {0x7F7FFFFF, " 3.402823E+38"},
      {0x00800000, " 1.175494E-38"},
  });
}

// Rounding may run through a row of nines: the single just below 65536 becomes 65536.00 at seven
// digits, and its trailing zeros are dropped.
TEST(NumberText, Carries) {
  expectTexts({
      {0x477FFFFF, " 65536"},    // largest single below 65536
      {0xC9800004, "-1048577"},  // halves go away from zero
      {0x3E800000, " .25"},
      {0x41480000, " 12.5"},
      {0x3EF3B646, " .476"},
      {0x3FD53F7D, " 1.666"},
      {0xBE4CCCCD, "-.2"},
  });
}

TEST(NumberText, FixedExponentBoundary) {
  expectTexts({
      {0x4B18967F, " 9999999"},  // largest whole number in fixed form
      {0x4B189680, " 1E+07"},
      {0x4B189681, " 1E+07"},  // 10000001 rounds to seven digits
      {0x4B189685, " 1.000001E+07"},
      {0x3F7FFFFF, " .9999999"},  // just below one keeps its eighth digit 4
      {0x358637BD, " .000001"},
  });
}

// Whole numbers share the sign place but are written in full, without the seven-digit limit or an
// exponent.
TEST(IntegerText, Examples) {
  EXPECT_EQ(integerText(0), " 0");
  EXPECT_EQ(integerText(62), " 62");
  EXPECT_EQ(integerText(-5), "-5");
  EXPECT_EQ(integerText(1000000), " 1000000");
  EXPECT_EQ(integerText(-32768), "-32768");
  EXPECT_EQ(integerText(-2147483648LL), "-2147483648");
}

// The long way round: the exact decimal digits of the single, by schoolbook
// arithmetic on digit strings, then the two roundings and the layout rules.
std::string multiplied(const std::string& digits, int factor) {
  std::string out(digits.size(), '0');
  int carry = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    // With a factor of 5 this is at most 9 * 5 + 4 = 49, so the carry stays one digit. For "75"
    // times 2 the loop leaves "50" with carry 1, which is put in front to give "150".
    int v = (digits[i] - '0') * factor + carry;
    out[i] = static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  while (carry > 0) {
    out.insert(out.begin(), static_cast<char>('0' + carry % 10));
    carry /= 10;
  }
  return out;
}

// Adds one unit in the last place; returns true when the carry ran out of the front.
bool incremented(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  // Reached only when each digit was 9. "999" has become "000" and turns into "100", keeping its
  // length; the caller must raise the point by one to make up for it.
  digits.insert(digits.begin(), '1');
  digits.pop_back();
  return true;
}

std::string referenceText(std::uint32_t bits) {
  bool negative = (bits >> 31) != 0;
  int biased = static_cast<int>((bits >> 23) & 0xFF);
  // Covers subnormals as well as both zeros, so no minus sign is shown.
  if (biased == 0) return " 0";
  std::uint32_t m = (bits & 0x7FFFFF) | 0x800000;
  // 150 is the exponent bias 127 plus the 23 fraction bits, which makes the value exactly m * 2^e
  // with m whole.
  int e = biased - 150;
  std::string digits = std::to_string(m);
  int point;  // value = 0.digits * 10^point
  if (e >= 0) {
    for (int i = 0; i < e; ++i) digits = multiplied(digits, 2);
    point = static_cast<int>(digits.size());
  } else {
    // Halving n times equals multiplying by 5^n and moving the point n places left. For 1.5, m is
    // 12582912 and e is -23: the digits become 15 followed by zeros, 24 in all, so point is 24 -
    // 23 = 1.
    for (int i = 0; i < -e; ++i) digits = multiplied(digits, 5);
    point = static_cast<int>(digits.size()) + e;
  }
  // Makes digits[16] exist even when the exact value has only seven or eight digits.
  digits.append(40, '0');
  std::string first16 = digits.substr(0, 16);
  if (digits[16] >= '5' && incremented(first16)) ++point;
  std::string first7 = first16.substr(0, 7);
  // Rounds the 16-digit result, not the exact digits, and the order matters: a tail of 4999999995
  // after the seventh digit first becomes 500000000 and then rounds up, where a single step would
  // round down.
  if (first16[7] >= '5' && incremented(first7)) ++point;
  while (first7.size() > 1 && first7.back() == '0') first7.pop_back();
  int k = static_cast<int>(first7.size());

  std::string text = negative ? "-" : " ";
  // Fixed form needs at most seven digits before the point and at most seven places after it.
  if (point <= 7 && point - k >= -7) {
    auto at = [](int n) { return static_cast<std::size_t>(n); };
    if (point <= 0) return text + "." + std::string(at(-point), '0') + first7;
    if (point < k) return text + first7.substr(0, at(point)) + "." + first7.substr(at(point));
    return text + first7 + std::string(at(point - k), '0');
  }
  text += first7.substr(0, 1);
  if (k > 1) text += "." + first7.substr(1);
  // The digits stand for 0.d..., while the exponent form writes d....; moving the point one place
  // lowers the exponent by one.
  int exponent = point - 1;
  int magnitude = exponent >= 0 ? exponent : -exponent;
  return text + "E" + (exponent >= 0 ? "+" : "-") + static_cast<char>('0' + magnitude / 10) +
         static_cast<char>('0' + magnitude % 10);
}

// ASSERT leaves only this function, so a caller's loop goes on to its next value after a failure.
void expectMatchesReference(std::uint32_t bits) {
  std::string expected = referenceText(bits);
  ASSERT_EQ(numberText(bitsOf(bits)), expected) << std::hex << "bits 0x" << bits;
  ASSERT_EQ(numberTextLength(bitsOf(bits)), expected.size()) << std::hex << "bits 0x" << bits;
  // The same from the digits worked out first, as a chart writes them.
  char out[kMaxNumberText];
  const std::size_t length = formatNumberText(bitsOf(bits), numberDigits(bitsOf(bits)), out);
  ASSERT_EQ(std::string(out, length), expected) << std::hex << "bits 0x" << bits;
}

TEST(NumberText, MatchesReferenceOnRandomSingles) {
  std::mt19937 random(20261220);
  // Leaves out 0, for zero and subnormals, and 255, for infinity and NaN.
  std::uniform_int_distribution<std::uint32_t> exponent(1, 254);
  std::uniform_int_distribution<std::uint32_t> rest(0, 0xFFFFFFFF);
  for (int i = 0; i < 60000; ++i) {
    std::uint32_t r = rest(random);
    std::uint32_t bits = (r & 0x807FFFFF) | (exponent(random) << 23);
    expectMatchesReference(bits);
  }
}

TEST(NumberText, MatchesReferenceFromOneToTwoToThe24) {
  // The common values, worked out in 64 bits: every binade's ends, random
  // significands, and halves and quarters at seven digits.
  std::mt19937 random(24);
  std::uniform_int_distribution<std::uint32_t> significand(0, 0x7FFFFF);
  // From 127, where 1 begins, to 150, whose largest value is 2^24 - 1.
  for (std::uint32_t biased = 127; biased <= 150; ++biased) {
    for (std::uint32_t low : {0u, 1u, 2u, 0x400000u, 0x7FFFFEu, 0x7FFFFFu})
      expectMatchesReference(biased << 23 | low);
    for (int i = 0; i < 2000; ++i) expectMatchesReference(biased << 23 | significand(random));
  }
  for (float f : {1234567.5f, 1234568.5f, 999999.9375f, 999999.96875f, 9999999.0f, 99999.99f,
                  0.99999994f, 1.0000001f, 16777215.0f, 10000000.0f, 9999998.5f}) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    expectMatchesReference(bits);
  }
}

TEST(NumberText, MatchesReferenceAroundPowersOfTen) {
  for (int p = -38; p <= 38; ++p) {
    float f = std::strtof(("1e" + std::to_string(p)).c_str(), nullptr);
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    // Skips 1e-38, which lies below the smallest normal single.
    if (((bits >> 23) & 0xFF) == 0) continue;
    for (std::uint32_t delta = 0; delta <= 4; ++delta) {
      // Adjacent bit patterns are adjacent singles, so this walks over the spot where the digit
      // count or exponent changes.
      for (std::uint32_t b : {bits - delta, bits + delta}) {
        std::uint32_t biased = (b >> 23) & 0xFF;
        if (biased == 0 || biased == 255) continue;
        expectMatchesReference(b);
        expectMatchesReference(b | 0x80000000);
      }
    }
  }
}

TEST(NumberText, MatchesReferenceOnSevenDigitHalves) {
  // Whole numbers and halves around eight digits, where the 7-digit rounding
  // meets values the single holds exactly.
  for (std::uint32_t n = 1048570; n < 1048600; ++n) {
    // Exact, because singles of this size have steps finer than one half. 1048570.5 has eight
    // digits ending in 5, a true tie at seven.
    float f = static_cast<float>(n) + 0.5f;
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    expectMatchesReference(bits);
  }
  for (std::uint32_t n = 16777200; n < 16777216; ++n) {
    float f = static_cast<float>(n);
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    expectMatchesReference(bits);
  }
}

}  // namespace
}  // namespace zunta
