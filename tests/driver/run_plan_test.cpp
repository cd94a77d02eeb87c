#include "driver/run_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace zunta {
namespace {

using Words = std::vector<std::string>;

using testing::joined;

// The options and the typed words of `words`, as a run reads them;
// `environmentWords` as ZUNTA_OPTIONS's.
struct ReadWords {
  ChartOptions options;
  TypedWords typed;
};
ReadWords readWords(const Words& words,
                    std::optional<std::string_view> environmentWords = std::nullopt) {
  ReadWords read;
  const TailResult result = interpretCommandTail(readCommandTail(words), read.options, read.typed,
                                                 false, environmentWords);
  EXPECT_EQ(result.outcome, TailOutcome::kOptions) << joined(words);
  return read;
}

RunEnvironment environmentOf(bool japanese, bool terminal, int columns = 0, int rows = 0) {
  RunEnvironment environment;
  environment.japaneseLocale = japanese;
  environment.outputIsTerminal = terminal;
  environment.outputColumns = columns;
  environment.outputRows = rows;
  return environment;
}

// --width=auto takes C columns of a terminal the chart goes to (12 to
// 1002): N = C - 2 and a console of the larger of 80 and C; an English
// terminal's chart is as --width=auto without -L or --width, and -P's page
// its rows (4 to 255, else 24); --width=N is a console of the larger of 80
// and N + 2.
TEST(ChartSize, WidthsAndPagesAsTheTerminalSettlesThem) {
  struct Case {
    Words words;
    bool japanese, terminal;
    int columns, rows;
    float columnLimit;
    int consoleWidth;
    float pageLines;
  } cases[] = {
      {{"d"}, true, false, 0, 0, 78, 0, 0},
      {{"d"}, true, true, 120, 40, 78, 0, 0},
      {{"d"}, false, true, 120, 40, 118, 120, 0},
      {{"-L60", "d"}, false, true, 120, 40, 60, 0, 0},
      {{"--width=100", "d"}, false, true, 120, 40, 100, 102, 0},
      {{"d", "c.txt"}, false, true, 120, 40, 78, 0, 0},
      {{"--width=auto", "d"}, true, true, 100, 40, 98, 100, 0},
      {{"--width=auto", "d"}, true, true, 12, 40, 10, 80, 0},
      {{"--width=auto", "d"}, true, true, 11, 40, 78, 0, 0},
      {{"--width=auto", "d"}, true, true, 1003, 40, 78, 0, 0},
      {{"--width=auto", "d"}, true, false, 100, 40, 78, 0, 0},
      {{"--width=auto", "d", "c.txt"}, true, true, 100, 40, 78, 0, 0},
      {{"--width=auto", "-L60", "d"}, true, true, 100, 40, 60, 0, 0},
      {{"--width=120", "d"}, true, false, 0, 0, 120, 122, 0},
      {{"--width=10", "d"}, true, false, 0, 0, 10, 80, 0},
      {{"--width=120", "-L60", "d"}, true, false, 0, 0, 60, 0, 0},
      {{"-P", "d"}, true, true, 120, 40, 78, 0, 24},
      {{"-P", "d"}, false, true, 120, 40, 118, 120, 40},
      {{"-P", "d"}, false, true, 120, 3, 118, 120, 24},
      {{"-P", "d"}, false, true, 120, 256, 118, 120, 24},
      {{"-P30", "d"}, false, true, 120, 40, 118, 120, 30},
  };
  for (const Case& c : cases) {
    const ReadWords words = readWords(c.words);
    const ChartSize size =
        chartSizeOf(words.options, environmentOf(c.japanese, c.terminal, c.columns, c.rows));
    EXPECT_EQ(size.columnLimit.value(), c.columnLimit) << joined(c.words) << c.columns;
    EXPECT_EQ(size.consoleWidth, c.consoleWidth) << joined(c.words) << c.columns;
    EXPECT_EQ(size.pageLines.value(), c.pageLines) << joined(c.words) << c.rows;
    // The plan charts at the size the console is set to.
    RunPlan plan;
    EXPECT_EQ(planRun(words.options, words.typed, TextMode::kShiftJis,
                      environmentOf(c.japanese, c.terminal, c.columns, c.rows), plan),
              std::nullopt);
    EXPECT_EQ(plan.chart.columnLimit.value(), c.columnLimit) << joined(c.words);
    EXPECT_EQ(plan.chart.pageLines.value(), c.pageLines) << joined(c.words);
  }
}

// The bars' character and the picture in the run's mode, or the refusal
// that ends the run with the usage screen.
TEST(RunPlan, PictureInTheTextMode) {
  constexpr TextMode kSjis = TextMode::kShiftJis, kUtf8 = TextMode::kUtf8;
  const std::string block = "\xE2\x96\x88";
  struct Case {
    Words words;
    std::optional<std::string_view> environmentWords;
    TextMode mode;
    std::string graphChar;
    bool blocks;
    std::optional<std::string> title;
    // The refusal: its kind, the word it names and what it says.
    FailureCause::Kind refusal;
    std::string word;
    std::string_view detail;
  } cases[] = {
      {{"d"}, {}, kSjis, "*", false, {}, FailureCause::Kind::kNone, "", ""},
      // -G: one byte in Shift-JIS, the whole character in UTF-8.
      {{"-G\xC3\xA9", "d"}, {}, kSjis, "\xC3", false, {}, FailureCause::Kind::kNone, "", ""},
      {{"-G\xC3\xA9", "d"}, {}, kUtf8, "\xC3\xA9", false, {}, FailureCause::Kind::kNone, "", ""},
      {{"-G\xE6\xA3\x92", "d"},
       {},
       kUtf8,
       "",
       false,
       {},
       FailureCause::Kind::kGraphCharWidth,
       "",
       ""},
      {{"-G\x1B", "d"}, {}, kSjis, "\x1B", false, {}, FailureCause::Kind::kNone, "", ""},
      {{"-G\x1B", "d"},
       {},
       kUtf8,
       "",
       false,
       {},
       FailureCause::Kind::kBadLongOption,
       "-G",
       "needs a printable character"},
      // Blocks draw the bars whatever -G says, its checks included.
      {{"--blocks", "-G\xE6\xA3\x92", "d"},
       {},
       kUtf8,
       block,
       true,
       {},
       FailureCause::Kind::kNone,
       "",
       ""},
      {{"--blocks", "d"},
       {},
       kSjis,
       "",
       false,
       {},
       FailureCause::Kind::kBadLongOption,
       "--blocks",
       "needs the UTF-8 mode (-U1)"},
      // ZUNTA_OPTIONS's blocks are left out of a Shift-JIS chart.
      {{"d"}, "--blocks", kSjis, "*", false, {}, FailureCause::Kind::kNone, "", ""},
      {{"d"}, "--blocks", kUtf8, block, true, {}, FailureCause::Kind::kNone, "", ""},
      // The title in the mode's text: 棒 is 0x96 0x5F in Shift-JIS.
      {{"--title=\xE6\xA3\x92", "d"},
       {},
       kSjis,
       "*",
       false,
       "\x96\x5F",
       FailureCause::Kind::kNone,
       "",
       ""},
      {{"--title=\xE6\xA3\x92", "d"},
       {},
       kUtf8,
       "*",
       false,
       "\xE6\xA3\x92",
       FailureCause::Kind::kNone,
       "",
       ""},
      {{"--Title=Caf\xC3\xA9", "d"},
       {},
       kSjis,
       "",
       false,
       {},
       FailureCause::Kind::kBadLongOption,
       "--Title=Caf\xC3\xA9",
       "has characters Shift-JIS lacks (-U1 draws a UTF-8 chart)"},
  };
  for (const Case& c : cases) {
    const ReadWords words = readWords(c.words, c.environmentWords);
    RunPlan plan;
    const std::optional<RunEnd> refused =
        planRun(words.options, words.typed, c.mode, environmentOf(true, true), plan);
    if (c.refusal != FailureCause::Kind::kNone) {
      ASSERT_TRUE(refused) << joined(c.words);
      const RunEnd& end = *refused;
      EXPECT_EQ(end.status, ExitStatus::kUsage) << joined(c.words);
      EXPECT_EQ(end.cause.kind, c.refusal) << joined(c.words);
      EXPECT_EQ(end.cause.fileName, c.word) << joined(c.words);
      EXPECT_EQ(end.cause.detail, c.detail) << joined(c.words);
      continue;
    }
    ASSERT_FALSE(refused) << joined(c.words);
    const ChartPlan& chart = plan.chart;
    EXPECT_EQ(chart.graphChar, c.graphChar) << joined(c.words);
    EXPECT_EQ(chart.picture.blocks, c.blocks) << joined(c.words);
    EXPECT_EQ(chart.picture.title, c.title) << joined(c.words);
  }
}

// The plan of options as read, in the UTF-8 mode unless told; it views their bytes.
RunPlan planOf(const ReadWords& read, TextMode mode = TextMode::kUtf8) {
  RunPlan plan;
  EXPECT_EQ(planRun(read.options, read.typed, mode, environmentOf(true, false), plan),
            std::nullopt);
  return plan;
}

// What the options give the load, the chart's order and where it goes.
TEST(RunPlan, LoadAndOutputAsTheOptionsSay) {
  const ReadWords plainWords = readWords({"d.txt"});
  const RunPlan plain = planOf(plainWords);
  EXPECT_EQ(plain.load.dataFileName, "d.txt");
  EXPECT_EQ(plain.load.form.shape, RecordShape::kLabelFirst);
  EXPECT_EQ(plain.load.form.delimiter, ',');
  EXPECT_EQ(plain.load.recordLimit.value(), 100);
  EXPECT_FALSE(plain.load.recordLimitGiven);
  EXPECT_TRUE(plain.chart.sortByValue);
  EXPECT_EQ(plain.output.chartFileName, "");
  EXPECT_EQ(plain.output.color, ColorWhen::kNever);

  const ReadWords columnsWords =
      readWords({"--columns=2,5", "--delimiter=tab", "--header", "--units", "-S0", "-D50",
                 "--color=auto", "d.txt", "c.txt"});
  const RunPlan columns = planOf(columnsWords);
  EXPECT_EQ(columns.load.form.shape, RecordShape::kColumns);
  EXPECT_EQ(columns.load.form.columns.label, 2);
  EXPECT_EQ(columns.load.form.columns.value, 5);
  EXPECT_EQ(columns.load.form.delimiter, '\t');
  EXPECT_TRUE(columns.load.form.header);
  EXPECT_TRUE(columns.load.form.units);
  EXPECT_EQ(columns.load.recordLimit.value(), 50);
  EXPECT_TRUE(columns.load.recordLimitGiven);
  EXPECT_FALSE(columns.chart.sortByValue);
  EXPECT_EQ(columns.output.chartFileName, "c.txt");
  EXPECT_EQ(columns.output.color, ColorWhen::kAuto);

  const ReadWords valueFirstWords =
      readWords({"--value-first", "--delimiter=blank", "--top=5", "d.txt"});
  const RunPlan valueFirst = planOf(valueFirstWords);
  EXPECT_EQ(valueFirst.load.form.shape, RecordShape::kValueFirst);
  EXPECT_EQ(valueFirst.load.form.delimiter, ' ');
  EXPECT_EQ(valueFirst.load.top, 5);

  // Linux text's label written value first runs to the line end, unless a
  // delimiter is given; blanks separate the value last's items.
  const ReadWords linuxWords = readWords({"--value-first", "--comments=;", "d.txt"});
  EXPECT_TRUE(planOf(linuxWords).load.form.labelToLineEnd);
  EXPECT_EQ(planOf(linuxWords).load.form.comments, ';');
  EXPECT_FALSE(planOf(linuxWords).load.delimiterNamed);
  EXPECT_FALSE(planOf(linuxWords, TextMode::kShiftJis).load.form.labelToLineEnd);
  EXPECT_FALSE(planOf(valueFirstWords).load.form.labelToLineEnd);
  EXPECT_TRUE(planOf(valueFirstWords).load.delimiterNamed);
  const ReadWords valueLastWords = readWords({"--value-last", "--comments", "d.txt"});
  const RunPlan valueLast = planOf(valueLastWords);
  EXPECT_EQ(valueLast.load.form.shape, RecordShape::kValueLast);
  EXPECT_EQ(valueLast.load.form.delimiter, kBlankRuns);
  EXPECT_EQ(valueLast.load.form.comments, '#');
  EXPECT_TRUE(valueLast.load.delimiterNamed);

  // --count --columns=L counts each line's L-th item.
  const ReadWords countWords = readWords({"--count", "--columns=3", "d.txt"});
  const RunPlan count = planOf(countWords);
  EXPECT_TRUE(count.load.count);
  EXPECT_EQ(count.load.form.shape, RecordShape::kColumns);
  EXPECT_EQ(count.load.form.columns.label, 3);
}

}  // namespace
}  // namespace zunta
