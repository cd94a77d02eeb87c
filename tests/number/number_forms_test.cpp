/*
 * Checks the two text forms of a single, the shortest that reads back and the one of four digits,
 * first on worked examples and then against a slow reference. The sweeps hand bit patterns to
 * expectMatchesReference, which builds the expected texts from snprintf digits and compares. For
 * the shortest form the reference tries ever more digits until strtod and toSingle return the same
 * bits; both forms then share one layout step.
 */
#include "number/number_forms.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "number/number_from_text.h"

namespace zunta {
namespace {

// Goes through the bit pattern, so the sign of -0.0f reaches the code under test.
Single single(float f) {
  return Single::fromBits(std::bit_cast<std::uint32_t>(f));
}

struct FormCase {
  float value;
  const char* text;
};

TEST(NumberForms, ShortestWorkedExamples) {
  const FormCase cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {1.0f, "1"},
      {-1.0f, "-1"},
      {0.5f, "0.5"},
      {-0.5f, "-0.5"},
      {0.1f, "0.1"},
      {0.63f, "0.63"},
      {100.0f, "100"},
      {123.456f, "123.456"},
      {16318412.0f, "16318412"},
      {16777216.0f, "16777216"},
      {33554432.0f, "33554432"},
      {99999999.0f, "100000000"},   // the single is 10^8
      {999999936.0f, "999999940"},  // the largest single below 1e9
      {1e9f, "1e+09"},
      {1e10f, "1e+10"},
      {1.587e10f, "1.587e+10"},
      {0.001f, "0.001"},
      {0.00099999993f, "9.999999e-04"},  // the single below 0.001
      {2.4e-7f, "2.4e-07"},
      {-2.4e-7f, "-2.4e-07"},
      {0x1.fffffep127f, "3.4028235e+38"},
      {0x1p-126f, "1.1754944e-38"},
  };
  for (const FormCase& c : cases) EXPECT_EQ(shortestNumberText(single(c.value)), c.text) << c.text;
}

TEST(NumberForms, FourDigitsWorkedExamples) {
  const FormCase cases[] = {
      {0.0f, "0"},
      {30.0f, "30"},
      {0.031746f, "0.03175"},
      {2.06825f, "2.068"},
      {1.587e10f, "1.587e+10"},
      {2.4e-7f, "2.4e-07"},
      {-2.5f, "-2.5"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333"},
      {1234567.0f, "1235000"},
      {9999.5f, "10000"},  // a tie, 9999 odd: up, into a fifth digit
      {9998.5f, "9998"},   // a tie, 9998 even: down
      {1.0625f, "1.062"},
      {1.1875f, "1.188"},
      {1.13650000095f, "1.137"},    // 1.1365000009...: past the tie by its eleventh digit
      {999999936.0f, "1e+09"},      // rounds to 1e9: the exponent form
      {999500000.0f, "999500000"},  // the single is 999500032
      {0.00099997f, "0.001"},       // rounds to 0.001: the fixed form
      {0.0009994f, "9.994e-04"},
      {0x1.fffffep127f, "3.403e+38"},
      {0x1p-126f, "1.175e-38"},
  };
  for (const FormCase& c : cases) EXPECT_EQ(fourDigitText(single(c.value)), c.text) << c.text;
}

TEST(NumberForms, SubnormalPatternsAreZero) {
  // An exponent field of 0 with a fraction that is not 0; the last pattern is negative and still
  // gives "0" without a sign.
  for (std::uint32_t bits : {0x00000001u, 0x007FFFFFu, 0x80400000u}) {
    EXPECT_EQ(shortestNumberText(Single::fromBits(bits)), "0");
    EXPECT_EQ(fourDigitText(Single::fromBits(bits)), "0");
  }
}

// The slow way: the C library's exact %e rounding (half to even on the
// binary value) for 1 to 9 digits, read back with strtod and toSingle.
struct Scientific {
  std::string digits;  // d1 d2 ... without trailing zeros
  int exponent;        // of d1
};

Scientific scientific(double value, int digits) {
  char text[64];
  // %e writes one digit before the point, hence digits - 1: 0.031746 with 4 digits gives
  // "3.175e-02", kept as digits 3175 and exponent -2.
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  std::string s = text;
  std::size_t e = s.find('e');
  Scientific out{"", std::atoi(s.c_str() + e + 1)};
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] >= '0' && s[i] <= '9') out.digits += s[i];
  return out;
}

