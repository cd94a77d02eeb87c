// The built program, run in a temporary folder: exact bytes of standard
// output and of the chart file, and the exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/program_runner.h"
#include "sjis.h"
#include "test_support.h"

namespace zunta::testing {
namespace {

std::string title() {
  return sjis("**** 棒グラフ  made by ZUNTA.EXE *****");
}

std::string spaces(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// エラーです！ (12 bytes) and the blanks to the next print zone, " 0 " and the
// blanks to the zone after, then the number. At column 0: 2 and 11 blanks
// (columns 14 and 28).

TEST(ChartRun, TypicalRunOnTheConsole) {
  TempFolder folder;
  folder.write("SALES.TXT", kFruit);
  ProgramRun run = runZunta(folder, {"SALES.TXT"});
  EXPECT_EQ(run.output, fruitChart() + CRLF);
  EXPECT_EQ(run.status, 0);
}

TEST(ChartRun, ChartFileHoldsTheChartAndTheConsoleOneEmptyLine) {
  TempFolder folder;
  folder.write("SALES.TXT", kFruit);
  // An earlier, longer chart is replaced whole.
  folder.write("CHART.TXT", fruitChart() + std::string(5000, 'x'));
  ProgramRun run = runZunta(folder, {"SALES.TXT", "CHART.TXT"});
  EXPECT_EQ(run.output, CRLF);
  EXPECT_EQ(folder.read("CHART.TXT"), fruitChart());
  EXPECT_EQ(run.status, 0);
}

// A chart far larger than one write: the chart file, written in large
// batches, holds what the console shows line by line.
TEST(ChartRun, LongChartInTheFileEqualsTheConsoleChart) {
  TempFolder folder;
  std::string data;
  for (int i = 1; i <= 3000; ++i)
    data += "record " + std::to_string(i) + "," + std::to_string(i % 97) + ".5\r\n";
  folder.write("LONG.TXT", data);
  ProgramRun console = runZunta(folder, {"-D3000", "LONG.TXT"});
  ProgramRun file = runZunta(folder, {"-D3000", "LONG.TXT", "CHART.TXT"});
  ASSERT_EQ(console.status, 0);
  ASSERT_EQ(file.status, 0);
  std::string chart = folder.read("CHART.TXT");
  EXPECT_GT(chart.size(), 3u * 65536);
  EXPECT_EQ(chart + CRLF, console.output);
}

TEST(ChartRun, FileOrderAndGraphCharacterFromTheUpperCasedTail) {
  TempFolder folder;
  folder.write("data.txt", "a,5\r\nb,9\r\nc,9\r\nd,1\r\n");
  // Wl 1, value width 2, B = 79 - 1 - 2 - 5 = 71, M = 9; 9000 / 71 = 126.76 -> 126 -> .126.
  // Bars: 5 * 71 / 9 = 39.44 -> 39, 71, 71, 7.89 -> 8.
  std::string axis = spaces(3) + kGlyph + CRLF;
  std::string head = CRLF + title() + CRLF + CRLF + spaces(21) + "[X]= .126 " + CRLF + CRLF + axis;
  auto bar = [&](const std::string& label, int count, int value) {
    return " " + label + " " + kGlyph + std::string(static_cast<std::size_t>(count), 'X') + " " +
           std::to_string(value) + " " + CRLF + axis;
  };
  ProgramRun fileOrder = runZunta(folder, {"-s0", "-gx", "data.txt"});
  EXPECT_EQ(fileOrder.output,
            head + bar("a", 39, 5) + bar("b", 71, 9) + bar("c", 71, 9) + bar("d", 8, 1) + CRLF);
  // In value order equal values come in the reverse of file order: c, b, a, d.
  ProgramRun valueOrder = runZunta(folder, {"-GX", "data.txt"});
  EXPECT_EQ(valueOrder.output,
            head + bar("c", 71, 9) + bar("b", 71, 9) + bar("a", 39, 5) + bar("d", 8, 1) + CRLF);
}

TEST(ChartRun, UsageScreen) {
  TempFolder folder;
  folder.write("DATA.TXT", kFruit);
  struct Case {
    std::vector<std::string> arguments;
    int status;
  } cases[] = {
      {{"-H", "DATA.TXT"}, 0},                                     // asked for
      {{"-?", "DATA.TXT"}, 0},           {{"-H"}, 0},              // asked for wherever it stands
      {{"DATA.TXT", "-?"}, 0},           {{"DATA*.TXT"}, 2},       // a wildcard in the name
      {{"MISSING.TXT", "CHART.TXT"}, 2}, {{"NODIR/DATA.TXT"}, 2},  // path not found
      {{"-D2E4", "DATA.TXT"}, 2},                                  // a table of 20,002 slots
      {{"-D-5", "DATA.TXT"}, 2},                                   // a negative bound
      {{"-P3", "DATA.TXT"}, 2},  // a page length that never reaches a page
      {{"-P-9", "DATA.TXT"}, 2},
  };
  for (const Case& c : cases) {
    ProgramRun run = runZunta(folder, c.arguments);
    std::string shown;
    for (const auto& a : c.arguments) shown += "[" + a + "]";
    EXPECT_EQ(run.output, usageScreen()) << shown;
    EXPECT_EQ(run.status, c.status) << shown;
  }
  EXPECT_FALSE(folder.exists("CHART.TXT"));  // nothing is created when the data file is missing
}

TEST(ChartRun, ErrorLines) {
  TempFolder folder;
  folder.write("DATA.TXT", kFruit);
  folder.write("ZERO.TXT", "a,0\r\nb,-1\r\n");
  folder.write("EMPTY.TXT", "");
  folder.write("BADJ.TXT", "a,1\r\nb,&J2020\r\n");
  folder.write("BIGINT.TXT", "a,40000%\r\n");
  folder.write("HUGE.TXT", "a,1E39\r\n");
  // -L20: span 21 - label 12 - value text 4 - 5 = 0.
  folder.write("FOUR.TXT", "twelve bytes,100\r\n");
  std::string header = CRLF + title() + CRLF + CRLF;
  struct Case {
    std::vector<std::string> arguments;
    std::string output;
  } cases[] = {
      // The chart file names the data file.
      {{"DATA.TXT", "DATA.TXT"}, errorLine(55)},
      {{"DATA.TXT", "./DATA.TXT"}, errorLine(55)},
      // A bar area of 0 fails in the scale, after the header.
      {{"-L20", "FOUR.TXT"}, header + errorLine(11)},
      // A maximum of 0: the first bar line is written up to its glyph and the
      // error line goes on from column 5: head to 17, zones at 28 and 42.
      {{"ZERO.TXT"},
       header + spaces(21) + "[*]= 0 " + CRLF + CRLF + spaces(3) + kGlyph + CRLF + " a " + kGlyph +
           errorLine(11, 11, 11)},
      // An empty data file: one record with an empty label and the value 0;
      // its bar line stops at column 4.
      {{"EMPTY.TXT"},
       header + spaces(21) + "[*]= 0 " + CRLF + CRLF + spaces(2) + kGlyph + CRLF + "  " + kGlyph +
           errorLine(11, 12, 11)},
      {{"-D9E99", "DATA.TXT"}, errorLine(6)},
      // Values that raise while the data file is read: no chart follows.
      {{"BADJ.TXT"}, errorLine(2)},
      {{"BIGINT.TXT"}, errorLine(13)},
      {{"HUGE.TXT"}, errorLine(6)},
      {{"-D9E4", "DATA.TXT"}, errorLine(6)},  // capacity beyond 16 bits
      {{"A:DATA.TXT"}, errorLine(68)},
      {{"DATA.TXT", "LPT1:"}, errorLine(68)},
      {{"DATA.TXT", "KYBD:"}, errorLine(68)},
  };
  for (const Case& c : cases) {
    ProgramRun run = runZunta(folder, c.arguments);
    std::string shown;
    for (const auto& a : c.arguments) shown += "[" + a + "]";
    EXPECT_EQ(run.output, c.output) << shown;
    EXPECT_EQ(run.status, 1) << shown;
  }
  EXPECT_EQ(folder.read("DATA.TXT"), kFruit);
}

TEST(ChartRun, PagingWithAChartFileIsRefused) {
  TempFolder folder;
  folder.write("DATA.TXT", kFruit);
  ProgramRun run = runZunta(folder, {"-P", "DATA.TXT", "CHART.TXT"});
  EXPECT_EQ(run.output, BEL + BEL + sjis("ファイル出力においてページ制御は行えません！！") + CRLF);
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(folder.exists("CHART.TXT"));
}

TEST(ChartRun, ErrorInTheChartKeepsTheChartFileLines) {
  TempFolder folder;
  folder.write("ZERO.TXT", "a,0\r\n");
  ProgramRun run = runZunta(folder, {"ZERO.TXT", "OUT.TXT"});
  EXPECT_EQ(run.output, errorLine(11));
  EXPECT_EQ(folder.read("OUT.TXT"), CRLF + title() + CRLF + CRLF + spaces(21) + "[*]= 0 " + CRLF +
                                        CRLF + spaces(3) + kGlyph + CRLF + " a " + kGlyph);
  EXPECT_EQ(run.status, 1);
}

// Without -D the data decides the record limit above 100 records, up to
// 16,000; any -D keeps its meaning.
TEST(ChartRun, RecordLimitFollowsTheDataWithoutD) {
  TempFolder folder;
  struct Case {
    int records;
    std::vector<std::string> options;
    int status;
    std::string error;
  } cases[] = {
      {100, {}, 0, ""},
      {101, {}, 0, ""},
      {250, {}, 0, ""},
      {16000, {}, 0, ""},
      {16001, {}, 2, "zunta: more than 16,000 records: zunta charts at most 16,000 (error 9)\n"},
      {101,
       {"-D100"},
       2,
       "zunta: more records than -D allows: give -D the number of records, at most -D16E3 "
       "(error 9)\n"},
      {101, {"-D"}, 2, ""},  // -D alone is 100, as before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.records) + " records " + ::testing::PrintToString(c.options));
    folder.write("MANY.TXT", records(c.records));
    std::vector<std::string> words = c.options;
    words.push_back("MANY.TXT");
    ::unlink(folder.file("OUT.TXT").c_str());
    words.push_back("OUT.TXT");
    ProgramRun run = runZunta(folder, words);
    EXPECT_EQ(run.status, c.status);
    if (c.status == 2) {
      EXPECT_EQ(run.output, usageScreen());
      if (!c.error.empty()) {
        EXPECT_EQ(run.error, c.error);
      }
      continue;
    }
    // The chart is the one -D of that number gives.
    ::rename(folder.file("OUT.TXT").c_str(), folder.file("WHOLE.TXT").c_str());
    // -D reads four bytes: 16,000 is written 16E3.
    const std::string d = c.records == 16000 ? "-D16E3" : "-D" + std::to_string(c.records);
    ASSERT_EQ(runZunta(folder, {d, "MANY.TXT", "OUT.TXT"}).status, 0);
    const std::string whole = folder.read("WHOLE.TXT");
    EXPECT_TRUE(whole == folder.read("OUT.TXT"));  // too long to print
    EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 6 + 2 * c.records);
  }
  // -D5.5: the table ends at slot 6 and loading stops after slot 6, so 6 records
  // run the count scan off the table; 5 records fit.
  std::string six = "a,1\r\nb,2\r\nc,3\r\nd,4\r\ne,5\r\nf,6\r\ng,7\r\n";
  folder.write("SIX.TXT", six);
  EXPECT_EQ(runZunta(folder, {"-D5.5", "SIX.TXT"}).status, 2);
  folder.write("FIVE.TXT", "a,1\r\nb,2\r\nc,3\r\nd,4\r\ne,5\r\n");
  EXPECT_EQ(runZunta(folder, {"-D5.5", "FIVE.TXT", "OUT.TXT"}).status, 0);
}

// The limit counts the records however the data ends, from a file and from
// a pipe: a last record cut short is a record (its value missing is 0), an
// empty label or 0x1A ends the records. N records chart 6 + 2N lines.
TEST(ChartRun, RecordLimitHoldsWhateverEndsTheData) {
  TempFolder folder;
  // Each is the data of `n` records.
  struct Ending {
    const char* what;
    std::function<std::string(int)> data;
  } endings[] = {
      {"a line end", [&](int n) { return records(n); }},
      {"a label alone on the last line", [&](int n) { return records(n - 1) + "total\r\n"; }},
      {"a label with no line end", [&](int n) { return records(n - 1) + "x"; }},
      {"a label and its comma", [&](int n) { return records(n - 1) + "x,"; }},
      {"a value with no line end", [&](int n) { return records(n - 1) + "x,5"; }},
      {"an empty label", [&](int n) { return records(n) + ",7\r\nafter,1\r\n"; }},
      {"0x1A", [&](int n) { return records(n) + "\x1A" + "after,1\r\n"; }},
      {"the end inside a quoted label", [&](int n) { return records(n - 1) + "\"x,5"; }},
  };
  const std::string refused =
      "zunta: more than 16,000 records: zunta charts at most 16,000 (error 9)\n";
  for (const Ending& ending : endings) {
    for (int n : {99, 100, 101, 16000, 16001}) {
      SCOPED_TRACE(std::to_string(n) + " records ending in " + ending.what);
      const std::string data = ending.data(n);
      folder.write("d.txt", data);
      for (bool piped : {false, true}) {
        SCOPED_TRACE(piped ? "piped" : "from a file");
        ::unlink(folder.file("c.txt").c_str());
        ProgramRun run =
            piped ? runZunta(folder, {"-", "c.txt"}, data) : runZunta(folder, {"d.txt", "c.txt"});
        if (n > 16000) {
          EXPECT_EQ(run.status, 2);
          EXPECT_EQ(run.output, usageScreen());
          EXPECT_EQ(run.error, refused);
          continue;
        }
        EXPECT_EQ(run.status, 0);
        const std::string chart = folder.read("c.txt");
        EXPECT_EQ(std::count(chart.begin(), chart.end(), '\n'), 6 + 2 * n);
      }
    }
  }
}

TEST(ChartRun, DevicesAsFiles) {
  TempFolder folder;
  folder.write("DATA.TXT", kFruit);
  // The chart on SCRN: goes to standard output with the chart file's rules.
  ProgramRun screen = runZunta(folder, {"DATA.TXT", "scrn:"});
  EXPECT_EQ(screen.output, fruitChart() + CRLF);
  // The data from KYBD: is standard input.
  ProgramRun keyboard = runZunta(folder, {"KYBD:"}, kFruit);
  EXPECT_EQ(keyboard.output, fruitChart() + CRLF);
}

TEST(ChartRun, DataOnlyReadUpToTheEnd) {
  TempFolder folder;
  // Bytes after 0x1A are never read; a last line without a line end is fine.
  folder.write("DATA.TXT",
               "apple,30\r\nbanana,12.5\r\ncherry,7\x1A"
               "garbage,999\r\n");
  EXPECT_EQ(runZunta(folder, {"DATA.TXT"}).output, fruitChart() + CRLF);
}

}  // namespace
}  // namespace zunta::testing

