#include "chart/chart_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "errors/run_error.h"
#include "sjis.h"
#include "stop/stop_key_trap.h"
#include "string_sink.h"
#include "test_support.h"
#include "text/text_mode.h"

namespace zunta {
namespace {

using testing::errorNumberOf;

using testing::kGlyph;
using testing::repeated;
using testing::sjis;

struct Chart {
  DataTable table;
  ValueOrdering ordering;
  ChartMetrics metrics;
  StringSink sink;
  ChartFileChannel channel;
  std::vector<int> ranks;

  /// In the UTF-8 mode the records' values as written are `texts`, where
  /// given (none: written as numbers), and their units `units` (packed).
  Chart(const std::vector<std::pair<std::string, float>>& records, float columnSpan = 79,
        TextMode mode = TextMode::kShiftJis, const std::vector<std::string>& texts = {},
        const std::vector<std::uint8_t>& units = {})
      : channel(sink, mode) {
    table = createDataTable(Single(static_cast<int>(records.size()) + 1));
    table.valueTexts.resize(records.size() + 2);
    for (std::size_t i = 0; i < records.size(); ++i) {
      table.labels.set(i + 1, records[i].first, textWidth(mode, records[i].first));
      table.values[i + 1] = toSingle(records[i].second);
      if (i < texts.size()) table.valueTexts.set(i + 1, texts[i], textWidth(mode, texts[i]));
      if (i < units.size() && units[i] != 0) table.notes.unitRead(i + 1, units[i]);
    }
    table.recordCount = static_cast<int>(records.size());
    metrics = measureChart(table, toSingle(columnSpan), mode);
    ordering = ValueOrdering(table);
  }

