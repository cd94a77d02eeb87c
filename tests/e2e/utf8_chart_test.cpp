#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "driver/run_program.h"
#include "e2e/program_runner.h"
#include "sjis.h"
#include "test_support.h"

namespace zunta::testing {
namespace {

struct InProcessRun {
  int status;
  std::string output;
  std::string error;
};

// One run in this process, the data on standard input ("-").
InProcessRun chartOf(const std::string& data, std::vector<std::string> options = {}) {
  InProcessRun run{};
  RunEnvironment environment;
  environment.japaneseLocale = true;  // the documented console
  environment.arguments = std::move(options);
  environment.arguments.push_back("-");
  environment.inputBytes = data;
  environment.outputCapture = &run.output;
  environment.errorCapture = &run.error;
  run.status = runProgram(environment);
  return run;
}

std::string spaces(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

const std::string kAxis = " │";
const std::string kTitle = "**** 棒グラフ  made by ZUNTA.EXE *****";

// A UTF-8 chart of two records by hand: the widest label's columns, the
// scale's text, and each record's label, its columns, bar length and value
// as written. Value text widths are 3 (a blank and "10") here, so B = 79 -
// Wl - 3 - 5, and the scale is 10 / B in four digits.
struct Bar {
  std::string label;
  int columns;
  int length;
  std::string value;
};

std::string utf8Chart(int widest, const std::string& scale, const std::vector<Bar>& bars,
                      const std::string& graph = "*") {
  std::string axis = spaces(widest + 2) + kAxis + "\n";
  std::string chart =
      "\n" + kTitle + "\n\n" + spaces(21) + "[" + graph + "]= " + scale + "\n\n" + axis;
  for (const Bar& b : bars)
    chart += " " + b.label + spaces(widest - b.columns + 1) + kAxis +
             repeated(graph, static_cast<std::size_t>(b.length)) + " " + b.value + "\n" + axis;
  return chart + "\n";
}

TEST(Utf8Chart, HandWorkedCharts) {
  struct Case {
    const char* what;
    std::vector<std::string> options;
    std::string data;
    std::string chart;
  } cases[] = {
      // Wl 5, B 66, M 10: 66 and 33; scale 10 / 66 = 0.151515.
      {"accented Latin",
       {},
       "café,10\nnaïve,5\n",
       utf8Chart(5, "0.1515", {{"café", 4, 66, "10"}, {"naïve", 5, 33, "5"}})},
      // Wl 2, B 69: 69 and 34.5, half up 35; 10 / 69 = 0.144928.
      {"an emoji, two columns",
       {},
       "😀,10\na,5\n",
       utf8Chart(2, "0.1449", {{"😀", 2, 69, "10"}, {"a", 1, 35, "5"}})},
      {"a combining mark, no column",
       {},
       "e\xCC\x81,10\nab,5\n",
       utf8Chart(2, "0.1449", {{"e\xCC\x81", 1, 69, "10"}, {"ab", 2, 35, "5"}})},
      // Wl 6, B 65: 10 / 65 = 0.153846.
      {"kanji, two columns each",
       {},
       "東京,10\n大阪府,5\n",
       utf8Chart(6, "0.1538", {{"東京", 4, 65, "10"}, {"大阪府", 6, 33, "5"}})},
      // Wl 1, B 70: 70 and 35; 10 / 70 = 0.142857.
      {"a byte-order mark, skipped",
       {},
       "\xEF\xBB\xBF"
       "a,10\r\nb,5\r\n",
       utf8Chart(1, "0.1429", {{"a", 1, 70, "10"}, {"b", 1, 35, "5"}})},
      {"a byte-order mark under -U1",
       {"-U1"},
       "\xEF\xBB\xBF"
       "a,10\nb,5\n",
       utf8Chart(1, "0.1429", {{"a", 1, 70, "10"}, {"b", 1, 35, "5"}})},
      // Bytes of no sequence pass unchanged, a column each.
      {"invalid bytes after a mark",
       {},
       "\xEF\xBB\xBF\x80x,10\nb,5\n",
       utf8Chart(2, "0.1449", {{"\x80x", 2, 69, "10"}, {"b", 1, 35, "5"}})},
      {"-U1 on Shift-JIS bytes",
       {"-U1"},
       "\x93\x8C,10\r\na,5\r\n",
       utf8Chart(2, "0.1449", {{"\x93\x8C", 2, 69, "10"}, {"a", 1, 35, "5"}})},
      {"-G with a block",
       {"-G█"},
       "a,10\nb,5\n",
       utf8Chart(1, "0.1429", {{"a", 1, 70, "10"}, {"b", 1, 35, "5"}}, "█")},
      // The full-width digits are read as digits and printed as written:
      // "１０" takes 4 columns, so B = 79 - 6 - 5 - 5 = 63: 63 and 31.5, half
      // up 32; 10 / 63 = 0.15873.
      {"the full-width forms",
       {},
       "\xE3\x80\x80東\xE3\x80\x80京\xEF\xBC\x8C\xE3\x81\x82,１０\n\"ｂ\",５\n",
       utf8Chart(6, "0.1587", {{"東\xE3\x80\x80京", 6, 63, "１０"}, {"ｂ", 2, 32, "５"}})},
  };
  for (const Case& c : cases) {
    InProcessRun run = chartOf(c.data, c.options);
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.output, c.chart) << c.what;
    EXPECT_EQ(run.error, "") << c.what;
  }
}

// The value of the bar line of "a": in the UTF-8 mode what follows the bar
// (a blank and the value as written), in the Shift-JIS mode the printed
// form (the text and its blank).
std::string valueOfA(const std::string& chart, const std::string& glyph) {
  const std::size_t line = chart.find("\n a ");
  if (line == std::string::npos) return "(no line)";
  std::size_t at = chart.find(glyph, line) + glyph.size();
  while (chart[at] == '*') ++at;
  return chart.substr(at, chart.find_first_of("\r\n", at) - at);
}

// Each value as written in the UTF-8 mode, and the same bytes in the
// Shift-JIS mode in the documented printed form.
TEST(Utf8Chart, ValuesAsWrittenAndTheirPrintedForm) {
  struct Case {
    std::string data;  // the record of "a" and others
    std::vector<std::string> options;
    std::string asWritten;
    std::string printedForm;
  } cases[] = {
      {"a,16318412\n", {}, " 16318412", " 1.631841E+07 "},
      {"a,99999999\n", {}, " 99999999", " 1E+08 "},
      {"a,007\n", {}, " 007", " 7 "},
      {"a,0.5\n", {}, " 0.5", " .5 "},
      {"a,0.630\n", {}, " 0.630", " .63 "},
      {"a,1.5E+03\n", {}, " 1.5E+03", " 1500 "},
      {"a,2e-3\n", {}, " 2e-3", " .002 "},
      {"a,+2.5\n", {}, " +2.5", " 2.5 "},
      {"a,-2.5\n", {}, " -2.5", "-2.5 "},
      {"a," + std::string(24, '9') + "\n", {}, " " + std::string(24, '9'), " 1E+24 "},
      // 25 characters: written as a number, the shortest decimal that reads
      // back as the single nearest 10^25.
      {"a," + std::string(25, '9') + "\n", {}, " 1e+25", " 1E+25 "},
      {"a,x\n", {}, " 0", " 0 "},
      {"a,&H10\n", {}, " &H10", " 16 "},
      {"a,12%\n", {}, " 12%", " 12 "},  // the type suffix is the number's
      {"a,185M\n", {}, " 185", " 185 "},
      {"a,185M\n", {"--units"}, " 185M", " 1.939866E+08 "},
      {"a,16318412 kB\n", {"--units"}, " 16318412 kB", " 1.631841E+10 "},
      {"a,1.5 KiB\n", {"--units"}, " 1.5 KiB", " 1536 "},
      {"a,12.47%\n", {"--units"}, " 12.47%", " 12.47 "},
      {"a;1,234\n", {"--delimiter=;"}, " 1", " 1 "},
      {"a;1.234,5\n", {"--delimiter=;", "--decimal-comma"}, " 1.234,5", " 1234.5 "},
      {"a,1 5,x\n", {"--columns=1,2"}, " 1 5", " 15 "},
      {"a,7 kg\n", {"--columns=1,2"}, " 7", " 7 "},
  };
  for (const Case& c : cases) {
    for (bool utf8 : {true, false}) {
      std::vector<std::string> options = c.options;
      options.push_back(utf8 ? "-U1" : "-U0");
      // The plain reading, as the data's writer meant it, not one detected.
      if (c.options.empty() || c.options[0] == "--units") options.emplace_back("--delimiter=,");
      const std::string other =
          c.options.empty() || c.options[0] != "--delimiter=;" ? "b,1\n" : "b;1\n";
      InProcessRun run = chartOf(c.data + other, options);
      EXPECT_EQ(run.status, 0) << c.data;
      EXPECT_EQ(valueOfA(run.output, utf8 ? kAxis : kGlyph), utf8 ? c.asWritten : c.printedForm)
          << c.data << (utf8 ? " UTF-8" : " Shift-JIS");
    }
  }
}

TEST(Utf8Chart, EachModeWhereTheOtherWouldBeGuessed) {
  // -U0 on a UTF-8 file: the old bytes, the mark part of the first label
  // (EF BB a pair, BF and a: four columns). Wl 4, B 67: 67 and 33.5, so 34.
  InProcessRun old = chartOf(
      "\xEF\xBB\xBF"
      "a,10\nb,5\n",
      {"-U0"});
  std::string axis = spaces(6) + kGlyph + CRLF;
  EXPECT_EQ(old.output,
            CRLF + sjis(kTitle) + CRLF + CRLF + spaces(21) + "[*]= .149 " + CRLF + CRLF + axis +
                " \xEF\xBB\xBF"
                "a" +
                spaces(1) + kGlyph + std::string(67, '*') + " 10 " + CRLF + axis + " b" +
                spaces(4) + kGlyph + std::string(34, '*') + " 5 " + CRLF + axis + CRLF);
  // The last -U wins.
  EXPECT_EQ(chartOf("a,10\nb,5\n", {"-U1", "-U0"}).output.substr(0, 2), CRLF);
  EXPECT_EQ(chartOf("a,10\r\nb,5\r\n", {"-U0", "-U1"}).output.substr(0, 1), "\n");
}

TEST(Utf8Chart, GraphCharacterMustBeOnePrintableColumn) {
  std::string usage = BEL + BEL;
  for (const char* line :
       {"", "**** 棒グラフのテキスト出力プログラム ZUNTA.EXE ****", "", "", "【使用法】", "",
        "ZUNTA <options> データ入力ファイル名 <グラフ出力ファイル名>", "", " 《オプション》", "",
        "  -L 列数       :グラフを表示する最大列数を指定。デフォルトは７８。",
        "  -S [0,1]      :-S1でデータをソート、-S0なら元のまま。デフォルトはソート。",
        "  -G グラフ文字 :グラフの文字を半角で指定。デフォルトは「*」。",
        "  -D データ数   :データ数が１００個を超える場合に指定。",
        "  -P 行数       :１ページごとに止まって表示する。行数指定も可能。"})
    usage += std::string(line) + "\n";
  const std::string wide = "zunta: -G takes a character one column wide\n";
  // What --title refuses: C0, DEL, C1, the bidirectional controls, the
  // line separator, a byte of no character.
  const std::string unprintable = "zunta: -G: needs a printable character\n";
  const std::pair<const char*, std::string> cases[] = {
      {"-G東", wide},
      {"-G\xCC\x81", wide},
      {"-G😀", wide},
      {"-G\x1B", unprintable},
      {"-G\x07", unprintable},
      {"-G\x7F", unprintable},
      {"-G\xC2\x85", unprintable},
      {"-G\xE2\x80\xAE", unprintable},
      {"-G\xE2\x81\xA6", unprintable},
      {"-G\xE2\x80\xA8", unprintable},
      {"-G\xFF", unprintable},
  };
  for (const auto& [graph, error] : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(graph)));
    TempFolder folder;
    folder.write("in.txt", "a,10\nb,5\n");
    ProgramRun run = runZunta(folder, {graph, "in.txt", "out.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, usage);
    EXPECT_EQ(run.error, error);
    EXPECT_FALSE(folder.exists("out.txt"));  // checked before it is opened
  }
  // In the Shift-JIS mode -G takes the word's third byte, as it always did.
  InProcessRun old = chartOf("a,10\r\n", {"-G東"});
  EXPECT_EQ(old.status, 0);
  EXPECT_NE(old.output.find("[\xE6]="), std::string::npos);
}

TEST(Utf8Chart, ChartFileAndLongItemsInUtf8) {
  TempFolder folder;
  // A label past the most bytes kept keeps its columns: 20,000 kanji are
  // 40,000 columns, far past the widest chart, so error 6 comes before any
  // label is written, as it does for a Shift-JIS label of 40,000 bytes.
  folder.write("long.txt", repeated("東", 20000) + ",1\n");
  ProgramRun run = runZunta(folder, {"long.txt", "chart.txt"});
  EXPECT_EQ(run.status, 1);
  // B = 80 - 40000 - 2 - 5 is below 0: the warning says so first.
  EXPECT_EQ(run.error,
            "zunta: warning: a chart line of 79 columns leaves no room for bars (labels and values "
            "take 40007)\nzunta: Overflow (error 6)\n");
  // The error line keeps its columns: the head is twelve wide.
  EXPECT_EQ(run.output, BEL + BEL + "エラーです！" + spaces(2) + " 0 " + spaces(11) + " 6 \n");
  // The chart file is UTF-8 with LF line ends.
  folder.write("in.txt", "café,10\nnaïve,5\n");
  run = runZunta(folder, {"in.txt", "out.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "\n");
  std::string chart = utf8Chart(5, "0.1515", {{"café", 4, 66, "10"}, {"naïve", 5, 33, "5"}});
  EXPECT_EQ(folder.read("out.txt"), chart.substr(0, chart.size() - 1));
}

// The bytes that decide the mode are those the items are read from: a
// pipe gives the same chart as a file, with every record.
TEST(Utf8Chart, TheDecidingBytesAreNotLost) {
  TempFolder folder;
  std::string data;
  for (int i = 1; i <= 900; ++i) data += "名" + std::to_string(i) + "," + std::to_string(i) + "\n";
  ASSERT_GT(data.size(), 2 * 4096u);
  folder.write("in.txt", data);
  ProgramRun fromFile = runZunta(folder, {"-D900", "in.txt"});
  ProgramRun fromPipe = runZunta(folder, {"-D900", "-"}, data);
  EXPECT_EQ(fromFile.status, 0);
  EXPECT_EQ(fromPipe.output, fromFile.output);
  // Both ends of the records are there: the largest first, 1 last.
  EXPECT_NE(fromFile.output.find(" 名900 "), std::string::npos);
  EXPECT_NE(fromFile.output.find(" 名1 "), std::string::npos);
  EXPECT_EQ(fromFile.output.substr(0, 1), "\n");
}

// An overlong form (E0 83 BC would be U+00FC in two bytes) is three bytes of
// no sequence, three columns, from a file and from a pipe alike. Wl 6
// (abcd10), values of one digit: B = 79 - 6 - 2 - 5 = 66; 3 of 5 is 39.6,
// half up 40; scale 5 / 66 = 0.0757576.
TEST(Utf8Chart, AnOverlongFormIsAColumnAByte) {
  TempFolder folder;
  std::string data = "k\xE0\x83\xBC,5\n";
  std::vector<Bar> bars = {{"k\xE0\x83\xBC", 4, 66, "5"}};
  for (int i = 1; i <= 10; ++i) {
    data += "abcd" + std::to_string(i) + ",3\n";
    bars.push_back({"abcd" + std::to_string(i), i < 10 ? 5 : 6, 40, "3"});
  }
  folder.write("ov.txt", data);
  ProgramRun fromFile = runZunta(folder, {"-U1", "-S0", "ov.txt"});
  ProgramRun fromPipe = runZunta(folder, {"-U1", "-S0", "-"}, data);
  EXPECT_EQ(fromFile.status, 0);
  EXPECT_EQ(fromFile.output, utf8Chart(6, "0.07576", bars));
  EXPECT_EQ(fromPipe.output, fromFile.output);
}

// Data of exactly 4,096 bytes that ends inside a sequence: the data's end
// cuts it, so it is no UTF-8 (from a file and from a pipe alike), while the
// same bytes with the rest of the sequence after them are, by their LF.
TEST(Utf8Chart, DataEndingInsideASequenceAtTheWindowsEndIsShiftJis) {
  TempFolder folder;
  const std::string crlf = "x,1\r\n" + std::string(4090, 'a') + "\xE3";
  const std::string lf = "x,1\n" + std::string(4091, 'a') + "\xE3";
  ASSERT_EQ(crlf.size(), 4096u);
  ASSERT_EQ(lf.size(), 4096u);
  folder.write("crlf.txt", crlf);
  folder.write("lf.txt", lf);
  folder.write("more.txt", lf + "\x81\x82,2\n");
  EXPECT_EQ(runZunta(folder, {"crlf.txt"}).output.substr(0, 2), "\r\n");
  EXPECT_EQ(runZunta(folder, {"lf.txt"}).output.substr(0, 2), "\r\n");
  EXPECT_EQ(runZunta(folder, {"-"}, lf).output.substr(0, 2), "\r\n");
  EXPECT_EQ(runZunta(folder, {"more.txt"}).output.substr(0, 2), "\n*");
}

// --- The same chart in both modes --------------------------------------

// The chart with its scale line cut after "]=".
std::string withoutScale(const std::string& chart) {
  const std::size_t at = chart.find("]=");
  if (at == std::string::npos) return chart;
  return chart.substr(0, at + 2) + chart.substr(chart.find('\n', at));
}

// The UTF-8 form of a Shift-JIS chart as the UTF-8 mode writes it: the
// characters through CP932, the axis glyph as a blank and U+2502, CR LF as
// LF, and the blank after each value before it (where the value is written
// as the printed form writes it); the scale line's number, whose forms
// differ, left out of both.
std::string asUtf8Chart(const std::string& sjisBytes) {
  std::string out;
  for (std::size_t i = 0; i < sjisBytes.size();) {
    auto b = static_cast<unsigned char>(sjisBytes[i]);
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (lead && i + 1 < sjisBytes.size()) {
      std::string pair = sjisBytes.substr(i, 2);
      out += pair == kGlyph ? kAxis : utf8Of(pair);
      i += 2;
    } else if (b == '\r' && i + 1 < sjisBytes.size() && sjisBytes[i + 1] == '\n') {
      out += '\n';
      i += 2;
    } else {
      out += utf8Of(sjisBytes.substr(i, 1));
      i += 1;
    }
  }
  std::string lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    // A bar line: the glyph, the bar, the value and its blank.
    if (line.find(kAxis) != std::string::npos && line.ends_with(" ")) line.pop_back();
    lines += line + "\n";
  }
  return withoutScale(out.ends_with("\n") ? lines : lines.substr(0, lines.size() - 1));
}

// Characters as wide in both encodings: ASCII, half-width katakana, kana
// and kanji, the full-width digits and blank; values whose texts are as
// wide in the printed form as written (positive, in fixed form, not below
// 1). No label ends at a full-width comma or holds a quote, so that every
// value is one of those.
std::string randomData(std::mt19937& random) {
  static const std::vector<std::string> pieces = {
      "a",  "Z",  "7",  " ",  " ",  "-",  ".",  "ｱ",  "ﾝ",  "ﾞ", "あ",
      "ア", "東", "京", "漢", "字", "１", "２", "．", "　", "e",
  };
  static const std::vector<std::string> values = {"1",   "12.5", "25",   "3.75", " 4 ",
                                                  "100", "7",    "1500", "10.25"};
  std::uniform_int_distribution<int> records(1, 12), length(0, 30);
  std::string data;
  int n = records(random);
  for (int r = 0; r < n; ++r) {
    int l = length(random);
    for (int k = 0; k < l; ++k) data += pieces[random() % pieces.size()];
    data += ",";
    data += values[random() % values.size()];
    data += (random() % 2) ? "\r\n" : "\n";
  }
  return data;
}

std::vector<std::string> randomOptions(std::mt19937& random) {
  static const std::vector<std::vector<std::string>> choices = {
      {}, {"-S0"}, {"-L40"}, {"-L150"}, {"-G#"}, {"-L200", "-S0"}, {"-L30", "-G="},
  };
  return choices[random() % choices.size()];
}

void expectSameChart(const std::string& utf8Data, const std::vector<std::string>& options) {
  std::vector<std::string> asSjis = options, asUtf8 = options;
  asSjis.push_back("-U0");
  asUtf8.push_back("-U1");
  InProcessRun old = chartOf(sjis(utf8Data), asSjis);
  InProcessRun now = chartOf(utf8Data, asUtf8);
  EXPECT_EQ(now.status, old.status) << utf8Data;
  EXPECT_EQ(withoutScale(now.output), asUtf8Chart(old.output)) << utf8Data;
}

TEST(Utf8Chart, SameChartAsShiftJisWhereWidthsAgree) {
  for (const char* name : {"FRUIT.TXT", "SALES.TXT"}) {
    std::ifstream file(std::string(ZUNTA_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    SCOPED_TRACE(name);
    expectSameChart(utf8Of(bytes.str()), {});
    expectSameChart(utf8Of(bytes.str()), {"-S0", "-L40"});
  }
  std::mt19937 random(12);
  for (int i = 0; i < 300; ++i) {
    std::string data = randomData(random);
    expectSameChart(data, randomOptions(random));
  }
}

}  // namespace
}  // namespace zunta::testing