namespace zunta::testing {
namespace {

// The usage screen of --help: the same lines as a terminal shows them, in
// UTF-8 with LF line ends and no beeps.
std::string usageScreenAsLinuxText() {
  std::string text;
  for (const std::string& line : usageLines()) text += line + "\n";
  return text;
}

// Error 11 names its cause: no room for bars first, else no value above 0.
TEST(LinuxCommandLine, DivisionByZeroNamesItsCause) {
  TempFolder folder;
  folder.write("wide.txt", "twelve bytes,100\r\n");  // B = 21 - 12 - 4 - 5 = 0
  folder.write("zeros.txt", "twelve bytes,0\r\n");
  ProgramRun noRoom = runZunta(folder, {"-L20", "wide.txt"});
  EXPECT_EQ(noRoom.status, 1);
  EXPECT_EQ(noRoom.error, "zunta: the chart line (-L) leaves no room for bars (error 11)\n");
  EXPECT_EQ(runZunta(folder, {"-L18", "zeros.txt"}).error,  // B = 19 - 12 - 2 - 5
            "zunta: the chart line (-L) leaves no room for bars (error 11)\n");
  EXPECT_EQ(runZunta(folder, {"zeros.txt"}).error,
            "zunta: no value above 0 to scale the bars by (error 11)\n");
}

// Long options: one word each; an unknown one or a bad value is the usage
// screen with a line that names it. Under a Japanese locale --help is the
// usage screen in UTF-8, then the long options.
TEST(LinuxCommandLine, LongOptions) {
  TempFolder folder;
  folder.write("fruit.txt", kFruit);
  folder.write("Sales", "a,1\n");
  struct Case {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"--colour=60", "fruit.txt"},
       "zunta: --colour=60: unknown option (zunta --help lists the options)\n"},
      {{"--title", "Sales", "fruit.txt"}, "zunta: --title: needs a value, as in --title=Sales\n"},
      {{"--top", "fruit.txt"}, "zunta: --top: needs a value, as in --top=10\n"},
      {{"--top=1e3", "fruit.txt"}, "zunta: --top=1e3: needs a number from 1 to 16000\n"},
      {{"--title=a\tb", "fruit.txt"}, "zunta: --title=a\\x09b: needs printable UTF-8 text\n"},
      {{"--color=yes", "fruit.txt"}, "zunta: --color=yes: needs always, auto or never\n"},
      {{"--quiet=1", "fruit.txt"}, "zunta: --quiet=1: takes no value\n"},
      {{"--help=x", "fruit.txt"}, "zunta: --help=x: takes no value\n"},
      {{"--t\x1b[2J", "fruit.txt"},
       "zunta: --t\\x1B[2J: unknown option (zunta --help lists the options)\n"},
      {{"fruit.txt", "out.txt", "--bogus"},
       "zunta: --bogus: an option after the file names (a chart file of this name is "
       "./--bogus)\n"},
  };
  for (const Case& c : cases) {
    ProgramRun run = runZunta(folder, c.words);
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.output, usageScreen()) << c.error;
    EXPECT_EQ(run.error, c.error);
  }
  EXPECT_EQ(folder.read("fruit.txt"), kFruit);
  ProgramRun quiet = runZunta(folder, {"--quiet", "--", "fruit.txt"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.output, fruitChart() + CRLF);
  ProgramRun japanese =
      runZunta(folder, {"--help"}, "", [] { ::setenv("LC_ALL", "ja_JP.UTF-8", 1); });
  EXPECT_TRUE(japanese.output.starts_with(usageScreenAsLinuxText() + "\n  --help"))
      << japanese.output;
  EXPECT_NE(japanese.output.find("  --quiet"), std::string::npos);
}

