/*
 * Checks how a number is read from text: its value, the bytes it took and the errors it raises.
 * Tables pair texts with the exact result wanted. The quick route for plain decimals is held
 * against two other answers: the full scan, reached by adding a blank, and a byte-by-byte
 * reference written out here. Random texts come from fixed seeds, so a failure returns on the next
 * run.
 */
#include "number/number_from_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>

#include "errors/run_error.h"
#include "number/single.h"
#include "test_support.h"

namespace zunta {
namespace {

using testing::errorNumberOf;

struct Case {
  std::string text;
  double value;
};

// Doubles are compared exactly, with no tolerance, and EXPECT carries on after a bad row. The
// brackets in the message make blanks in the text visible.
void expectValues(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(numberFromText(c.text, TextMode::kShiftJis), c.value) << "text [" << c.text << "]";
}

// Blanks inside a number are skipped, so "1 2" is 12 and "7 .5" is 7.5. An exponent letter without
// digits is dropped: "1E+" is 1 and "12DAY" is 12. A zero stays 0 whatever its exponent, as in
// "0E99999".
TEST(NumberFromText, DecimalForms) {
  expectValues({
      {"12abc", 12}, {"abc", 0},     {"", 0},          {"\"5", 0},       {"1 2", 12},
      {"1\t2", 12},  {"-5", -5},     {"+5", 5},        {".5", 0.5},      {"5.", 5},
      {"1E3", 1000}, {"1d3", 1000},  {"2.5e-1", 0.25}, {"  \t\n42", 42}, {"1.2.3", 1.2},
      {"1E", 1},     {"1E+", 1},     {"-", 0},         {".", 0},         {"E5", 0},
      {"3,4", 3},    {"0E99999", 0}, {"1e-50", 1e-50}, {"- 7", -7},      {"7 .5", 7.5},
      {"1\r2", 12},  {"0.000", 0},   {"000123", 123},  {"1.5E+2x", 150}, {"12DAY", 12},
      {"12#", 12},   {"12!", 12},    {"\r7", 7},
  });
}

// The bytes the number took: from its first character taken to its last,
// blanks between them and the type suffix % or & that the rules look at,
// not the blanks around it, nor anything else after it.
TEST(NumberFromText, TellsTheBytesTheNumberTook) {
  struct Taken {
    std::string text;
    // Byte offsets, with end one past the last byte taken. "  \t\n-12.5" has four blanks and then
    // five bytes, giving 4 and 9. In UTF-8 a full-width character is three bytes, so two digits
    // after one wide space give 3 and 9.
    std::size_t begin, end;
    TextMode mode = TextMode::kShiftJis;
  } cases[] = {
      {"12", 0, 2},
      {"12abc", 0, 2},
      {"  \t\n-12.5", 4, 9},
      {"1 2", 0, 3},
      {"12   ", 0, 2},
      {"- 7", 0, 3},
      {"1.5E+2x", 0, 6},
      {"1E", 0, 2},
      {"007", 0, 3},
      {"12%", 0, 3},
      {"12#", 0, 2},
      {"&HFFFF&", 0, 7},
      {"3,4", 0, 1},
      {"abc", 0, 0},
      {"", 0, 0},
      {"-", 0, 1},
      {"1234567890123456789012", 0, 22},
      {"12 % x", 0, 4},
      {"&H1F#", 0, 4},
      {"\x81\x40\x82\x58x", 2, 4},          // ideographic space, then 9
      {"　１２ｋ", 3, 9, TextMode::kUtf8},  // full-width, folded
  };
  for (const Taken& c : cases) {
    // Starts from values no row expects, so a row wanting 0 and 0 passes only if the call really
    // writes both fields.
    NumberBytes taken{99, 99};
    numberFromText(c.text, c.mode, nullptr, true, &taken);
    EXPECT_EQ(taken.begin, c.begin) << "text [" << c.text << "]";
    EXPECT_EQ(taken.end, c.end) << "text [" << c.text << "]";
  }
}

// Whole: the number takes every character; a suffix, a comma or an error
// leaves none.
TEST(NumberFromText, ReadsAsWholeNumber) {
  // "Whole" is about the text, not the value: "1.5" counts, and so does " 42\t" with blanks around
  // it. "1e400" is well formed but overflows, and "-" has no digit, so both give false.
  const std::pair<const char*, bool> cases[] = {
      {"-3", true},   {"1.5", true},    {"1e3", true},  {" 42\t", true}, {"5.", true},
      {"&H1F", true}, {"1 2", true},    {"45%", false}, {"12#", false},  {"3,4", false},
      {"1-2", false}, {"12x", false},   {"-", false},   {".", false},    {"", false},
      {"&H", false},  {"1e400", false}, {"E5", false},
  };
  for (const auto& [text, whole] : cases)
    EXPECT_EQ(readsAsWholeNumber(text, TextMode::kShiftJis), whole) << "text [" << text << "]";
  EXPECT_TRUE(readsAsWholeNumber("－１２", TextMode::kUtf8));  // full-width, folded
}

// The escapes are Shift_JIS byte pairs. The kanji row splits its literal because a hex escape
// swallows each hex digit that follows: "\x9F5" would be read as one escape and the 5 lost.
TEST(NumberFromText, FullWidthCharactersCountAsTheirOneByteForms) {
  expectValues({
      {"\x82\x50\x82\x51\x82\x52", 123},           // full-width 1 2 3
      {"\x81\x7C\x82\x54\x81\x44\x82\x54", -5.5},  // full-width - 5 . 5
      {"\x81\x40\x82\x58", 9},                     // ideographic space, then 9
      {"\x82\x50\x81\x43\x82\x51", 1},             // full-width comma ends the text
      {"\x82\x50\x82\x64\x82\x52", 1000},          // 1 E 3
      {"\x81\x95\x82\x67\x82\x50\x82\x65", 31},    // & H 1 F
      {"\x88\x9F"
       "5",
       0},  // a kanji is nothing to a number
  });
}

// Up to four hex digits' worth is read as a signed 16-bit value: &H8000 is 32768 - 65536 = -32768.
// A & suffix, a larger value or an inner minus sign avoids that, so &HFFFF& is 65535 and &H-FFFF
// is -65535. &J takes two hex bytes counted from 21: &J3021 is row 15, cell 0, so 256 + 15 * 94 =
// 1666. &K takes decimal row and cell counted from 1.
TEST(NumberFromText, RadixForms) {
  expectValues({
      {"&H1F", 31},
      {"&h1f", 31},
      {"&HFFFF", -1},
      {"&H8000", -32768},
      {"&HFFFF&", 65535},
      {"&H7FFF", 32767},
      {"&H10000", 65536},
      {"&17", 15},
      {"&O17", 15},
      {"&9", 0},
      {"&", 0},
      {"&HG", 0},
      {"&H-1F", -31},
      {"&H-FFFF", -65535},
      {"&H100000000", 0},
      {"&HFFFFFFFF", 4294967295.0},
      {"&J3021", 256 + 15 * 94},
      {"&K0101", 256},
      {"&K9494", 256 + 93 * 94 + 93},
      {"&J2121", 256},
      {"&H 1", 0},
      {" &H10", 16},
  });
}

// The % suffix wants a plain whole number in 16-bit range: "1E2%" fails although 100 would fit.
// For &J each byte runs from 21 to 7E, and for &K row and cell run from 01 to 94; anything else is
// a syntax error.
TEST(NumberFromText, Errors) {
  struct ErrorCase {
    std::string text;
    int number;
  } cases[] = {
      {"40000%", err::kTypeMismatch},      {"1.5%", err::kTypeMismatch},
      {"1E2%", err::kTypeMismatch},        {"2147483648&", err::kTypeMismatch},
      {"1.5&", err::kTypeMismatch},        {"&H10000%", err::kTypeMismatch},
      {"&HFFFFFFFF&", err::kTypeMismatch}, {"&J2020", err::kSyntaxError},
      {"&J7F21", err::kSyntaxError},       {"&J21", err::kSyntaxError},
      {"&K0095", err::kSyntaxError},       {"&K0001", err::kSyntaxError},
      {"&KAB12", err::kSyntaxError},       {"1E400", err::kOverflow},
      {"1E32767", err::kOverflow},
  };
  for (const ErrorCase& c : cases)
    EXPECT_EQ(errorNumberOf([&] { numberFromText(c.text, TextMode::kShiftJis); }), c.number)
        << c.text;
  // Neighbours of the failing rows, just inside the limits. With & the two sides differ:
  // 2147483647 is the highest accepted, while -4294967295 still passes. Underflow is silent, so
  // "1E-400" gives 0 where "1E400" raises.
  struct Accepted {
    std::string text;
    double value;
  } fine[] = {{"5%", 5},
              {"-32768%", -32768},
              {"&HFFFF%", -1},
              {"2147483647&", 2147483647.0},
              {"-4294967295&", -4294967295.0},
              {"5 %", 5},
              {"1E-400", 0}};
  for (const Accepted& c : fine)
    EXPECT_EQ(numberFromText(c.text, TextMode::kShiftJis), c.value) << c.text;
  EXPECT_EQ(errorNumberOf([] { numberFromText("-4294967296&", TextMode::kShiftJis); }),
            err::kTypeMismatch);
}

// The reader works in double, so 1E39 and 1E-50 are both read without error. It is toSingle that
// raises for the first and turns the second into zero; comparing bits also proves that zero has no
// minus sign.
TEST(NumberFromText, StoredAsSingle) {
  EXPECT_THROW(toSingle(numberFromText("1E39", TextMode::kShiftJis)), RunError);
  EXPECT_EQ(toSingle(numberFromText("1E-50", TextMode::kShiftJis)).bits(), 0u);
  EXPECT_EQ(toSingle(numberFromText("12.5", TextMode::kShiftJis)).value(), 12.5f);
}

TEST(NumberFromText, KeepsManySignificantDigits) {
  // 2^53 + 1 is a tie in double precision and goes to even; a far digit beyond
  // it breaks the tie, which only a conversion of every digit sees.
  EXPECT_EQ(numberFromText("9007199254740993", TextMode::kShiftJis), 9007199254740992.0);
  EXPECT_EQ(numberFromText("9007199254740993.0000001", TextMode::kShiftJis), 9007199254740994.0);
  // The same number with its point moved one place and E1 to make up for it, so the exponent must
  // be applied before rounding, not to a double already rounded.
  EXPECT_EQ(numberFromText("900719925474099.30000001E1", TextMode::kShiftJis), 9007199254740994.0);
}

// Plain decimals take a quick way; a blank after one sends the same digits
// the full way, which must give the same double.
TEST(NumberFromText, PlainDecimalsAgreeWithTheFullScan) {
  std::vector<std::string> texts = {"9007199254740992",
                                    "9007199254740993",
                                    "9007199254740991.5",
                                    "1234567890123456789",
                                    "12345678901234567890",
                                    "0.0000000000000000001",
                                    "-0000000000000000012",
                                    "+.5",
                                    "99999999999999999.9",
                                    "0.1",
                                    "-.",
                                    "00"};
  std::mt19937 random(3);
  // Up to 21 digits, so that texts fall on both sides of the 19-character limit of the quick way.
  std::uniform_int_distribution<int> digit('0', '9'), length(1, 21);
  for (int i = 0; i < 20000; ++i) {
    std::string text = i % 4 == 0 ? "-" : "";
    int n = length(random);
    // Both -1 and n leave the text without a point, since j runs from 0 to n - 1.
    int point = std::uniform_int_distribution<int>(-1, n)(random);
    for (int j = 0; j < n; ++j) {
      if (j == point) text += '.';
      text += static_cast<char>(digit(random));
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts)
    ASSERT_EQ(numberFromText(text, TextMode::kShiftJis),
              numberFromText(text + " ", TextMode::kShiftJis))
        << text;
}

// The quick way's rules byte by byte, as plainly as they can be written.
bool referencePlainPrefix(std::string_view text, std::size_t& length, double& value) {
  std::size_t at = 0;
  auto isDigit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  bool negative = false;
  // Either sign is stepped over by the same expression, but only a minus sets the flag.
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  std::string digits;
  while (isDigit(at)) digits += text[at++];
  int fractionDigits = 0;
  // The point counts towards the length even with no digit after it: "5." has length 2.
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (isDigit(at)) {
      digits += text[at++];
      ++fractionDigits;
    }
  }
  // The limit counts sign and point too. It also keeps stoull from throwing, since 19 digits fit
  // in 64 bits.
  if (at > 19) return false;
  length = at;
  unsigned long long whole = digits.empty() ? 0 : std::stoull(digits);
  // Up to 2^53 a double holds each whole number exactly. With the power exact as well, the
  // division below rounds just once: "12.5" becomes 125 / 10. The length is already set here, so
  // callers may use the outputs only after true.
  if (whole > (1ull << 53)) return false;
  double power = 1;
  for (int k = 0; k < fractionDigits; ++k) power *= 10;  // exact up to 1e22
  value = static_cast<double>(whole) / power;
  // A negative zero is left as +0, so "-0" and "-." carry no sign.
  if (negative && value != 0.0) value = -value;
  return true;
}

// Long texts are read eight bytes at a time, short ones byte by byte: both
// must give what the reference gives, with any bytes after the number.
TEST(NumberFromText, PlainDecimalPrefixAgreesWithTheReference) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 44), kind(0, 9);
  // The bytes next to the digits' codes, and digits' low nibbles in other rows.
  const std::string neighbours = "/:;?.-+ ,\r\n\x20\xB5\xF9\xFA\xFF\x10\x3F\xC0";
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    int n = length(random);
    for (int j = 0; j < n; ++j) {
      // Seven bytes in ten are digits, two are near misses and one is anything, which gives long
      // digit runs broken at varied places.
      int k = kind(random);
      if (k < 7) {
        text += static_cast<char>('0' + byte(random) % 10);
      } else if (k < 9) {
        text += neighbours[static_cast<std::size_t>(byte(random)) % neighbours.size()];
      } else {
        text += static_cast<char>(byte(random));
      }
    }
    std::size_t length1 = 0, length2 = 0;
    double value1 = 0, value2 = 0;
    bool quick = plainDecimalPrefix(text, length1, value1);
    ASSERT_EQ(quick, referencePlainPrefix(text, length2, value2)) << "[" << text << "]";
    if (!quick) continue;
    ASSERT_EQ(length1, length2) << "[" << text << "]";
    // Needed beside the comparison of values, because -0.0 == 0.0 holds.
    ASSERT_EQ(std::signbit(value1), std::signbit(value2)) << "[" << text << "]";
    ASSERT_EQ(value1, value2) << "[" << text << "]";
  }
}

