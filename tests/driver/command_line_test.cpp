/*
 * Checks how a command line becomes chart options or a reason to stop. Words first go through
 * readCommandTail, which keeps them as typed and in upper case; interpretCommandTail then fills a
 * ChartOptions and a TypedWords and returns an outcome, with the word and the problem it concerns.
 * Errors in option numbers are raised instead of returned. givenDataFileName works from the tail
 * alone, and settleColumnNames later turns column names into numbers once a header is known. Most
 * tests are tables whose loops print the row's words when a check fails.
 */
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/run_error.h"
#include "test_support.h"

namespace zunta {
namespace {

using Words = std::vector<std::string>;

using testing::joined;

// Runs both steps with the typed words thrown away, for tests that look only at the options and
// the result. It leaves out the argument about standard input, so an empty tail ends here as
// kNoDataFileName.
TailResult interpret(const Words& words, ChartOptions& options) {
  TypedWords typed;
  return interpretCommandTail(readCommandTail(words), options, typed);
}

// Upper case is made with Shift-JIS characters in mind: 0x82 is a lead byte, so the "a" after it
// belongs to that character and only "b" is folded. The literals are split after \x82 because a
// hex escape would otherwise swallow the "ab" as further digits.
TEST(ReadCommandTail, EachArgumentIsOneWordTakenWhole) {
  CommandTail tail = readCommandTail({"-l60", "my data.txt", "a\rb"});
  EXPECT_EQ(tail.asGiven, (Words{"-l60", "my data.txt", "a\rb"}));
  EXPECT_EQ(tail.upper, (Words{"-L60", "MY DATA.TXT", "A\rB"}));
  EXPECT_EQ(readCommandTail({"\x82"
                             "ab"})
                .upper,
            Words{"\x82"
                  "aB"});                             // a second byte stays
  EXPECT_EQ(readCommandTail({}).asGiven, Words{""});  // no arguments: one empty word
}

TEST(InterpretCommandTail, Options) {
  // The order of the fields is the order of the values in each row, so a new field needs a value
  // in the same place in each row.
  struct Case {
    Words words;
    float columnLimit;
    bool sortByValue;
    std::string graphChar;
    bool pausing;
    float pageLines;
    float recordLimit;
    // Names are compared byte for byte as typed. A lone name is the data file; of two, the first
    // is the data file and the second the chart file. That is why "60" becomes the data file in
    // "-L 60 DATA.TXT", yet is ignored when -S0 follows it.
    std::string data, chart;
  } cases[] = {
      {{"-L60", "DATA.TXT"}, 60, true, "*", false, 0, 100, "DATA.TXT", ""},
      {{"-l60", "data.txt"}, 60, true, "*", false, 0, 100, "data.txt", ""},
      {{"-L100", "DATA.TXT"}, 10, true, "*", false, 0, 100, "DATA.TXT", ""},
      {{"-D12345", "DATA.TXT"}, 78, true, "*", false, 0, 1234, "DATA.TXT", ""},
      {{"-L", "DATA.TXT"}, 78, true, "*", false, 0, 100, "DATA.TXT", ""},
      {{"-L0", "DATA.TXT"}, 78, true, "*", false, 0, 100, "DATA.TXT", ""},
      {{"-L60", "-L", "DATA.TXT"}, 78, true, "*", false, 0, 100, "DATA.TXT", ""},
      {{"-ga", "DATA.TXT"}, 78, true, "A", false, 0, 100, "DATA.TXT", ""},
      {{"-G", "DATA.TXT"}, 78, true, "*", false, 0, 100, "DATA.TXT", ""},
      {{"-G\x82\xA0", "DATA.TXT"}, 78, true, "\x82", false, 0, 100, "DATA.TXT", ""},
      {{"-S2", "DATA.TXT"}, 78, true, "*", false, 0, 100, "DATA.TXT", ""},
      {{"-S0", "-S1", "DATA.TXT"}, 78, true, "*", false, 0, 100, "DATA.TXT", ""},
      {{"-S1", "-S0", "DATA.TXT"}, 78, false, "*", false, 0, 100, "DATA.TXT", ""},
      {{"-P", "DATA.TXT"}, 78, true, "*", true, 24, 100, "DATA.TXT", ""},
      {{"-P0", "DATA.TXT"}, 78, true, "*", true, 24, 100, "DATA.TXT", ""},
      {{"-P30", "DATA.TXT"}, 78, true, "*", true, 30, 100, "DATA.TXT", ""},
      {{"-L6\t0", "DATA.TXT"}, 6, true, "*", false, 0, 100, "DATA.TXT", ""},
      {{"-D5.5", "a"}, 78, true, "*", false, 0, 5.5, "a", ""},
      {{"-D-5", "a"}, 78, true, "*", false, 0, -5, "a", ""},
      // File names keep their case and bytes; "/" and "-" inside are theirs.
      {{"DATA.TXT", "CHART.TXT"}, 78, true, "*", false, 0, 100, "DATA.TXT", "CHART.TXT"},
      {{"-S0", "data.txt", "chart.txt"}, 78, false, "*", false, 0, 100, "data.txt", "chart.txt"},
      {{"my-data.txt", "out.txt"}, 78, true, "*", false, 0, 100, "my-data.txt", "out.txt"},
      {{"data/in.txt", "out.txt"}, 78, true, "*", false, 0, 100, "data/in.txt", "out.txt"},
      {{"./in.txt", "out.txt"}, 78, true, "*", false, 0, 100, "./in.txt", "out.txt"},
      {{"/srv/in.txt", "out.txt"}, 78, true, "*", false, 0, 100, "/srv/in.txt", "out.txt"},
      {{"/L60", "DATA.TXT"}, 78, true, "*", false, 0, 100, "/L60", "DATA.TXT"},
      {{"Sales 2024.csv"}, 78, true, "*", false, 0, 100, "Sales 2024.csv", ""},
      {{"-"}, 78, true, "*", false, 0, 100, "-", ""},
      {{"fruit.txt", "-"}, 78, true, "*", false, 0, 100, "fruit.txt", "-"},
      {{"-L60", "-"}, 60, true, "*", false, 0, 100, "-", ""},
      // A word of digits before the names is ignored, as "-L 60" always did.
      {{"-L", "60", "-S0", "DATA.TXT"}, 78, false, "*", false, 0, 100, "DATA.TXT", ""},
      {{"-L", "60", "DATA.TXT"}, 78, true, "*", false, 0, 100, "60", "DATA.TXT"},
      {{"DATA.TXT", ""}, 78, true, "*", false, 0, 100, "DATA.TXT", ""},
  };
  for (const Case& c : cases) {
    // Fresh options for each row, so that what one row sets cannot make the next one pass.
    ChartOptions o;
    EXPECT_EQ(interpret(c.words, o).outcome, TailOutcome::kOptions) << joined(c.words);
    // Exact comparison of floats is fine here: the expected values, 5.5 and -5 among them, are
    // held exactly in binary.
    EXPECT_EQ(o.columnLimit.value(), c.columnLimit) << joined(c.words);
    EXPECT_EQ(o.sortByValue, c.sortByValue) << joined(c.words);
    EXPECT_EQ(o.graphChar, c.graphChar) << joined(c.words);
    EXPECT_EQ(o.pausing, c.pausing) << joined(c.words);
    EXPECT_EQ(o.pageLines.value(), c.pageLines) << joined(c.words);
    EXPECT_EQ(o.recordLimit.value(), c.recordLimit) << joined(c.words);
    EXPECT_EQ(o.dataFileName, c.data) << joined(c.words);
    EXPECT_EQ(o.chartFileName, c.chart) << joined(c.words);
  }
}

// The rows fix which finding wins when several apply. A request for usage, help or version beats
// stray words and unknown options, as in "a b c --Help", but after "--" it is merely a name. An
// option after the names beats a stray word. With three names the last two are taken as the files,
// so the stray word is the first: A.TXT.
TEST(InterpretCommandTail, Outcomes) {
  struct Case {
    Words words;
    TailOutcome outcome;
    // The word the result names, spelt as typed; empty for the outcomes that blame no single word.
    std::string word;
  } cases[] = {
      {{"-H", "DATA.TXT"}, TailOutcome::kUsageAsked, ""},
      {{"-?", "DATA.TXT"}, TailOutcome::kUsageAsked, ""},
      {{"-X", "-H", "-Q", "DATA.TXT"}, TailOutcome::kUsageAsked, ""},
      {{"-H"}, TailOutcome::kUsageAsked, ""},
      {{"-h"}, TailOutcome::kUsageAsked, ""},
      {{"DATA.TXT", "-H"}, TailOutcome::kUsageAsked, ""},
      {{"-H5", "DATA.TXT"}, TailOutcome::kUsageAsked, ""},  // the letter H, as documented
      {{"--help"}, TailOutcome::kHelpAsked, ""},
      {{"a", "b", "c", "--Help"}, TailOutcome::kHelpAsked, ""},
      {{"--version"}, TailOutcome::kVersionAsked, ""},
      {{"-H", "--version"}, TailOutcome::kUsageAsked, ""},  // the first of them acts
      {{"--version", "-H"}, TailOutcome::kVersionAsked, ""},
      {{}, TailOutcome::kNoDataFileName, ""},
      {{""}, TailOutcome::kNoDataFileName, ""},
      {{"-L60", "", "DATA.TXT"},
       TailOutcome::kNoDataFileName,
       ""},  // the empty word is the data file
      {{"-P", "DATA.TXT", "CHART.TXT"}, TailOutcome::kPagingRefused, ""},
      {{"-P", "DATA.TXT", "-"}, TailOutcome::kPagingRefused, ""},
      {{"A.TXT", "B.TXT", "C.TXT"}, TailOutcome::kStrayWord, "A.TXT"},
      {{"-S0", "a.txt", "b.txt", "c.txt"}, TailOutcome::kStrayWord, "a.txt"},
      {{"-", "a.txt", "b.txt"}, TailOutcome::kStrayWord, "-"},
      {{"1.2.3", "a.txt", "b.txt"}, TailOutcome::kStrayWord, "1.2.3"},
      {{"data.txt", "-L60"}, TailOutcome::kOptionAfterNames, "-L60"},
      {{"-S0", "data.txt", "-l60"}, TailOutcome::kOptionAfterNames, "-l60"},
      // An option after the names is named before a stray word.
      {{"a.txt", "b.txt", "--bogus"}, TailOutcome::kOptionAfterNames, "--bogus"},
      // So it is with an option between them, and any number of names.
      {{"a.txt", "-S1", "-x.txt"}, TailOutcome::kOptionAfterNames, "-x.txt"},
      {{"a.txt", "b.txt", "-S1", "-x.txt"}, TailOutcome::kOptionAfterNames, "-x.txt"},
      {{"-S1", "-x.txt"}, TailOutcome::kNoDataFileName, ""},  // an option last names no file
      {{"--value-first", "--columns=1,2", "d.txt"}, TailOutcome::kOptionConflict, ""},
      // Long options: one word each, never the next word.
      {{"--colour=60", "DATA.TXT"}, TailOutcome::kBadLongOption, "--colour=60"},
      {{"--width=60", "DATA.TXT"}, TailOutcome::kOptions, ""},
      {{"--Nosuch=x", "DATA.TXT"}, TailOutcome::kBadLongOption, "--Nosuch=x"},
      {{"--title", "Sales", "fruit.txt"}, TailOutcome::kBadLongOption, "--title"},
      {{"--Title=\x1B[2J", "DATA.TXT"}, TailOutcome::kBadLongOption, "--Title=\x1B[2J"},
      {{"--top=0", "DATA.TXT"}, TailOutcome::kBadLongOption, "--top=0"},
      {{"--top=16001", "DATA.TXT"}, TailOutcome::kBadLongOption, "--top=16001"},
      {{"--color=sometimes", "DATA.TXT"}, TailOutcome::kBadLongOption, "--color=sometimes"},
      {{"--compact=1", "DATA.TXT"}, TailOutcome::kBadLongOption, "--compact=1"},
      {{"--quiet=1", "DATA.TXT"}, TailOutcome::kBadLongOption, "--quiet=1"},
      {{"--help=x", "DATA.TXT"}, TailOutcome::kBadLongOption, "--help=x"},
      {{"--", "DATA.TXT"}, TailOutcome::kOptions, ""},
      {{"--QUIET", "DATA.TXT"}, TailOutcome::kOptions, ""},
      // After `--` every word is a file name, and -H, --help a name too.
      {{"--", "-H"}, TailOutcome::kOptions, ""},
      {{"--", "--version", "-x.txt"}, TailOutcome::kOptions, ""},
      {{"-H", "--", "d.txt"}, TailOutcome::kUsageAsked, ""},
      {{"--"}, TailOutcome::kNoDataFileName, ""},
      {{"d.txt", "--"}, TailOutcome::kStrayWord, "d.txt"},
      {{"--", "a.txt", "b.txt", "c.txt", "d.txt"}, TailOutcome::kStrayWord, "a.txt"},
      {{"--", "-P", "d.txt", "c.txt"}, TailOutcome::kStrayWord, "-P"},
      {{"-P", "--", "d.txt", "c.txt"}, TailOutcome::kPagingRefused, ""},
  };
  for (const Case& c : cases) {
    ChartOptions o;
    TailResult result = interpret(c.words, o);
    EXPECT_EQ(result.outcome, c.outcome) << joined(c.words);
    // Checked for each outcome, so a word left in a result that should name none also fails.
    EXPECT_EQ(result.word, c.word) << joined(c.words);
  }
  // Words are not limited in number.
  Words many(40, "-S0");
  // The name has to come last, since an option after it would end as kOptionAfterNames.
  many.push_back("DATA.TXT");
  ChartOptions o;
  interpret(many, o);
  // Sorting is on by default, so false here shows that the long tail was really read.
  EXPECT_FALSE(o.sortByValue);
}

// The data file's name, whatever the rest of the words: what standard
// output must not be written over, even by a screen.
TEST(GivenDataFileName, IsTheNameTheWordsGiveTheDataFile) {
  // Many rows are tails that interpretCommandTail refuses, and a name must still come out. With
  // "a.txt b.txt c.txt" it is b.txt, as the last two words are the files and a.txt is the stray
  // one. Once "--" stands in the tail only the words after it are names, so "d.txt --" gives none.
  struct Case {
    Words words;
    std::string data;
  } cases[] = {
      {{}, ""},
      {{"d.txt"}, "d.txt"},
      {{"d.txt", "c.txt"}, "d.txt"},
      {{"-L60", "d.txt", "-"}, "d.txt"},
      {{"--bogus", "d.txt"}, "d.txt"},
      {{"-H", "d.txt"}, "d.txt"},
      {{"a.txt", "b.txt", "c.txt"}, "b.txt"},
      {{"d.txt", "--bogus"}, "d.txt"},
      {{"d.txt", "-S1", "-L", "60", "-x.txt"}, "d.txt"},
      {{"-S1", "-x.txt"}, ""},
      {{"--", "-x.txt"}, "-x.txt"},
      {{"-S1", "--", "-d.txt", "-c.txt"}, "-d.txt"},
      {{"d.txt", "--"}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(givenDataFileName(readCommandTail(c.words)), c.data) << joined(c.words);
}

// Standard input that is no terminal is the data file when none is named.
TEST(InterpretCommandTail, StandardInputIsTheDataFileWhenNoneIsNamed) {
  // A missing name and an empty one are treated alike: both become "-". An empty first word still
  // holds its place, so in the row with out.txt that word stays the chart file.
  struct Case {
    Words words;
    std::string data;
    std::string chart;
  } cases[] = {
      {{}, "-", ""},
      {{""}, "-", ""},
      {{"-S0", "--value-first"}, "-", ""},
      {{"", "out.txt"}, "-", "out.txt"},
      {{"data.txt", ""}, "data.txt", ""},
      {{"-L60", "data.txt"}, "data.txt", ""},
  };
  for (const Case& c : cases) {
    ChartOptions o;
    TypedWords typed;
    // The final true says that standard input can serve as the data. Without it, the same empty
    // tail is kNoDataFileName in the Outcomes test.
    TailResult result = interpretCommandTail(readCommandTail(c.words), o, typed, true);
    EXPECT_EQ(result.outcome, TailOutcome::kOptions) << joined(c.words);
    EXPECT_EQ(o.dataFileName, c.data) << joined(c.words);
    EXPECT_EQ(o.chartFileName, c.chart) << joined(c.words);
  }
  // Paging into a chart file is refused as before.
  ChartOptions o;
  TypedWords typed;
  // The empty word is accepted as standard input, so what remains to refuse is -P together with a
  // chart file.
  EXPECT_EQ(interpretCommandTail(readCommandTail({"-P", "", "out.txt"}), o, typed, true).outcome,
            TailOutcome::kPagingRefused);
}

TEST(InterpretCommandTail, LongOptions) {
  struct Case {
    Words words;
    // The reason given for refusing a long option, empty when none was refused. The quiet flag is
    // checked beside it because it must hold even on failure: "--quiet=" is refused for its value
    // and still sets it.
    std::string_view problem;
    bool quiet;
  } cases[] = {
      {{"--quiet", "d.txt"}, "", true},
      {{"-S0", "--Quiet", "d.txt"}, "", true},
      {{"--quiet=", "d.txt"}, "takes no value", true},
      {{"--nosuch", "d.txt"}, "unknown option (zunta --help lists the options)", false},
      // --quiet counts wherever it stands, before the word in error too.
      {{"--nosuch", "--quiet", "d.txt"}, "unknown option (zunta --help lists the options)", true},
  };
  for (const Case& c : cases) {
    ChartOptions o;
    TailResult result = interpret(c.words, o);
    EXPECT_EQ(result.problem, c.problem) << joined(c.words);
    EXPECT_EQ(o.quiet, c.quiet) << joined(c.words);
  }
  // A number before a bad long option raises first: the words go in order.
  ChartOptions options;
  // 9E99 fits in the four characters -D reads but is too large for a float. The overflow must come
  // out although --x would be refused as unknown, since -D stands before it.
  EXPECT_EQ(testing::errorNumberOf([&] {
              interpret({"-D9E99", "--x", "d.txt"}, options);
            }),
            err::kOverflow);
}

// --columns takes numbers and names, a word of digits being a number.
TEST(InterpretCommandTail, ColumnsTakeNumbersAndNames) {
  // Each column is held either as a number or as a name: 0 means no number, an empty string no
  // name. So "city,3" is {0, 3, "city", ""}, while "007,x1" gives the number 7 and the name x1,
  // which is not all digits.
  struct Case {
    const char* word;
    bool good;
    Columns columns;
  } cases[] = {
      {"--columns=2,5", true, {2, 5, "", ""}},
      {"--columns=city,Sales", true, {0, 0, "city", "Sales"}},
      {"--columns=city,3", true, {0, 3, "city", ""}},
      {"--columns=007,x1", true, {7, 0, "", "x1"}},
      {"--columns=city", true, {0, 0, "city", ""}},
      {"--columns=,x", false, {}},
      {"--columns=x,", false, {}},
      {"--columns=0,x", false, {}},
      {"--columns=1234,x", false, {}},
      {"--columns=3,3", false, {}},
  };
  for (const Case& c : cases) {
    ChartOptions o;
    // --count is on for each row, the one that names only a label column included.
    const TailResult result = interpret({c.word, "--header", "--count", "d.txt"}, o);
    // Compared with !c.good, this tests both ways: a bad word must be refused and a good one must
    // not be.
    EXPECT_EQ(result.outcome == TailOutcome::kBadLongOption, !c.good) << c.word;
    if (!c.good || !o.columns) continue;
    EXPECT_EQ(o.columns->label, c.columns.label) << c.word;
    EXPECT_EQ(o.columns->value, c.columns.value) << c.word;
    EXPECT_EQ(o.columns->labelName, c.columns.labelName) << c.word;
    EXPECT_EQ(o.columns->valueName, c.columns.valueName) << c.word;
  }
}

// Names become the numbers of the header's first items of those names, ASCII
// letters folded; the first missing one is named with what the header has.
TEST(SettleColumnNames, NamesAreTheHeadersItems) {
  // Items are numbered from 1. "Region" and "region" are the same once folded, so REGION must
  // settle on the first, number 2, and not on 4.
  const std::vector<std::string> header = {"city", "Region", "amount", "region"};
  struct Case {
    Columns columns;
    // The numbers expected after settling. The zeros in rows with a problem are fillers, as the
    // loop stops before comparing them. In the row {0, 1, "CITY", ""} the clash shows only after
    // CITY has become 1, the same as the value column.
    int label, value;
    std::string problem;
  } cases[] = {
      {{0, 0, "city", "amount"}, 1, 3, ""},
      {{0, 0, "CITY", "REGION"}, 1, 2, ""},
      {{4, 0, "", "city"}, 4, 1, ""},
      {{0, 0, "city", "sales"},
       0,
       0,
       "the header has no column \"sales\" (it has: city, Region, amount, region)"},
      {{0, 0, "town", "sales"},
       0,
       0,
       "the header has no column \"town\" (it has: city, Region, amount, region)"},
      {{0, 1, "CITY", ""},
       0,
       0,
       "needs two different column numbers from 1 to 255, as in --columns=2,5"},
      {{0, 0, "x\x1B", "city"},
       0,
       0,
       "the header has no column \"x\\x1B\" (it has: city, Region, amount, region)"},
  };
  for (const Case& c : cases) {
    // settleColumnNames writes the numbers into its argument, so it is given a copy and the row
    // stays as written.
    Columns columns = c.columns;
    EXPECT_EQ(settleColumnNames(columns, header, TextMode::kUtf8), c.problem)
        << c.columns.labelName;
    if (!c.problem.empty()) continue;
    EXPECT_EQ(columns.label, c.label) << c.columns.labelName;
    EXPECT_EQ(columns.value, c.value) << c.columns.labelName;
  }
  // Shift-JIS items as the screen shows them, twenty characters each.
  Columns tokyo{0, 2, "東京", ""};
  // The wanted name is UTF-8 while the header item holds the Shift-JIS bytes of the same two
  // characters, so they match only if the mode is taken into account.
  EXPECT_EQ(settleColumnNames(tokyo, {"\x93\x8C\x8B\x9E", "n"}, TextMode::kShiftJis), "");
  EXPECT_EQ(tokyo.label, 1);
  // Neither "x" nor "n" is in this header; the label is looked up first, so the message names "x".
  Columns missing{0, 0, "x", "n"};
  EXPECT_EQ(
      settleColumnNames(missing, {"\x93\x8C\x8B\x9E", std::string(30, 'y')}, TextMode::kShiftJis),
      "the header has no column \"x\" (it has: 東京, " + std::string(20, 'y') + ")");
}

// Number errors are raised while options are read, but the words are sorted into options and names
// before that. In the last check x, a and b are three names, so kStrayWord comes back and the
// overflow of -D9E99 is never reached.
TEST(InterpretCommandTail, OptionNumbersRaiseTheirErrors) {
  // Shared by the three calls, as only errors and the outcome are checked and not what the options
  // hold.
  ChartOptions options;
  EXPECT_EQ(testing::errorNumberOf([&] {
              interpret({"-D9E99", "DATA.TXT"}, options);
            }),
            err::kOverflow);
  EXPECT_EQ(testing::errorNumberOf([&] {
              interpret({"-L9%", "-D&J00", "DATA.TXT"}, options);
            }),
            err::kSyntaxError);
  // A stray word is found before any number is read.
  EXPECT_EQ(interpret({"-D9E99", "x", "a", "b"}, options).outcome, TailOutcome::kStrayWord);
}

}  // namespace
}  // namespace zunta