// With -U1 what comes once the option words are read is UTF-8 (the
// usage screens of a missing data file, of a failed opening and of the
// guard, the refusal); what comes before stays Shift-JIS.
TEST(LinuxCommandLine, ScreensAfterTheOptionsTakeTheModeOfU) {
  TempFolder folder;
  folder.write("in.txt", kFruit);
  folder.write("kept.txt", "x");
  const std::string utf8Usage = BEL + BEL + usageScreenAsLinuxText();
  struct Case {
    std::vector<std::string> words;
    std::string output;
  } cases[] = {
      {{"-U1", "nosuch.txt"}, utf8Usage},
      {{"-U1", "in.txt", "kept.txt"}, utf8Usage},
      {{"-U1", "-P", "in.txt", "chart.txt"},
       BEL + BEL + "ファイル出力においてページ制御は行えません！！\n"},
      {{"-U1", "-H"}, usageScreen()},
      {{"-U1", "stray", "in.txt", "out.txt"}, usageScreen()},
      {{"-U0", "nosuch.txt"}, usageScreen()},
  };
  for (const Case& c : cases) {
    ProgramRun run = runZunta(folder, c.words);
    EXPECT_EQ(run.output, c.output) << c.words[1];
  }
  EXPECT_EQ(folder.read("kept.txt"), "x");
}