// The digits one unit further from zero (up) or towards it (down).
Scientific stepped(Scientific s, int digits, bool up) {
  // Padded to the full count, so that adding 1 changes the last of the wanted places.
  s.digits.resize(static_cast<std::size_t>(digits), '0');
  long long n = std::stoll(s.digits) + (up ? 1 : -1);
  std::string text = std::to_string(n);
  // A carry or borrow changes the length: 9999 up gives 10000, kept as 1000 with the exponent one
  // higher; 1000 down gives 999, kept as 9999 with the exponent one lower.
  if (text.size() > s.digits.size()) {
    ++s.exponent;
    text.pop_back();
  } else if (text.size() < s.digits.size()) {
    --s.exponent;
    text += '9';
  }
  s.digits = text;
  return s;
}

std::string layout(bool negative, Scientific s) {
  while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
  // Counted after the zeros at the end are gone, since the choices below compare it with the place
  // of the point.
  const int k = static_cast<int>(s.digits.size());
  const int e = s.exponent;
  std::string text = negative ? "-" : "";
  if (e >= 9 || e <= -4) {
    text += s.digits.substr(0, 1);
    if (k > 1) text += "." + s.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    return text + exponent;
  }
  // Digits 3175 with exponent -2 take one zero after the point: "0.03175".
  if (e < 0) return text + "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + s.digits;
  if (e + 1 < k)
    return text + s.digits.substr(0, static_cast<std::size_t>(e + 1)) + "." +
           s.digits.substr(static_cast<std::size_t>(e + 1));
  // Here e + 1 is at least k, so the count of zeros cannot go below 0: digits 1235 with exponent 6
  // give "1235000".
  return text + s.digits + std::string(static_cast<std::size_t>(e + 1 - k), '0');
}

// Writes the digits as a whole number, so the exponent drops by their count less one: 3175 with
// exponent -2 becomes "3175e-5".
bool readsBack(const Scientific& s, float magnitude) {
  std::string text =
      s.digits + "e" + std::to_string(s.exponent - static_cast<int>(s.digits.size()) + 1);
  double value = std::strtod(text.c_str(), nullptr);
  // The bound lies halfway between the largest single and 2^128; from there on a value rounds out
  // of range. For the largest single the one-digit try 4e38 ends here.
  if (!(value < 0x1.ffffffp127)) return false;
  return toSingle(value).bits() == std::bit_cast<std::uint32_t>(magnitude);
}

std::string referenceShortest(float x) {
  if (x == 0.0f) return "0";
  const float magnitude = x < 0 ? -x : x;
  // Nine digits are enough to tell any two singles apart, so the loop returns before "none". For
  // 999999936 seven digits give 999999900, which is another single, and eight give 999999940,
  // which reads back.
  for (int p = 1; p <= 9; ++p) {
    Scientific nearest = scientific(magnitude, p);
    if (readsBack(nearest, magnitude)) return layout(x < 0, nearest);
    // The nearest fails: only the one on x's other side may read back.
    std::string text = nearest.digits + "e" + std::to_string(nearest.exponent - p + 1);
    // The farther neighbour matters at a power of two such as 16777216, where singles lie 1 apart
    // below and 2 apart above: a text above may read back although a nearer one below does not.
    Scientific other = stepped(nearest, p, std::strtod(text.c_str(), nullptr) < magnitude);
    if (readsBack(other, magnitude)) return layout(x < 0, other);
  }
  return "none";
}