// Leading zeros use up the limit: 254 of them leave room for the 1 alone, and reading one more
// would give 12. The wide text repeats this with two-byte characters; a limit in bytes would stop
// among the zeros and give 0.
TEST(NumberFromText, ExaminesAtMost255Characters) {
  std::string text(254, '0');
  text += "12";  // the 1 is character 255, the 2 is beyond
  EXPECT_EQ(numberFromText(text, TextMode::kShiftJis), 1);
  std::string wide;
  for (int i = 0; i < 254; ++i) wide += "\x82\x4F";  // full-width zeros count one each
  wide += "\x82\x50\x82\x51";
  EXPECT_EQ(numberFromText(wide, TextMode::kShiftJis), 1);
}

TEST(NumberFromText, AnyBytesGiveANumberOrANamedError) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 600);
  const std::string alphabet = "0123456789.+-EeDd&HhOoJjKk%#! \t\r\n,\x82\x81";
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    int n = length(random);
    for (int j = 0; j < n; ++j) {
      // Two bytes in three come from characters that mean something to a number, so that prefixes,
      // exponents and suffixes form often enough to be tested.
      text += (j % 3 == 0) ? static_cast<char>(byte(random))
                           : alphabet[static_cast<std::size_t>(byte(random)) % alphabet.size()];
    }
    try {
      double value = numberFromText(text, TextMode::kShiftJis);
      // Only a NaN differs from itself.
      EXPECT_FALSE(value != value) << "NaN from [" << text << "]";
    } catch (const RunError& e) {
      EXPECT_TRUE(e.number() == 2 || e.number() == 6 || e.number() == 13) << e.number();
    }
  }
}

}  // namespace
}  // namespace zunta