  void render(ChartOrder order, const std::string& graphChar = "*") {
    struct Flush {  // what the channel holds, also when the chart fails
      OutputChannel& channel;
      ~Flush() { channel.flush(); }
    } flush{channel};
    renderChart(order, channel, {table, ordering, metrics, graphChar}, [this](int rank) {
      ranks.push_back(rank);
      return true;
    });
  }
};

TEST(RenderChart, WorkedExampleInTheChartFile) {
  Chart chart({{"apple", 30}, {"banana", 12.5f}, {"cherry", 7}});
  chart.render(ChartOrder::kValueOrder);
  const std::string CRLF = "\r\n";
  const std::string axis = std::string(8, ' ') + kGlyph + CRLF;
  EXPECT_EQ(chart.sink.bytes(), CRLF + sjis("**** 棒グラフ  made by ZUNTA.EXE *****") + CRLF +
                                    CRLF + std::string(21, ' ') + "[*]= .476 " + CRLF + CRLF +
                                    axis + " apple  " + kGlyph + std::string(63, '*') + " 30 " +
                                    CRLF + axis + " banana " + kGlyph + std::string(26, '*') +
                                    " 12.5 " + CRLF + axis + " cherry " + kGlyph +
                                    std::string(15, '*') + " 7 " + CRLF + axis);
  EXPECT_EQ(chart.ranks, (std::vector<int>{1, 2, 3}));
}

// The same chart as Linux text: the values as written, a blank before each
// and none after it, the scale M / B in four digits (30 / 63 = 0.47619).
TEST(RenderChart, WorkedExampleAsLinuxText) {
  Chart chart({{"apple", 30}, {"banana", 12.5f}, {"cherry", 7}}, 79, TextMode::kUtf8,
              {"30", "12.5", "7"});
  chart.render(ChartOrder::kValueOrder);
  // The axis glyph takes two columns: a blank and the line.
  const std::string glyph = " \xE2\x94\x82";
  const std::string axis = std::string(8, ' ') + glyph + "\n";
  EXPECT_EQ(chart.sink.bytes(), "\n**** 棒グラフ  made by ZUNTA.EXE *****\n\n" +
                                    std::string(21, ' ') + "[*]= 0.4762\n\n" + axis + " apple  " +
                                    glyph + std::string(63, '*') + " 30\n" + axis + " banana " +
                                    glyph + std::string(26, '*') + " 12.5\n" + axis + " cherry " +
                                    glyph + std::string(15, '*') + " 7\n" + axis);
}

// The UTF-8 scale line: "[", G, "]=", a blank and M / B in four digits, in
// the values' unit where they share one kind; nothing after "]=" where B is
// below 0.
TEST(RenderChart, ScaleLineAsLinuxText) {
  const std::uint8_t mebi = packUnit({UnitKind::kBinary, 2, 'M', false, false, 0});
  const std::uint8_t kibi = packUnit({UnitKind::kBinary, 1, 'K', false, false, 0});
  const std::uint8_t percent = packUnit({UnitKind::kPercent, 0, 0, false, false, 0});
  struct Case {
    std::vector<std::pair<std::string, float>> records;
    std::vector<std::string> texts;
    float columnSpan;
    std::string scale;
    std::vector<std::uint8_t> units = {};
  } cases[] = {
      // B = 79 - 10 - 4 - 5 = 60: 100 / 60 = 1.66667, not cut.
      {{{"ten bytes!", 100}, {"x", 1}}, {"100", "1"}, 79, "[*]= 1.667"},
      // Tiny: B = 79 - 1 - 7 - 5 = 66: 0.0001 / 66 = 1.51515e-06.
      {{{"a", 0.0001f}}, {"0.0001"}, 79, "[*]= 1.515e-06"},
      // Huge: B = 68: 3e36 / 68 = 4.41176e+34.
      {{{"a", 3e36f}}, {"3e36"}, 79, "[*]= 4.412e+34"},
      // Exact: B = 70: 35 / 70.
      {{{"a", 35}}, {"35"}, 79, "[*]= 0.5"},
      // All values negative: M = -2, B = 70.
      {{{"a", -2}, {"b", -5}}, {"-2", "-5"}, 79, "[*]= -0.02857"},
      // No room for bars: B = 20 - 12 - 4 - 5 = -1.
      {{{"twelve bytes", 100}}, {"100"}, 20, "[*]="},
      // du -h: B = 79 - 5 - 5 - 5 = 64; 185M / 64 = 2.890625M.
      {{{"build", 193986560}, {"src", 692224}}, {"185M", "676K"}, 79, "[*]= 2.891M", {mebi, kibi}},
      // B = 79 - 3 - 5 - 5 = 66: 120% / 66 = 1.81818%.
      {{{"cpu", 120}}, {"120%"}, 79, "[*]= 1.818%", {percent}},
      // Units of two kinds: none; 1024 / 66 = 15.515.
      {{{"cpu", 120}, {"mem", 1024}}, {"120%", "1K"}, 79, "[*]= 15.52", {percent, kibi}},
  };
  for (const Case& c : cases) {
    Chart chart(c.records, c.columnSpan, TextMode::kUtf8, c.texts, c.units);
    chart.render(ChartOrder::kFileOrder);
    EXPECT_NE(chart.sink.bytes().find("\n\n" + std::string(21, ' ') + c.scale + "\n\n"),
              std::string::npos)
        << chart.sink.bytes();
  }
  // Without room for bars the chart goes on, with no bar.
  Chart noRoom({{"twelve bytes", 100}}, 20, TextMode::kUtf8, {"100"});
  noRoom.render(ChartOrder::kFileOrder);
  EXPECT_TRUE(noRoom.sink.bytes().ends_with("\n twelve bytes  \xE2\x94\x82 100\n" +
                                            std::string(14, ' ') + " \xE2\x94\x82\n"));
}

TEST(RenderChart, ScaleLine) {
  struct Case {
    std::vector<std::pair<std::string, float>> records;
    float columnSpan;
    std::string scale;
  } cases[] = {
      // M = 100, B = 79 - 4 - 4 - 5 = 66... widths chosen to give B = 60: label 10, value 4.
      {{{"ten bytes!", 100}, {"x", 1}}, 79, "[*]= 1.666 "},
      // All values negative: M = -2, B = 79 - 1 - 2 - 5 = 71; -2000 / 71 = -28.17 -> -29 -> -.029.
      {{{"a", -2}, {"b", -5}}, 79, "[*]=-.029 "},
  };
  for (const Case& c : cases) {
    Chart chart(c.records, c.columnSpan);
    chart.render(ChartOrder::kFileOrder);
    EXPECT_NE(chart.sink.bytes().find("\r\n" + std::string(21, ' ') + c.scale + "\r\n"),
              std::string::npos)
        << chart.sink.bytes();
  }
}

TEST(RenderChart, LabelsAndGlyphsLineUp) {
  Chart chart({{"long label", 5}, {"", 5}, {"ab", -1}});
  chart.render(ChartOrder::kFileOrder, "#");
  const std::string& bytes = chart.sink.bytes();
  // Wl = 10: the glyph stands at columns 12 and 13 of every axis and bar line.
  EXPECT_NE(bytes.find("\r\n long label " + kGlyph + "#"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n" + std::string(12, ' ') + kGlyph + "#"),
            std::string::npos);  // empty label
  EXPECT_NE(bytes.find("\r\n ab" + std::string(9, ' ') + kGlyph + "-1 \r\n"), std::string::npos);
}

TEST(RenderChart, ValueOrderShowsEqualValuesInReverseFileOrder) {
  Chart chart({{"a", 5}, {"b", 9}, {"c", 9}, {"d", 1}});
  chart.render(ChartOrder::kValueOrder);
  const std::string& bytes = chart.sink.bytes();
  std::size_t c = bytes.find(" c "), b = bytes.find(" b "), a = bytes.find(" a "),
              d = bytes.find(" d ");
  EXPECT_LT(c, b);
  EXPECT_LT(b, a);
  EXPECT_LT(a, d);
}

// The chart file takes its lines in one piece; the same chart file written
// item by item (the channel as any OutputChannel) must get the same bytes,
// on random charts: labels of every length, wide characters, graph
// characters of one byte and of three, negative values, failing charts; in
// the UTF-8 mode values as written of every length up to the longest, wide
// digits, and values without a text.
void compareTheWays(TextMode mode) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(0, 30), letter('a', 'z'), value(-40, 400), zeros(0, 20);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::pair<std::string, float>> records;
    std::vector<std::string> texts;
    int count = 1 + round % 9;
    for (int i = 0; i < count; ++i) {
      std::string label;
      for (int n = length(random); n > 0; --n) label += static_cast<char>(letter(random));
      if (round % 3 == 0) label += mode == TextMode::kUtf8 ? "棒é" : sjis("棒");
      const int v = value(random);
      records.push_back(
          {label, round % 5 == 0 ? -static_cast<float>(v % 40) : static_cast<float>(v) / 4.0f});
      const int z = zeros(random);
      texts.push_back(z == 0   ? ""
                      : z == 1 ? "１２３"
                               : std::string(static_cast<std::size_t>(z), '0') + std::to_string(v));
    }
    // A positive maximum keeps every bar inside the bar area; every fifth
    // chart has a maximum of 0 and fails at its first bar line.
    records[0].second = round % 5 == 0 ? 0 : 100;
    for (ChartOrder order : {ChartOrder::kValueOrder, ChartOrder::kFileOrder}) {
      Chart chart(records, 79, mode, mode == TextMode::kUtf8 ? texts : std::vector<std::string>{});
      const std::string graph = mode == TextMode::kUtf8 && round % 4 == 1 ? "█"
                                : round % 2                               ? "="
                                                                          : "*";
      int chartError = errorNumberOf([&] { chart.render(order, graph); });
      StringSink itemSink;
      ChartFileChannel itemByItem(itemSink, mode);
      int itemError = errorNumberOf([&] {
        struct Flush {
          OutputChannel& channel;
          ~Flush() { channel.flush(); }
        } flush{itemByItem};
        renderChart(order, static_cast<OutputChannel&>(itemByItem),
                    {chart.table, chart.ordering, chart.metrics, graph}, [](int) { return true; });
      });
      EXPECT_EQ(chartError, itemError) << round;
      EXPECT_EQ(chart.sink.bytes(), itemSink.bytes()) << round;
    }
  }
}

TEST(RenderChart, ChartFileLinesEqualTheItemByItemLines) {
  for (TextMode mode : {TextMode::kShiftJis, TextMode::kUtf8}) {
    SCOPED_TRACE(mode == TextMode::kUtf8 ? "UTF-8" : "Shift-JIS");
    compareTheWays(mode);
  }
}

// A chart of many batches: the lines made in place hand on the same batches
// as item by item, also where a batch fills inside a record's lines.
TEST(RenderChart, LongChartsHandOnTheSameBatchesEitherWay) {
  std::mt19937 random(21);
  std::uniform_int_distribution<int> length(1, 40), letter('a', 'z'), value(1, 100000);
  std::vector<std::pair<std::string, float>> records;
  for (int i = 0; i < 3000; ++i) {
    std::string label;
    for (int n = length(random); n > 0; --n) label += static_cast<char>(letter(random));
    records.push_back({label, static_cast<float>(value(random)) / 100.0f});
  }
  for (ChartOrder order : {ChartOrder::kValueOrder, ChartOrder::kFileOrder}) {
    Chart chart(records);
    chart.render(order);
    StringSink itemSink;
    ChartFileChannel itemByItem(itemSink, TextMode::kShiftJis);
    renderChart(order, static_cast<OutputChannel&>(itemByItem),
                {chart.table, chart.ordering, chart.metrics, "*"}, [](int) { return true; });
    itemByItem.flush();
    ASSERT_GT(chart.sink.bytes().size(), 4u * 65536);
    EXPECT_EQ(chart.sink.bytes(), itemSink.bytes());
    EXPECT_EQ(chart.sink.pieces(), itemSink.pieces());
  }
}

// The chart file's lines are made in one piece up to a label of 64 bytes,
// a gap of 64 blanks and a bar of 512 bytes, and item by item beyond: the
// same lines either way, by the rules (B = span - Wl - value width - 5).
TEST(RenderChart, LinesOnBothSidesOfTheOnePieceSizes) {
  struct Case {
    std::vector<std::pair<std::string, float>> records;
    float columnSpan;
    std::string graph;
    std::string barLine;  // the last record's, then its axis line
  } cases[] = {
      {{{std::string(64, 'l'), 10}},
       92,
       "*",
       " " + std::string(64, 'l') + " " + kGlyph + std::string(20, '*') + " 10 "},
      {{{std::string(65, 'l'), 10}},
       93,
       "*",
       " " + std::string(65, 'l') + " " + kGlyph + std::string(20, '*') + " 10 "},
      {{{std::string(64, 'w'), 1}, {"a", 10}},
       92,
       "*",
       " a" + std::string(64, ' ') + kGlyph + std::string(20, '*') + " 10 "},
      {{{std::string(65, 'w'), 1}, {"a", 10}},
       93,
       "*",
       " a" + std::string(65, ' ') + kGlyph + std::string(20, '*') + " 10 "},
      {{{"a", 10}}, 521, "*", " a " + kGlyph + std::string(512, '*') + " 10 "},
      {{{"a", 10}}, 522, "*", " a " + kGlyph + std::string(513, '*') + " 10 "},
      {{{"a", 10}}, 265, sjis("■"), " a " + kGlyph + repeated(sjis("■"), 256) + " 10 "},
      {{{"a", 10}}, 266, sjis("■"), " a " + kGlyph + repeated(sjis("■"), 257) + " 10 "},
  };
  for (const Case& c : cases) {
    Chart chart(c.records, c.columnSpan);
    chart.render(ChartOrder::kFileOrder, c.graph);
    const auto widest = static_cast<std::size_t>(chart.metrics.labelWidth.value());
    const std::string axis = std::string(widest + 2, ' ') + kGlyph + "\r\n";
    EXPECT_TRUE(chart.sink.bytes().ends_with("\r\n" + axis + c.barLine + "\r\n" + axis))
        << c.barLine.size();
  }
}

// An empty data file leaves record 1 without a label ever stored: an empty
// label with no bytes behind it, value 0, so the first bar fails with 11.
TEST(RenderChart, RecordWhoseLabelWasNeverStored) {
  DataTable table = createDataTable(Single(101));
  table.recordCount = 1;
  ChartMetrics metrics = measureChart(table, Single(79), TextMode::kShiftJis);
  ValueOrdering ordering(table);
  StringSink sink;
  ChartFileChannel channel(sink, TextMode::kShiftJis);
  EXPECT_EQ(errorNumberOf([&] {
              renderChart(ChartOrder::kValueOrder, channel, {table, ordering, metrics, "*"},
                          [](int) { return true; });
            }),
            err::kDivisionByZero);
  channel.flush();
  EXPECT_EQ(sink.bytes(), "\r\n" + sjis("**** 棒グラフ  made by ZUNTA.EXE *****") + "\r\n\r\n" +
                              std::string(21, ' ') + "[*]= 0 \r\n\r\n  " + kGlyph + "\r\n  " +
                              kGlyph);
}

// A STOP pressed while a coloured bar is handed on (long bars cross the
// chart file's batches) is acted on only after the bar's colour ends.
TEST(RenderChart, StopDuringAColouredBarIsActedOnAfterItsEnd) {
  struct PressingSink final : ByteSink {
    std::string bytes;
    void put(std::string_view piece) override {
      bytes.append(piece);
      if (piece.find(kColorStart) != std::string_view::npos) StopKeyTrap::ofProcess().press(0);
    }
  } sink;
  struct Stopped {};
  StopKeyTrap& stop = StopKeyTrap::ofProcess();
  stop.reset();
  stop.define();
  stop.enable();
  stop.bind([] { throw Stopped{}; });
  Chart chart({{"a", 5}, {"b", 5}, {"c", 5}, {"d", 5}}, 30000);
  ChartFileChannel channel(sink, TextMode::kShiftJis);
  ChartPicture picture;
  picture.color = true;
  bool stopped = false;
  try {
    renderChart(ChartOrder::kFileOrder, channel,
                {chart.table, chart.ordering, chart.metrics, "*", picture}, {});
  } catch (const Stopped&) {
    stopped = true;
  }
  stop.reset();
  channel.flush();
  ASSERT_TRUE(stopped);
  // The first batch went inside the third bar; the check point after its end acted.
  ASSERT_GT(sink.bytes.size(), std::size_t{1} << 16);
  EXPECT_TRUE(sink.bytes.ends_with(repeated("*", 100) + std::string(kColorEnd)));
}

TEST(RenderChart, Failures) {
  // B = 0: after the three header lines.
  Chart zeroArea({{"twelve bytes", 100}}, 21);
  EXPECT_EQ(errorNumberOf([&] { zeroArea.render(ChartOrder::kValueOrder); }), err::kDivisionByZero);
  EXPECT_EQ(zeroArea.sink.bytes(),
            "\r\n" + sjis("**** 棒グラフ  made by ZUNTA.EXE *****") + "\r\n\r\n");
  // A label of 32,766 bytes: the first axis run would be 32,768 blanks.
  Chart wide({{std::string(32766, 'w'), 1}});
  EXPECT_EQ(errorNumberOf([&] { wide.render(ChartOrder::kValueOrder); }), err::kOverflow);
  EXPECT_NE(wide.sink.bytes().find("[*]="), std::string::npos);
  EXPECT_EQ(wide.sink.bytes().find(kGlyph), std::string::npos);
  // All-negative data asking for a bar past 32,767 characters stops at its glyph.
  Chart longBar({{"a", -1}, {"b", -1000}});
  EXPECT_EQ(errorNumberOf([&] { longBar.render(ChartOrder::kFileOrder); }), err::kOverflow);
  EXPECT_TRUE(longBar.sink.bytes().ends_with(" b " + kGlyph))
      << longBar.sink.bytes().substr(longBar.sink.bytes().size() - 20);
}

}  // namespace
}  // namespace zunta