// With -U the picture's checks need no data: they come right after the
// option words' own (a conflict among them first), before the data file's
// name and the refusal of paging. Without -U the data's mode decides them.
TEST(LinuxCommandLine, PictureChecksOfUComeBeforeTheFiles) {
  TempFolder folder;
  folder.write("in.txt", kFruit);
  const std::string utf8Usage = BEL + BEL + usageScreenAsLinuxText();
  struct Case {
    std::vector<std::string> words;
    std::string output;
    std::string error;
  } cases[] = {
      {{"-U0", "--blocks", "missing.csv"},
       usageScreen(),
       "zunta: --blocks: needs the UTF-8 mode (-U1)\n"},
      {{"-U0", "--title=€", "missing.csv"},
       usageScreen(),
       "zunta: --title=€: has characters Shift-JIS lacks (-U1 draws a UTF-8 chart)\n"},
      {{"-U1", "-G\x1B", "missing.csv"}, utf8Usage, "zunta: -G: needs a printable character\n"},
      {{"-U1", "-P", "-G東", "in.txt", "chart.txt"},
       utf8Usage,
       "zunta: -G takes a character one column wide\n"},
      {{"-U0", "--blocks", "--value-first", "--columns=1,2", "missing.csv"},
       usageScreen(),
       "zunta: --value-first cannot be combined with --columns\n"},
      {{"--blocks", "missing.csv"},
       usageScreen(),
       "zunta: missing.csv: File not found (error 53)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    ProgramRun run = runZunta(folder, c.words);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.error, c.error);
    EXPECT_FALSE(folder.exists("chart.txt"));
  }
}

// A Linux command line: each word whole, paths with "/" and "-", "-" both
// ways, too many names, options after the names, and the one line on
// standard error for every run that ends with status 1 or 2.
TEST(LinuxCommandLine, FilesStatusesAndReasons) {
  TempFolder folder;
  ::mkdir(folder.file("data").c_str(), 0755);
  folder.write("data/in.txt", kFruit);
  folder.write("in.txt", kFruit);
  folder.write("my-data.txt", kFruit);
  folder.write("Sales 2024.csv", kFruit);
  folder.write("LF.TXT", "apple,30\nbanana,12.5\ncherry,7\n");
  folder.write("ZERO.TXT", "a,0\r\n");
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) folder.write(name, kFruit);

  enum Shown {
    kChartOnConsole,
    kEmptyLine,
    kUsage,
    kVersion,
    kRefusal,
    kErrorLine11,
    kErrorLine55,
    kErrorLine57
  };
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    Shown shown;
    int status;
    std::string error;      // the line on standard error
    std::string chartFile;  // a file that then holds the chart, if any
    bool utf8 = false;      // data with LF line ends: the chart in UTF-8
  } cases[] = {
      {{"data/in.txt", "out1.txt"}, "", kEmptyLine, 0, "", "out1.txt"},
      {{"./in.txt", "out2.txt"}, "", kEmptyLine, 0, "", "out2.txt"},
      {{folder.file("in.txt"), "out3.txt"}, "", kEmptyLine, 0, "", "out3.txt"},
      {{"my-data.txt", "out4.txt"}, "", kEmptyLine, 0, "", "out4.txt"},
      {{"-S1", "Sales 2024.csv", "chart 2024.txt"}, "", kEmptyLine, 0, "", "chart 2024.txt"},
      {{"Sales 2024.csv"}, "", kChartOnConsole, 0, "", ""},
      {{"LF.TXT"}, "", kChartOnConsole, 0, "", "", true},
      {{"in.txt", "-"}, "", kChartOnConsole, 0, "", ""},
      {{"-"}, kFruit, kChartOnConsole, 0, "", ""},
      {{"-L78", "-", "out5.txt"},
       "apple,30\nbanana,12.5\ncherry,7\n",
       kEmptyLine,
       0,
       "",
       "out5.txt",
       true},
      {{"-H"}, "", kUsage, 0, "", ""},
      {{"in.txt", "-h"}, "", kUsage, 0, "", ""},
      {{"in.txt", "--version"}, "", kVersion, 0, "", ""},
      {{"A.TXT", "B.TXT", "C.TXT"},
       "",
       kUsage,
       2,
       "zunta: A.TXT: neither an option nor a file name (too many file names?)\n",
       ""},
      {{"in.txt", "-L60"},
       "",
       kUsage,
       2,
       "zunta: -L60: an option after the file names (a chart file of this name is ./-L60)\n",
       ""},
      {{"MISSING.TXT"}, "", kUsage, 2, "zunta: MISSING.TXT: File not found (error 53)\n", ""},
      {{"NODIR/x.txt"}, "", kUsage, 2, "zunta: NODIR/x.txt: Path not found (error 76)\n", ""},
      {{"in.txt", "DATA*.TXT"}, "", kUsage, 2, "zunta: DATA*.TXT: Bad file name (error 64)\n", ""},
      {{"bad\x1B[2J.txt"}, "", kUsage, 2, "zunta: bad\\x1B[2J.txt: Bad file name (error 64)\n", ""},
      {{"-D2E4", "in.txt"}, "", kUsage, 2, "zunta: a -D value out of range (error 9)\n", ""},
      {{"-D1", "in.txt"},
       "",
       kUsage,
       2,
       "zunta: more records than -D allows: give -D the number of records, at most -D16E3 (error "
       "9)\n",
       ""},
      {{"-P3", "in.txt"}, "", kUsage, 2, "zunta: a page length below 4 (error 9)\n", ""},
      {{"-P", "in.txt", "out6.txt"},
       "",
       kRefusal,
       2,
       "zunta: paging (-P) cannot be combined with a chart file\n",
       ""},
      {{"ZERO.TXT", "zero.txt"},
       "",
       kErrorLine11,
       1,
       "zunta: no value above 0 to scale the bars by (error 11)\n",
       ""},
      {{"in.txt", "./in.txt"},
       "",
       kErrorLine55,
       1,
       "zunta: ./in.txt: File already open (error 55)\n",
       ""},
      {{"in.txt", "/dev/full"},
       "",
       kErrorLine57,
       1,
       "zunta: /dev/full: Device I/O error (error 57)\n",
       ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.arguments) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    ProgramRun run = runZunta(folder, c.arguments, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.error, c.error);
    switch (c.shown) {
      case kChartOnConsole:
        EXPECT_EQ(run.output, fruitChart(c.utf8) + (c.utf8 ? "\n" : CRLF));
        break;
      case kEmptyLine:
        EXPECT_EQ(run.output, c.utf8 ? "\n" : CRLF);
        break;
      case kUsage:
        EXPECT_EQ(run.output, usageScreen());
        break;
      case kVersion:
        EXPECT_EQ(run.output, "zunta " ZUNTA_VERSION "\n");
        break;
      case kRefusal:
        EXPECT_EQ(run.output,
                  BEL + BEL + sjis("ファイル出力においてページ制御は行えません！！") + CRLF);
        break;
      case kErrorLine11:
        EXPECT_EQ(run.output, errorLine(11));
        break;
      case kErrorLine55:
        EXPECT_EQ(run.output, errorLine(55));
        break;
      case kErrorLine57:
        EXPECT_EQ(run.output, errorLine(57));
        break;
    }
    if (!c.chartFile.empty()) {
      EXPECT_EQ(folder.read(c.chartFile), fruitChart(c.utf8));
    }
  }
  // Nothing was written over a data file, and no file is named like an option.
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "in.txt"})
    EXPECT_EQ(folder.read(name), kFruit);
  for (const char* name : {"-L60", "-", "out6.txt", "Sales", "2024.csv"})
    EXPECT_FALSE(folder.exists(name)) << name;
}