std::string referenceFourDigits(float x) {
  if (x == 0.0f) return "0";
  // Rounding comes before the choice of form: 999999936 becomes 1.000e+09, and its new exponent 9
  // selects "1e+09".
  return layout(x < 0, scientific(x < 0 ? -x : x, 4));
}

void expectMatchesReference(std::uint32_t bits) {
  const std::uint32_t biased = (bits >> 23) & 0xFF;
  // Zeros, subnormals, infinities and NaNs are passed over, so the sweeps may run across the ends
  // of the normal range.
  if (biased == 0 || biased == 255) return;
  const Single x = Single::fromBits(bits);
  const std::string shortest = shortestNumberText(x);
  ASSERT_EQ(shortest, referenceShortest(x.value())) << std::hex << "bits 0x" << bits;
  ASSERT_LT(shortest.size(), kMaxNumberForm);
  // The text must also survive the program's own reader, not just strtod.
  ASSERT_EQ(toSingle(numberFromText(shortest, TextMode::kUtf8)).bits(), bits)
      << std::hex << "bits 0x" << bits;
  ASSERT_EQ(fourDigitText(x), referenceFourDigits(x.value())) << std::hex << "bits 0x" << bits;
}

void expectAround(std::uint32_t bits, std::uint32_t reach) {
  for (std::uint32_t d = 0; d <= reach; ++d) {
    // Neighbouring bit patterns are neighbouring singles, and flipping the top bit repeats each
    // check with the other sign.
    for (std::uint32_t b : {bits - d, bits + d}) {
      expectMatchesReference(b);
      expectMatchesReference(b ^ 0x80000000u);
    }
  }
}

TEST(NumberForms, MatchReferenceAroundPowersOfTen) {
  for (int p = -38; p <= 38; ++p) {
    const float f = std::strtof(("1e" + std::to_string(p)).c_str(), nullptr);
    expectAround(std::bit_cast<std::uint32_t>(f), 4);
  }
}

TEST(NumberForms, MatchReferenceAroundPowersOfTwo) {
  // A pattern with only exponent bits is a power of two, where the spacing of singles changes; 1
  // to 254 are the exponents of the normal ones.
  for (std::uint32_t biased = 1; biased <= 254; ++biased) expectAround(biased << 23, 2);
}

TEST(NumberForms, MatchReferenceAtTheFormBoundaries) {
  // 0.001 and 1e9 and their neighbours, and values that round onto them.
  for (float f : {0.001f, 1e9f, 0.0009995f, 999500000.0f, 0.00099995f, 999950000.0f})
    expectAround(std::bit_cast<std::uint32_t>(f), 64);
  expectAround(0x7F7FFFFF, 3);  // the largest single
  expectAround(0x00800003, 3);  // the smallest normal ones
}

TEST(NumberForms, MatchReferenceOnIntegersAndHalves) {
  std::mt19937 random(2024);
  // Up to 2^24 every whole number is a single; above it the cast rounds to one.
  std::uniform_int_distribution<std::uint32_t> below24(1, 1u << 24), above(1u << 24, 0xFFFFFFFFu);
  std::vector<float> values;
  for (int i = 0; i < 20000; ++i) {
    values.push_back(static_cast<float>(below24(random)));
    values.push_back(static_cast<float>(above(random)));
    // The shifts leave room for the fraction: below 2^23 a half still fits into the 24 bits of a
    // single, and below 2^20 a sixteenth does.
    values.push_back(static_cast<float>(below24(random) >> 1) + 0.5f);  // ties at every place
    values.push_back(static_cast<float>(below24(random) >> 4) + 0.0625f);
  }
  for (float f : values) expectMatchesReference(std::bit_cast<std::uint32_t>(f));
}

TEST(NumberForms, MatchReferenceOnRandomSingles) {
  // The fixed seed repeats the same patterns on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 random(35);
  std::uniform_int_distribution<std::uint32_t> bits(0, 0xFFFFFFFFu);
  for (int i = 0; i < 100000; ++i) expectMatchesReference(bits(random));
}

}  // namespace
}  // namespace zunta
