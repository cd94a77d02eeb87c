#include "chart/value_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chart/item_lines.h"
#include "console/output_channel.h"
#include "data/data_table.h"
#include "string_sink.h"
#include "text/text_mode.h"

namespace zunta {
namespace {

std::string written(ValueFormat format, Single value, ValueFormat::Memo memo, std::int64_t count,
                    std::string_view text = {}) {
  char out[ValueFormat::kRoom];
  return std::string(out, format.write(value, memo, count, text, out));
}

TEST(ValueFormat, SevenDigitTextsAndWidths) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.5f, " .5"},
      {16318410.0f, " 1.631841E+07"},
      {1e8f, " 1E+08"},
      {-2.5f, "-2.5"},
      {-0.001f, "-.001"},
      {0.0f, " 0"},
      {1234567.0f, " 1234567"},
      {12.5f, " 12.5"},
  };
  const ValueFormat format;
  for (const Case& c : cases) {
    const Single value = toSingle(c.value);
    ValueFormat::Memo memo;
    const std::size_t width = format.measure(value, 0, memo);
    EXPECT_EQ(width, std::string(c.text).size()) << c.text;
    EXPECT_EQ(written(format, value, memo, -1), c.text);
    // Unmeasured, the text works its digits out itself.
    EXPECT_EQ(written(format, value, {}, -1), c.text);
    EXPECT_EQ(format.text(value), c.text);
  }
}

TEST(ValueFormat, OnceNineWideOnlyValuesThatMayTakeTheExponentFormAreMeasured) {
  const ValueFormat format;
  struct Case {
    float value;
    std::size_t widest;
    bool measured;
  } cases[] = {
      {12.5f, 9, false},      {-1.0f, 9, false}, {9999998.0f, 9, false}, {9999999.0f, 9, true},
      {16318410.0f, 9, true}, {0.5f, 9, true},   {-0.001f, 9, true},     {12.5f, 8, true},
  };
  for (const Case& c : cases) {
    ValueFormat::Memo memo;
    const std::size_t widest = format.measure(toSingle(c.value), c.widest, memo);
    EXPECT_EQ(memo.packed != ValueFormat::Memo::kUnknown, c.measured) << c.value;
    EXPECT_EQ(widest, c.value == 16318410.0f ? 13u : c.widest) << c.value;
  }
}

TEST(ValueFormat, ExactCountsAreTheirDigits) {
  const ValueFormat counts(ValueFormat::Kind::kExactCount);
  struct Case {
    std::uint64_t count;
    const char* text;
  } cases[] = {{0, " 0"}, {7, " 7"}, {120000, " 120000"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ValueFormat::measureCount(c.count, 0), std::string(c.text).size()) << c.text;
    EXPECT_EQ(ValueFormat::measureCount(c.count, 9), 9u) << c.text;
    // The value the count stands for is not what is printed.
    EXPECT_EQ(written(counts, Single(3), {}, static_cast<std::int64_t>(c.count)), c.text);
    EXPECT_FALSE(counts.blankAfter());
  }
}

// A value as written is a blank and its text, which lies in a table; one
// without a text is written as a number (the shortest decimal that reads
// back as it). The width is the text's columns and the blank.
TEST(ValueFormat, ValuesAsWrittenAreABlankAndTheirText) {
  struct Case {
    float value;
    std::string text;
    std::string shown;
  } cases[] = {
      {16318412.0f, "16318412", " 16318412"},
      {99999999.0f, "99999999", " 99999999"},
      {7.0f, "007", " 007"},
      {0.5f, "0.5", " 0.5"},
      {0.5f, ".50", " .50"},
      {1500.0f, "1.5E+03", " 1.5E+03"},
      {-2.5f, "-2.5", " -2.5"},
      {2.5f, "+2.5", " +2.5"},
      {189792256.0f, "181M", " 181M"},
      {16318412000.0f, "16318412 kB", " 16318412 kB"},
      {5.0f, std::string(24, '5'), " " + std::string(24, '5')},
      // Longer than a block of the quick copy.
      {1.0f, "1." + std::string(40, '0'), " 1." + std::string(40, '0')},
      {12.0f, "\xEF\xBC\x91\xEF\xBC\x92", " \xEF\xBC\x91\xEF\xBC\x92"},
      // No text: written as a number.
      {0.0f, "", " 0"},
      {0.5f, "", " 0.5"},
      {1e9f, "", " 1e+09"},
      {-0.001f, "", " -0.001"},
  };
  const ValueFormat format(ValueFormat::Kind::kAsWritten);
  EXPECT_FALSE(format.blankAfter());
  LabelTable texts;
  texts.resize(std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    texts.set(i + 1, cases[i].text, textWidth(TextMode::kUtf8, cases[i].text));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Single value = toSingle(c.value);
    const std::string_view text = texts.view()[i + 1];
    EXPECT_EQ(written(format, value, {}, -1, text), c.shown) << c.text;
    const std::size_t width = ValueFormat::measureWritten(text, texts.width(i + 1), value, 0);
    EXPECT_EQ(width, textWidth(TextMode::kUtf8, c.shown)) << c.text;
    EXPECT_EQ(ValueFormat::measureWritten(text, texts.width(i + 1), value, 60), 60u) << c.text;
  }
}

// In the printed form a blank follows the text; in Linux text (exact counts,
// values as written) it stands before it, and nothing follows.
TEST(ValueFormat, AValueItemIsItsTextAndItsBlank) {
  LabelTable texts;
  texts.resize(2);
  texts.set(1, "0.630");
  StringSink sink;
  ChartFileChannel channel(sink, TextMode::kShiftJis);
  writeValueItem(channel, ValueFormat(), Single(5), {}, -1, {}, Terminator::kLineEnd);
  writeValueItem(channel, ValueFormat(), Single(-12), {}, -1, {}, Terminator::kNone);
  writeValueItem(channel, ValueFormat(ValueFormat::Kind::kExactCount), Single(1), {}, 42, {},
                 Terminator::kLineEnd);
  writeValueItem(channel, ValueFormat(ValueFormat::Kind::kAsWritten), toSingle(0.63f), {}, -1,
                 texts.view()[1], Terminator::kLineEnd);
  channel.flush();
  EXPECT_EQ(sink.bytes(), " 5 \r\n-12  42\r\n 0.630\r\n");
}

}  // namespace
}  // namespace zunta