// The chart file comes second, as with cp: a name that holds anything but a
// chart is never written over.
TEST(ChartFileGuard, DataIsNeverReplaced) {
  const std::string refusal =
      ": not replaced: it is not a chart (remove it first, or name another chart file)\n";
  // zunta -o chart.txt data.csv: "-o" is an unknown letter, so data.csv is the chart file.
  TempFolder folder;
  folder.write("data.csv", kFruit);
  folder.write("chart.txt", fruitChart());
  ProgramRun swapped = runZunta(folder, {"-o", "chart.txt", "data.csv"});
  EXPECT_EQ(swapped.status, 2);
  EXPECT_EQ(swapped.output, usageScreen());
  EXPECT_EQ(swapped.error, "zunta: data.csv" + refusal);
  EXPECT_EQ(folder.read("data.csv"), kFruit);
  // zunta *.txt over exactly two data files.
  folder.write("a.txt", kFruit);
  folder.write("b.txt", "x,1\n");
  ProgramRun two = runZunta(folder, {"a.txt", "b.txt"});
  EXPECT_EQ(two.status, 2);
  EXPECT_EQ(two.error, "zunta: b.txt" + refusal);
  EXPECT_EQ(folder.read("b.txt"), "x,1\n");
  // One byte that no chart begins with is enough; the name is escaped.
  folder.write("one\xff", "x");
  ProgramRun escaped = runZunta(folder, {"a.txt", "one\xff"});
  EXPECT_EQ(escaped.error, "zunta: one\\xFF" + refusal);
  EXPECT_EQ(folder.read("one\xff"), "x");
}

