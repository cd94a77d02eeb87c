#include "data/value_syntax.h"

#include <gtest/gtest.h>

#include <string>

#include "data/quick_reads.h"
#include "errors/run_error.h"

namespace zunta {
namespace {

// Every form a value's bytes take, and what the warnings learn of them.
TEST(ValueSyntax, ReadValueTellsTheNumberAndWhatFollowsIt) {
  struct Case {
    std::string text;
    char delimiter;
    float number;
    bool heldNumber, decimalComma, unit;
  } cases[] = {
      {"12", ',', 12, true, false, false},
      {"-3.5", ',', -3.5f, true, false, false},
      {" 1E3", ',', 1000, true, false, false},
      {"1D2", ',', 100, true, false, false},
      {"&H1F", ',', 31, true, false, false},
      {"", ',', 0, false, false, false},
      {"x", ',', 0, false, false, false},
      {".", ',', 0, false, false, false},
      // A comma and a digit after the number: a decimal comma, with another
      // delimiter only (the comma would have ended the item).
      {"1,5", ';', 1, true, true, false},
      {"1,5", ',', 1, true, false, false},
      {"1,x", ';', 1, true, false, false},
      // A unit right after the number, then only blanks and TABs.
      {"151M", ',', 151, true, false, true},
      {"2.5GiB", ',', 2.5f, true, false, true},
      {"4k \t", ',', 4, true, false, true},
      {"7KB", ',', 7, true, false, true},
      {"12kg", ',', 12, true, false, false},
      {"5 K", ',', 5, true, false, false},
      {"&H1FM", ',', 31, true, false, false},  // a radix form takes no unit
      // Lower-case letters but k are no unit, nor B and % alone, nor a
      // letter that is no unit's.
      {"7p", ',', 7, true, false, false},
      {"250m", ',', 250, true, false, false},
      {"5Q", ',', 5, true, false, false},
      {"3KB2", ',', 3, true, false, false},
      {"7B", ',', 7, true, false, false},
      {"45%", ',', 45, true, false, false},
      // An E with a digit or sign after it is the exponent; else exa.
      {"5E", ',', 5, true, false, false},
      {"1E3", ',', 1000, true, false, false},
      {"1E3K", ',', 1000, true, false, true},
      {"2EiB", ',', 2, true, false, true},
  };
  for (const Case& c : cases) {
    const ValueRead read = readValue(c.text, {TextMode::kShiftJis, c.delimiter});
    EXPECT_EQ(read.number.value(), c.number) << c.text;
    EXPECT_EQ(read.heldNumber, c.heldNumber) << c.text;
    EXPECT_EQ(read.decimalComma, c.decimalComma) << c.text << " " << c.delimiter;
    EXPECT_EQ(read.unit, c.unit) << c.text;
  }
}

// With units read, the unit scales the value: the letters alone, with i or
// iB are powers of 1,024, with B alone powers of 1,000; B and % are 1.
TEST(ValueSyntax, UnitsScaleTheValue) {
  const std::string letters = "KMGTPE";
  for (std::size_t power = 1; power <= letters.size(); ++power) {
    double binary = 1, decimal = 1;
    for (std::size_t i = 0; i < power; ++i) {
      binary *= 1024;
      decimal *= 1000;
    }
    for (const std::string& letter : {letters.substr(power - 1, 1), std::string(power == 1, 'k')}) {
      if (letter.empty()) continue;
      const struct {
        std::string suffix;
        double multiplier;
      } forms[] = {{"", binary}, {"i", binary}, {"iB", binary}, {"B", decimal}};
      for (const auto& form : forms) {
        if (letter == "E" && form.suffix.empty()) continue;  // the exponent, below
        for (std::string end : {"", "\t", "  ", " \t "}) {
          const std::string text = "3" + letter + form.suffix + end;
          const ValueRead read =
              readValue(text, {TextMode::kUtf8, ',', /*units=*/true, /*decimalComma=*/false});
          EXPECT_EQ(read.number, toSingle(3 * form.multiplier)) << text;
          ASSERT_TRUE(read.scaledBy) << text;
          EXPECT_EQ(read.scaledBy->letter, letter[0]) << text;
          EXPECT_EQ(read.scaledBy->binaryMark, form.suffix.starts_with('i')) << text;
          EXPECT_EQ(read.scaledBy->bytes, form.suffix.ends_with('B')) << text;
          EXPECT_FALSE(read.unit) << text;
        }
      }
    }
  }
  struct Case {
    std::string text;
    char delimiter;
    bool decimalComma;
    double number;
    bool scaled;
    bool kindSix;
  } cases[] = {
      // A blank before the unit (the item reader joins it only at a line's end).
      {"16318412 kB", ',', false, 16318412000.0, true, false},
      {"5 B", ',', false, 5, true, false},
      {"5  K", ',', false, 5, false, false},
      {"12.47%", ',', false, 12.47, true, false},
      {"-40000%", ',', false, -40000, true, false},
      {"5E", ',', false, 5, false, false},
      {"1E3", ',', false, 1000, false, false},
      {"1E3B", ',', false, 1000, true, false},
      {"1E+2K", ',', false, 102400, true, false},
      {"2EiB", ',', false, 2.0 * 1024 * 1024 * 1024 * 1024 * 1024 * 1024, true, false},
      {"4EB", ',', false, 4e18, true, false},
      {"250m", ',', false, 250, false, false},
      {"5Q", ',', false, 5, false, false},
      {"3KB2", ',', false, 3, false, false},
      {"5Kx", ',', false, 5, false, false},
      {"5Kb", ',', false, 5, false, false},
      {"&H10K", ',', false, 16, false, false},
      {"x5K", ',', false, 0, false, false},
      // With a decimal comma, thousand points or not.
      {"1,5K", ';', true, 1.5 * 1024, true, false},
      {"1.234,5M", ';', true, 1234.5 * 1024 * 1024, true, false},
      {"1.234.567 B", '\t', true, 1234567, true, false},
      {"987,25%", '|', true, 987.25, true, false},
      {"1.5K", ';', true, 1, false, true},
  };
  for (const Case& c : cases) {
    const ValueRead read =
        readValue(c.text, {TextMode::kShiftJis, c.delimiter, true, c.decimalComma});
    EXPECT_EQ(read.number, toSingle(c.number)) << c.text;
    EXPECT_EQ(read.scaledBy.has_value(), c.scaled) << c.text;
    EXPECT_EQ(read.decimalComma, c.kindSix) << c.text;
  }
}

// A decimal comma read as such: thousand points, the comma, a point that
// ends the number (kind 6).
TEST(ValueSyntax, DecimalCommas) {
  struct Case {
    std::string text;
    double number;
    bool kindSix;
  } cases[] = {
      {"1.234,5", 1234.5, false}, {"987,25", 987.25, false}, {"1.234.567", 1234567, false},
      {"-0,5", -0.5, false},      {"1.5", 1, true},          {"1.23", 1, true},
      {"12", 12, false},          {"&H1F", 31, false},
  };
  for (TextMode mode : {TextMode::kShiftJis, TextMode::kUtf8}) {
    for (const Case& c : cases) {
      const ValueRead read = readValue(c.text, {mode, ';', false, true});
      EXPECT_EQ(read.number, toSingle(c.number)) << c.text;
      EXPECT_EQ(read.decimalComma, c.kindSix) << c.text;
    }
  }
}

// The bytes a value is written in: its number's, with the unit read and the
// blank before it; with a decimal comma its points and comma.
TEST(ValueSyntax, TheValueAsWritten) {
  struct Case {
    std::string text;
    ValueSyntax syntax;
    std::string written;
  } cases[] = {
      {" 5K  ", {TextMode::kUtf8, ',', true, false}, "5K"},
      {"16318412 kB", {TextMode::kUtf8, ',', true, false}, "16318412 kB"},
      {"16318412 kB", {TextMode::kUtf8, ',', false, false}, "16318412"},
      {"2EiB", {TextMode::kUtf8, ',', true, false}, "2EiB"},
      {"5E", {TextMode::kUtf8, ',', true, false}, "5E"},
      {"12.47%", {TextMode::kUtf8, ',', true, false}, "12.47%"},
      {"5Kx", {TextMode::kUtf8, ',', true, false}, "5"},
      {"1.234,5", {TextMode::kUtf8, ';', false, true}, "1.234,5"},
      {"1.234,5 MiB", {TextMode::kUtf8, ';', true, true}, "1.234,5 MiB"},
      {"1.5", {TextMode::kUtf8, ';', false, true}, "1"},
      {"&H1F", {TextMode::kUtf8, ';', false, true}, "&H1F"},
      {"1,5", {TextMode::kUtf8, ';', false, false}, "1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(readValue(c.text, c.syntax).written.of(c.text), c.written) << c.text;
}

// A % that does not fit is error 13 unless units are read; a & that does
// not fit is error 13 always; a scaled value beyond the single range is 6.
TEST(ValueSyntax, SuffixesThatDoNotFitAndScaledOverflow) {
  struct Case {
    std::string text;
    bool units;
    int error;  // 0 for none
  } cases[] = {
      {"12.47%", false, 13},     {"12.47%", true, 0}, {"40000%", true, 0}, {"1.5&", true, 13},
      {"3000000000&", true, 13}, {"5&", true, 0},     {"1E38K", true, 6},  {"1E38K", false, 0},
      {"1E21EB", true, 6},       {"300PB", true, 0},
  };
  for (const Case& c : cases) {
    int error = 0;
    try {
      readValue(c.text, {TextMode::kUtf8, ',', c.units, false});
    } catch (const RunError& e) {
      error = e.number();
    }
    EXPECT_EQ(error, c.error) << c.text << (c.units ? " with units" : "");
  }
}

// A number, as the hints and the readings of a layout test an item: the
// whole item, a type suffix text; units and a decimal comma as their options
// read them; a quoted item none.
TEST(ValueSyntax, NumberItems) {
  struct Case {
    std::string text;
    bool plain, units, decimalComma;
  } cases[] = {
      {"12", true, true, true},        {" -3.5\t", true, true, false},
      {"1e3", true, true, true},       {"45%", false, true, false},
      {"12kg", false, false, false},   {"\"5\"", false, false, false},
      {"151M", false, true, false},    {"16318412 kB", false, true, false},
      {"1.234,5", false, false, true}, {"987,25", false, false, true},
      {"", false, false, false},       {"5 6", true, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isNumberItem(c.text, {TextMode::kUtf8, ' ', false, false}), c.plain) << c.text;
    EXPECT_EQ(isNumberItem(c.text, {TextMode::kUtf8, ' ', true, false}), c.units) << c.text;
    EXPECT_EQ(isNumberItem(c.text, {TextMode::kUtf8, ' ', false, true}), c.decimalComma) << c.text;
  }
}

// The quick way takes a short plain decimal that is not 0 and says how long
// it is; anything else is readValue's.
TEST(ValueSyntax, ShortPlainValues) {
  struct Case {
    std::string text;
    bool taken;
    std::size_t length;
    float number;
  } cases[] = {
      {"12.5,", true, 4, 12.5f}, {"-7\r\n", true, 2, -7}, {"1234567.25,", true, 10, 1234567.25f},
      {"0,", false, 0, 0},       {"0.0\n", false, 0, 0},  {"+3,", true, 2, 3},
  };
  for (const Case& c : cases) {
    std::string window = c.text + std::string(detail::kShortDecimalSpan, '\n');
    std::size_t length = 0;
    Single value;
    ASSERT_EQ(quick::readShortPlainValue(window.data(), length, value), c.taken) << c.text;
    if (!c.taken) continue;
    EXPECT_EQ(length, c.length) << c.text;
    EXPECT_EQ(value.value(), c.number) << c.text;
  }
}

}  // namespace
}  // namespace zunta
