#include "number/decimal_comma.h"

#include <gtest/gtest.h>

#include <string>

#include "errors/run_error.h"
#include "test_support.h"

namespace zunta {
namespace {

using testing::errorNumberOf;

struct CommaCase {
  std::string item;
  double value;
  std::size_t begin, end;  // the bytes the number took
  bool pointEndedBeforeDigit;
};

void expectNumbers(const std::vector<CommaCase>& cases, TextMode mode) {
  for (const CommaCase& c : cases) {
    const CommaNumber n = readDecimalComma(c.item, mode);
    EXPECT_EQ(n.value, c.value) << "[" << c.item << "]";
    EXPECT_EQ(n.begin, c.begin) << "[" << c.item << "]";
    EXPECT_EQ(n.end, c.end) << "[" << c.item << "]";
    EXPECT_EQ(n.pointEndedBeforeDigit, c.pointEndedBeforeDigit) << "[" << c.item << "]";
    EXPECT_FALSE(n.radix) << "[" << c.item << "]";
  }
}

TEST(DecimalComma, CommaIsThePointAndPointsGroupThousands) {
  expectNumbers(
      {
          {"1.234,5", 1234.5, 0, 7, false},
          {"987,25", 987.25, 0, 6, false},
          {"1.234.567", 1234567, 0, 9, false},
          {"-1.234,5", -1234.5, 0, 8, false},
          {"  12.345,67  ", 12345.67, 2, 11, false},
          {"1.234 ", 1234, 0, 5, false},      // a blank after the three digits
          {"1.234 ,5", 1234.5, 0, 8, false},  // blanks count for nothing inside
          {",5", 0.5, 0, 2, false},
          {"5,", 5, 0, 2, false},
          {"0,1", 0.1, 0, 3, false},
          {"1,5E3", 1500, 0, 5, false},
          {"2,5e-1", 0.25, 0, 6, false},
          {"1.234,5E2", 123450, 0, 9, false},
          {"12,5,3", 12.5, 0, 4, false},  // a second comma ends the number
          {"12abc", 12, 0, 2, false},
          {"abc", 0, 0, 0, false},
          {"", 0, 0, 0, false},
      },
      TextMode::kShiftJis);
}

TEST(DecimalComma, OtherPointsEndTheNumber) {
  expectNumbers(
      {
          {"1.5", 1, 0, 1, true},
          {"1.2345", 1, 0, 1, true},  // four digits after the point
          {"1.23", 1, 0, 1, true},
          {"12.345.67", 12345, 0, 6, true},   // the second point has two digits
          {"1.234,5.6", 1234.5, 0, 7, true},  // after the comma
          {"1,5.678", 1.5, 0, 3, true},
          {"1.234E2", 1, 0, 1, true},  // an exponent after three digits
          {".234", 0, 0, 0, true},     // no digit before it
          {"1 .234", 1, 0, 1, true},   // nor directly before it
          {"1.", 1, 0, 1, false},
          {"1. 234", 1, 0, 1, false},
          {"1,5E3.5", 1500, 0, 5, true},
      },
      TextMode::kShiftJis);
}

TEST(DecimalComma, RoundsAsTheDigitsWithoutGroupingDo) {
  // 2^53 + 1 is a tie in double precision and goes to even, as it does
  // written without its points.
  expectNumbers({{"9.007.199.254.740.993", 9007199254740992.0, 0, 21, false},
                 {"16.777.217", 16777217, 0, 10, false}},
                TextMode::kShiftJis);
}

TEST(DecimalComma, FullWidthCharactersCountAsTheirOneByteForms) {
  // 1 . 2 3 4 , 5 in full width: three bytes each in UTF-8, two in Shift-JIS.
  expectNumbers({{"１．２３４，５", 1234.5, 0, 21, false}}, TextMode::kUtf8);
  expectNumbers(
      {{"\x82\x50\x81\x44\x82\x51\x82\x52\x82\x53\x81\x43\x82\x54", 1234.5, 0, 14, false}},
      TextMode::kShiftJis);
}

TEST(DecimalComma, TypeSuffixesAndErrors) {
  EXPECT_EQ(readDecimalComma("5%", TextMode::kShiftJis).value, 5);
  EXPECT_EQ(readDecimalComma("1.234 %", TextMode::kShiftJis).value, 1234);  // a whole number
  EXPECT_EQ(readDecimalComma("1.234%", TextMode::kShiftJis).value, 1);      // no grouping before %
  EXPECT_EQ(readDecimalComma("1.5%", TextMode::kShiftJis).value, 1);        // the point ended it
  for (const char* item : {"12,5%", "40.000 %", "1,5&", "12,5 %"})
    EXPECT_EQ(errorNumberOf([&] { readDecimalComma(item, TextMode::kShiftJis); }),
              err::kTypeMismatch)
        << item;
  EXPECT_EQ(errorNumberOf([] { readDecimalComma("1,5E400", TextMode::kShiftJis); }),
            err::kOverflow);
  // Without suffixes what follows is the caller's: a unit.
  const CommaNumber percent = readDecimalComma("12,47%", TextMode::kShiftJis, false);
  EXPECT_EQ(percent.value, 12.47);
  EXPECT_EQ(percent.end, 5u);
}

TEST(DecimalComma, RadixFormsAreLeftAsTheyAre) {
  EXPECT_TRUE(readDecimalComma("&H1F", TextMode::kShiftJis).radix);
  EXPECT_TRUE(readDecimalComma("  &17", TextMode::kShiftJis).radix);
  EXPECT_FALSE(readDecimalComma("1&", TextMode::kShiftJis).radix);
}

TEST(DecimalComma, NoDigitNoNumber) {
  for (const char* item : {"", "-", ",", ".", "E5", "abc"})
    EXPECT_FALSE(readDecimalComma(item, TextMode::kShiftJis).mantissaDigits) << item;
  EXPECT_TRUE(readDecimalComma("0,0", TextMode::kShiftJis).mantissaDigits);
}

}  // namespace
}  // namespace zunta