TEST(ChartFileGuard, ChartsEmptyFilesAndOtherKindsAreWritten) {
  TempFolder folder;
  folder.write("SALES.TXT", kFruit);
  struct Case {
    const char* what;
    std::string before;
  } cases[] = {
      {"a Shift-JIS chart, longer", fruitChart() + std::string(3000, 'x')},
      {"a UTF-8 chart", fruitChart(true)},
      {"an empty file", ""},
      {"the start of a chart", "\r\n**"},
  };
  for (const Case& c : cases) {
    folder.write("CHART.TXT", c.before);
    ProgramRun run = runZunta(folder, {"SALES.TXT", "CHART.TXT"});
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(folder.read("CHART.TXT"), fruitChart()) << c.what;
  }
  // A FIFO is no file to keep: it gets the chart as before.
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
  std::string read;
  std::thread reader([&] { read = folder.read("fifo"); });
  ProgramRun run = runZunta(folder, {"SALES.TXT", "fifo"});
  reader.join();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read, fruitChart());
}

// A second run that names the same chart file waits until the first has
// closed it: the charts never mix. A STOP press ends the wait.
TEST(ChartFileGuard, SecondRunWaitsForTheFirstToCloseTheChartFile) {
  TempFolder folder;
  folder.write("SALES.TXT", kFruit);
  const std::string one = "only,5\r\n";
  // The first run holds the chart file open while it loads from a pipe.
  StartedZunta first(folder, {"-U0", "-", "CHART.TXT"}, true);
  for (int i = 0; i < 500 && !folder.exists("CHART.TXT"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(folder.exists("CHART.TXT"));
  StartedZunta stopped(folder, {"SALES.TXT", "CHART.TXT"});
  StartedZunta second(folder, {"SALES.TXT", "CHART.TXT"});
  EXPECT_FALSE(second.endsWithin(0.5));
  stopped.signal(SIGINT);
  EXPECT_TRUE(stopped.endsWithin(2));
  EXPECT_EQ(stopped.finish().status, 130);
  first.writeInput(one);
  first.closeInput();
  EXPECT_EQ(first.finish().status, 0);
  EXPECT_EQ(second.finish().status, 0);
  EXPECT_EQ(folder.read("CHART.TXT"), fruitChart());
}

}  // namespace
}  // namespace zunta::testing
