#include "chart/value_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chart/item_lines.h"
#include "console/output_channel.h"
#include "string_sink.h"
#include "text/text_mode.h"

namespace zunta {
namespace {

std::string written(ValueFormat format, Single value, ValueFormat::Memo memo, std::int64_t count) {
  char out[ValueFormat::kRoom];
  return std::string(out, format.write(value, memo, count, out));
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
  }
}

TEST(ValueFormat, AValueItemIsItsTextAndABlank) {
  StringSink sink;
  ChartFileChannel channel(sink, TextMode::kShiftJis);
  writeValueItem(channel, ValueFormat(), Single(5), {}, -1, Terminator::kLineEnd);
  writeValueItem(channel, ValueFormat(), Single(-12), {}, -1, Terminator::kNone);
  writeValueItem(channel, ValueFormat(ValueFormat::Kind::kExactCount), Single(1), {}, 42,
                 Terminator::kLineEnd);
  channel.flush();
  EXPECT_EQ(sink.bytes(), " 5 \r\n-12  42 \r\n");
}

}  // namespace
}  // namespace zunta
