#include "chart/chart_layout.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>

#include "chart/item_lines.h"
#include "chart/plain_lines.h"
#include "data/data_table.h"
#include "errors/run_error.h"
#include "string_sink.h"
#include "test_support.h"
#include "text/text_mode.h"

namespace zunta {
namespace {

using testing::errorNumberOf;
using testing::errorOf;
using testing::RaisedError;
using testing::repeated;

TEST(BarLength, RoundsHalfUpAndGivesNothingBelowOneHalf) {
  struct Case {
    float value, barArea, maxValue;
    long count;
  } cases[] = {
      {100, 60, 100, 60},
      {50, 60, 100, 30},
      {33, 60, 100, 20},
      {1, 60, 100, 1},
      {0.8f, 60, 100, 0},
      {0, 60, 100, 0},
      {2, 10, 8, 3},
      {-5, 60, 100, 0},
      {-2, 10, -2, 10},
      {-5, 10, -2, 25},
      {5, -10, 8, 0},
      {19.8f, 1, 1, 20},
      {2.49f, 1, 1, 2},
      {0.48f, 1, 1, 0},
      {0.5f, 1, 1, 1},
      // A tiny negative ratio: the half-up step alone would give one character.
      {-1e-9f, 1, 1, 0},
      {32767, 1, 1, 32767},
      {1.5f, 1, 1, 2},
      {2.5f, 1, 1, 3},
      {32767.496f, 1, 1, 32767},
      // x + 1 rounds to single before the whole part is taken: the largest
      // single below 64 (0x427FFFFF) steps up to 65, not 64.
      {std::bit_cast<float>(0x427FFFFFu), 1, 1, 65},
      {std::bit_cast<float>(0x447FFFFFu), 1, 1, 1025},
      {12345.677f, 64, 12345.678f, 65},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(barLength(toSingle(c.value), toSingle(c.barArea), toSingle(c.maxValue)), c.count)
        << c.value << " " << c.barArea << " " << c.maxValue;
  }
  EXPECT_EQ(errorNumberOf([] { barLength(Single(1), Single(10), Single(0)); }),
            err::kDivisionByZero);
  EXPECT_EQ(errorNumberOf([] { barLength(Single(32768), Single(1), Single(1)); }), err::kOverflow);
  EXPECT_EQ(errorNumberOf([] { barLength(toSingle(32767.5), Single(1), Single(1)); }),
            err::kOverflow);
  EXPECT_EQ(errorNumberOf([] { barLength(toSingle(3e38), Single(60), Single(1)); }),
            err::kOverflow);
}

// Rows of the label "a" under a widest label of `widest` columns: the gap
// is widest - 1 + 1 blanks, the bar v * B / M rounded half up (in eighths
// with blocks), and the bar line " a", the gap, the glyph, the bar, then the
// value: in the printed form its text with its sign's place and a blank; as
// written, a blank and the text `written` (none: `asNumber`, the value
// written as a number).
struct RowCase {
  int widest;
  float barArea, maxValue;
  BarStyle style;
  float value;
  long gap, cells;
  int eighths;
  int failure;
  std::string valueText;
  std::string written;
  std::string asNumber = "";
};

const RowCase kRowCases[] = {
    {5, 60, 100, BarStyle::kCharacters, 0, 5, 0, 0, 0, " 0 ", "", "0"},
    {5, 60, 100, BarStyle::kCharacters, 50, 5, 30, 0, 0, " 50 ", "050"},
    {5, 60, 100, BarStyle::kCharacters, -5, 5, 0, 0, 0, "-5 ", "-5"},
    // The largest single below one half: no character; one half: one.
    {1, 1, 1, BarStyle::kCharacters, std::bit_cast<float>(0x3EFFFFFFu), 1, 0, 0, 0, " .5 ", "",
     "0.49999997"},
    {1, 1, 1, BarStyle::kCharacters, 0.5f, 1, 1, 0, 0, " .5 ", "0.50"},
    {1, 1, 1, BarStyle::kCharacters, 32767, 1, 32767, 0, 0, " 32767 ", "32767"},
    {1, 1, 1, BarStyle::kCharacters, 32767.5f, 1, 0, 0, err::kOverflow, "", "32767.5"},
    {1, 60, 0, BarStyle::kCharacters, 5, 1, 0, 0, err::kDivisionByZero, "", "5"},
    // Blocks: 13 * 16 / 8 = 26 eighths, three full blocks and two eighths.
    {1, 2, 8, BarStyle::kBlocks, 13, 1, 3, 2, 0, " 13 ", "13.0"},
    {1, 1, 8, BarStyle::kBlocks, 1, 1, 0, 1, 0, " 1 ", "1"},
    {1, 1, 1, BarStyle::kBlocks, 32767, 1, 32767, 0, 0, " 32767 ", "3.2767E+04"},
    // 262,136.5 eighths round up to 32,767 blocks and an eighth: too long.
    {1, 1, 1, BarStyle::kBlocks, 32767.0625f, 1, 0, 0, err::kOverflow, "", "32767.0625"},
    // A gap of up to 64 blanks is one block in the chart file's lines.
    {63, 10, 10, BarStyle::kCharacters, 10, 63, 10, 0, 0, " 10 ", "10"},
    {64, 10, 10, BarStyle::kCharacters, 10, 64, 10, 0, 0, " 10 ", "1E1"},
    {65, 10, 10, BarStyle::kCharacters, 10, 65, 10, 0, 0, " 10 ", std::string(24, '1')},
};

ChartLayout layoutOf(const RowCase& c) {
  ChartMetrics metrics{toSingle(c.widest),   Single(), toSingle(c.barArea),
                       toSingle(c.maxValue), {},       {}};
  return ChartLayout(metrics, c.style);
}

TEST(ChartLayout, BarRows) {
  for (const RowCase& c : kRowCases) {
    const ChartLayout layout = layoutOf(c);
    EXPECT_EQ(layout.axisIndent(), c.widest + 2);
    const BarRow row = layout.row("a", 1, toSingle(c.value), ValueFormat::Memo{});
    EXPECT_EQ(row.label, "a");
    EXPECT_EQ(row.gap, c.gap) << c.widest;
    EXPECT_EQ(row.cells, c.cells) << c.value;
    EXPECT_EQ(row.eighths, c.eighths) << c.value;
    EXPECT_EQ(row.failure, c.failure) << c.value;
    EXPECT_EQ(row.value.value(), c.value);
  }
  // The blocks are looked at only where the writer may draw them.
  const ChartLayout blocks = layoutOf(kRowCases[8]);
  EXPECT_EQ(blocks.row<false>("a", 1, Single(13), ValueFormat::Memo{}).cells, 3);
}

TEST(ChartLayout, AxisIndentAndScale) {
  ChartMetrics metrics{toSingle(32765), Single(), Single(71), Single(-2), {}, {}};
  EXPECT_EQ(ChartLayout(metrics, BarStyle::kCharacters).axisIndent(), 32767);
  // -2000 / 71 = -28.17, down to -29 thousandths.
  EXPECT_EQ(ChartLayout(metrics, BarStyle::kCharacters).scale().value(), -0.029f);
  metrics.labelWidth = toSingle(32766);
  metrics.barAreaWidth = Single();
  EXPECT_EQ(errorNumberOf([&] { ChartLayout(metrics, BarStyle::kCharacters).axisIndent(); }),
            err::kOverflow);
  // The scale divides by the bar area.
  EXPECT_EQ(errorOf([&] { ChartLayout(metrics, BarStyle::kCharacters).scale(); }),
            (RaisedError{err::kDivisionByZero, "the chart line (-L) leaves no room for bars"}));
}

// Both writers turn each row into the same bytes: the bar line and the axis
// line, or the bar line up to its glyph and the row's error; in the
// Shift-JIS mode in the printed form, in the UTF-8 mode as written.
TEST(ChartLayout, BothWritersWriteTheRowsAsLaidOut) {
  using enum ValueFormat::Kind;
  // The tables keep the room the chart file's lines read.
  DataTable table = createDataTable(Single(2));
  table.labels.set(1, "a", 1);
  const std::string_view label = table.labels.view()[1];
  for (const RowCase& c : kRowCases) {
    for (TextMode mode : {TextMode::kShiftJis, TextMode::kUtf8}) {
      const bool blocks = c.style == BarStyle::kBlocks;
      if (blocks && mode == TextMode::kShiftJis) continue;
      const bool asWritten = mode == TextMode::kUtf8;
      const std::string graph = blocks ? std::string(kFullBlock) : "*";
      const std::string glyph(axisGlyph(mode)), end(lineEndBytes(mode));
      const std::string upToGlyph =
          " a" + std::string(static_cast<std::size_t>(c.gap), ' ') + glyph;
      const std::string value = !asWritten ? c.valueText : " " + c.written + c.asNumber;
      const std::string expected =
          c.failure != 0
              ? upToGlyph
              : upToGlyph + repeated(graph, static_cast<std::size_t>(c.cells)) +
                    std::string(kEighthBlocks[c.eighths]) + value + end +
                    std::string(static_cast<std::size_t>(c.widest + 2), ' ') + glyph + end;
      LabelTable texts;
      texts.resize(2);
      texts.set(1, c.written);
      BarRow row = layoutOf(c).row(label, 1, toSingle(c.value), ValueFormat::Memo{});
      if (asWritten) row.text = texts.view()[1];
      const ValueFormat format(asWritten ? kAsWritten : kSevenDigits);
      const ChartPicture picture{std::nullopt, false, blocks, false};
      // A bar divides by the largest value alone.
      const RaisedError raised{c.failure, c.failure == err::kDivisionByZero
                                              ? "no value above 0 to scale the bars by"
                                              : ""};

      StringSink itemSink;
      ChartFileChannel itemChannel(itemSink, mode);
      ItemLineWriter items(itemChannel, graph, picture, c.widest + 2, format);
      EXPECT_EQ(errorOf([&] { items.write(row, true); }), raised);
      itemChannel.flush();
      EXPECT_EQ(itemSink.bytes(), expected) << c.value;
#ifndef ZUNTA_CAREFUL_ONLY
      StringSink plainSink;
      ChartFileChannel plainChannel(plainSink, mode);
      PlainLineWriter plain(plainChannel, graph, c.widest + 2, false, format);
      EXPECT_EQ(errorOf([&] {
                  if (asWritten) {
                    plain.write<true, kAsWritten>(row, true);
                  } else {
                    plain.write<true, kSevenDigits>(row, true);
                  }
                }),
                raised);
      plainChannel.flush();
      EXPECT_EQ(plainSink.bytes(), expected) << c.value;
#endif
    }
  }
}

}  // namespace
}  // namespace zunta
