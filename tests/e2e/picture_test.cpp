// The picture options: an own title, the top N records, one line a record,
// bars of eighth blocks and coloured bars, each worked out from the layout
// rules for small charts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/program_runner.h"
#include "e2e/terminal_session.h"
#include "sjis.h"
#include "test_support.h"

namespace zunta::testing {
namespace {

const std::string kAxis = " \xE2\x94\x82";  // the UTF-8 axis glyph
const std::string kUsageStart = BEL + BEL + CRLF;

// The 6 lines before the first record in the UTF-8 mode: an empty line, the
// title, an empty line, the scale line, an empty line and the axis line of
// `indent` blanks.
std::string utf8Head(const std::string& title, const std::string& scale, int indent) {
  return "\n" + title + "\n\n" + std::string(21, ' ') + scale + "\n\n" +
         std::string(static_cast<std::size_t>(indent), ' ') + kAxis + "\n";
}

// A bar line: a blank, the label, the gap, the axis glyph, the bar and the
// value's text (its blank before it as written in the UTF-8 mode, after it in
// the Shift-JIS mode's printed form).
std::string barLine(const std::string& label, int gap, const std::string& bar,
                    const std::string& value, const std::string& axis = kAxis,
                    const std::string& end = "\n") {
  return " " + label + std::string(static_cast<std::size_t>(gap), ' ') + axis + bar + value +
         (end == CRLF ? " " : "") + end;
}

std::string stars(int count) {
  return std::string(static_cast<std::size_t>(count), '*');
}

// "a,4" and "bb,2": W = 2, V = 2, B = 79 - 2 - 2 - 5 = 70, M = 4; bars of 70
// and 35; the scale 4 / 70 = 0.0571429 (in the Shift-JIS mode floor(4000 /
// 70) / 1000 = .057); axis lines of 4 blanks.
const std::string kTwoRecords = "a,4\nbb,2\n";
std::string twoRecordChart(const std::string& title) {
  const std::string axis = std::string(4, ' ') + kAxis + "\n";
  return utf8Head(title, "[*]= 0.05714", 4) + barLine("a", 2, stars(70), " 4") + axis +
         barLine("bb", 1, stars(35), " 2") + axis;
}

// The same in the Shift-JIS mode: CR LF, the axis 0x86 0xA5.
std::string shiftJisTwoRecordChart(const std::string& title) {
  const std::string glyph = "\x86\xA5";
  const std::string axis = std::string(4, ' ') + glyph + CRLF;
  return CRLF + title + CRLF + CRLF + std::string(21, ' ') + "[*]= .057 " + CRLF + CRLF + axis +
         barLine("a", 2, stars(70), " 4", glyph, CRLF) + axis +
         barLine("bb", 1, stars(35), " 2", glyph, CRLF) + axis;
}

TEST(Picture, TheTitleLineHoldsTheTitle) {
  const std::string fixed = "**** 棒グラフ  made by ZUNTA.EXE *****";
  struct Case {
    std::vector<std::string> words;
    std::string title;
  } cases[] = {
      {{"d.txt"}, fixed},
      {{"--title=Sales 2026", "d.txt"}, "Sales 2026"},
      {{"--title=", "d.txt"}, ""},
      {{"--title=売上 €", "d.txt"}, "売上 €"},
      {{"--title=a", "--title=b", "d.txt"}, "b"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("d.txt", kTwoRecords);
    ProgramRun run = runZunta(folder, c.words);
    EXPECT_EQ(run.status, 0) << c.title;
    // The console ends the run with a line end of its own.
    EXPECT_EQ(run.output, twoRecordChart(c.title) + "\n") << c.title;
    // Into a chart file the same bytes.
    std::vector<std::string> words = c.words;
    words.push_back("c.txt");
    EXPECT_EQ(runZunta(folder, words).status, 0);
    EXPECT_EQ(folder.read("c.txt"), twoRecordChart(c.title)) << c.title;
  }
}

// In the Shift-JIS mode the title is CP932, as the C library converts it;
// a character CP932 lacks refuses the run.
TEST(Picture, AShiftJisTitleIsItsCp932Bytes) {
  TempFolder folder;
  folder.write("d.txt", "a,4\r\nbb,2\r\n");
  const std::string chart = shiftJisTwoRecordChart(sjis("売上"));
  ProgramRun run = runZunta(folder, {"--title=売上", "d.txt", "c.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(folder.read("c.txt"), chart);
  for (const char* title : {"--title=€", "--title=Caf\xC3\xA9 \xE2\x98\x83"}) {
    ProgramRun refused = runZunta(folder, {title, "d.txt"});
    EXPECT_EQ(refused.status, 2) << title;
    EXPECT_TRUE(refused.output.starts_with(kUsageStart)) << title;
    EXPECT_EQ(refused.error, "zunta: " + std::string(title) +
                                 ": has characters Shift-JIS lacks (-U1 draws a UTF-8 chart)\n");
    // -U1 draws it.
    EXPECT_EQ(runZunta(folder, {"-U1", title, "d.txt"}).status, 0) << title;
  }
  for (const char* title : {"--title=a\x1B[2J", "--title=\xC2\x85", "--title=\xE2\x80\xAE",
                            "--title=\xFF", "--title=a\x7F"}) {
    ProgramRun refused = runZunta(folder, {title, "d.txt"});
    EXPECT_EQ(refused.status, 2) << title;
    EXPECT_TRUE(refused.error.ends_with(": needs printable UTF-8 text\n")) << refused.error;
  }
}

// Values 1, 5, 3, 5, 2 (labels of 5, 1, 2, 3 and 4 letters): in value order
// d, b (the later of equal values first), c, e, a.
TEST(Picture, TopKeepsTheFirstRecordsOfTheChartsOrder) {
  const std::string data = "alpha,1\nb,5\ncc,3\nddd,5\neeee,2\n";
  // Each chart's W, V = 2, M = 5: B = 79 - W - 2 - 5; a bar is v * B / 5;
  // the scale 5 / B is `scale`.
  auto chart = [](const std::vector<std::pair<std::string, int>>& records,
                  const std::string& scale) {
    int width = 0;
    for (const auto& r : records) width = std::max(width, static_cast<int>(r.first.size()));
    const int bars = 79 - width - 2 - 5;
    std::string out =
        utf8Head("**** 棒グラフ  made by ZUNTA.EXE *****", "[*]= " + scale, width + 2);
    const std::string axis = std::string(static_cast<std::size_t>(width + 2), ' ') + kAxis + "\n";
    for (const auto& [label, value] : records) {
      // v * B / 5 rounded half up.
      const int bar = (value * bars * 2 + 5) / 10;
      out += barLine(label, width - static_cast<int>(label.size()) + 1, stars(bar),
                     " " + std::to_string(value)) +
             axis;
    }
    return out;
  };
  struct Case {
    std::vector<std::string> words;
    std::vector<std::pair<std::string, int>> records;
    std::string scale;  // 5 / 69 = 0.0724638 for W = 3, 5 / 67 = 0.0746269 for W = 5
  } cases[] = {
      {{"--top=1", "d.txt"}, {{"ddd", 5}}, "0.07246"},
      {{"--top=2", "d.txt"}, {{"ddd", 5}, {"b", 5}}, "0.07246"},
      {{"--top=3", "d.txt"}, {{"ddd", 5}, {"b", 5}, {"cc", 3}}, "0.07246"},
      {{"--top=5", "d.txt"},
       {{"ddd", 5}, {"b", 5}, {"cc", 3}, {"eeee", 2}, {"alpha", 1}},
       "0.07463"},
      {{"--top=16000", "d.txt"},
       {{"ddd", 5}, {"b", 5}, {"cc", 3}, {"eeee", 2}, {"alpha", 1}},
       "0.07463"},
      {{"-S0", "--top=2", "d.txt"}, {{"alpha", 1}, {"b", 5}}, "0.07463"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("d.txt", data);
    ProgramRun run = runZunta(folder, c.words);
    EXPECT_EQ(run.status, 0) << c.words[0];
    EXPECT_EQ(run.output, chart(c.records, c.scale) + "\n") << c.words[0] << " " << c.words[1];
  }
}

// The warnings count only the records --top keeps.
TEST(Picture, TopWarnsOfTheKeptRecordsAlone) {
  TempFolder folder;
  folder.write("d.txt", "a,x\nb,9\nc,-1\nd,7\ne,q\n\nf,2\n");
  const std::string kWarning = "zunta: warning: d.txt:";
  const std::string kHeader = "; a header row? --header skips it\n";
  struct Case {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"d.txt"},
       kWarning + "1: \"x\" is not a number, read as 0 (2 such values)" + kHeader + kWarning +
           "6: an empty label ends the data; what follows is not charted\n" + kWarning +
           "3: a value below 0 gets no bar\n"},
      {{"--top=2", "d.txt"},
       kWarning + "6: an empty label ends the data; what follows is not "
                  "charted\n"},
      // In value order the third is a 0 of line 5 ("q" comes after "x").
      {{"--top=3", "d.txt"},
       kWarning + "5: \"q\" is not a number, read as 0\n" + kWarning +
           "6: an empty label ends the data; what follows is not charted\n"},
      // -S0: the load ends after the third record, before the empty label.
      {{"-S0", "--top=3", "d.txt"},
       kWarning + "1: \"x\" is not a number, read as 0" + kHeader + kWarning +
           "3: a value below 0 gets no bar\n"},
  };
  for (const Case& c : cases) {
    ProgramRun run = runZunta(folder, c.words);
    EXPECT_EQ(run.status, 0) << c.words[0];
    EXPECT_EQ(run.error, c.error) << c.words[0];
  }
}

TEST(Picture, CompactDrawsOneLineARecord) {
  TempFolder folder;
  folder.write("d.txt", kTwoRecords);
  const std::string axis = std::string(4, ' ') + kAxis + "\n";
  const std::string chart = utf8Head("**** 棒グラフ  made by ZUNTA.EXE *****", "[*]= 0.05714", 4) +
                            barLine("a", 2, stars(70), " 4") + barLine("bb", 1, stars(35), " 2") +
                            axis;
  ProgramRun run = runZunta(folder, {"--compact", "d.txt", "c.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(folder.read("c.txt"), chart);
  EXPECT_EQ(runZunta(folder, {"--compact", "d.txt"}).output, chart + "\n");
  // One record: its axis line stays.
  folder.write("one.txt", "a,4\n");
  EXPECT_TRUE(
      runZunta(folder, {"--compact", "one.txt"}).output.ends_with(" 4\n   " + kAxis + "\n\n"));
}

// With -P the pauses follow the ranks L2 - 6 + k * L2, so that each screen
// holds L2 record lines and the prompt, the first the 6 head lines too.
TEST(Picture, CompactPagesHoldAsManyLines) {
  TempFolder folder;
  std::string data;
  for (int i = 1; i <= 100; ++i) data += "r" + std::to_string(i) + "," + std::to_string(i) + "\n";
  folder.write("d.txt", data);
  const std::string prompt = "続きを表示します。何かキーを押して下さい。\n";
  struct Case {
    const char* pages;
    std::vector<int> pausesAfter;
  } cases[] = {
      // -P4: L = 2, L2 = 2: ranks -4, -2, 0 are none, then 2, 4, ..., 98.
      {"-P4", {}},
      // -P24: L2 = 22: 16, 38, 60, 82.
      {"-P24", {16, 38, 60, 82}},
      // -P50: L2 = 48: 42, 90.
      {"-P50", {42, 90}},
  };
  for (int rank = 2; rank < 100; rank += 2) cases[0].pausesAfter.push_back(rank);
  for (const Case& c : cases) {
    ProgramRun run = runZunta(folder, {c.pages, "-S0", "--compact", "d.txt"}, std::string(60, 'k'));
    EXPECT_EQ(run.status, 0) << c.pages;
    std::vector<int> found;
    for (std::size_t at = run.output.find(prompt); at != std::string::npos;
         at = run.output.find(prompt, at + 1)) {
      // The record before the prompt: its label starts its line.
      const std::size_t lineStart = run.output.rfind("\n r", at - 1);
      found.push_back(std::stoi(run.output.substr(lineStart + 3)));
    }
    EXPECT_EQ(found, c.pausesAfter) << c.pages;
  }
}

// B = 70 and M = 80, so a value v is 7v eighths: 1 to 8 give the
// remainders 7 to 0, 80 the whole area, .5 3.5 eighths (4, rounded up).
TEST(Picture, BlocksDrawEighths) {
  TempFolder folder;
  folder.write("d.txt", "a,1\nb,2\nc,3\nd,4\ne,5\nf,6\ng,7\nh,8\ni,80\nj,.5\nk,0\nl,-3\n");
  const std::string full = "█";
  const std::string eighths[] = {"", "▏", "▎", "▍", "▌", "▋", "▊", "▉"};
  auto blocks = [&](int e) {
    return repeated(full, static_cast<std::size_t>(e / 8)) + eighths[e % 8];
  };
  // W = 1, V = 3 (" 80", " .5", " -3" as written), B = 79 - 1 - 3 - 5 = 70;
  // the scale 80 / 70 = 1.142857.
  const std::string axis = std::string(3, ' ') + kAxis + "\n";
  std::string chart = utf8Head("**** 棒グラフ  made by ZUNTA.EXE *****", "[█]= 1.143", 3);
  const char* labels = "abcdefgh";
  for (int v = 1; v <= 8; ++v)
    chart +=
        barLine(std::string(1, labels[v - 1]), 1, blocks(7 * v), " " + std::to_string(v)) + axis;
  chart += barLine("i", 1, blocks(560), " 80") + axis;
  chart += barLine("j", 1, blocks(4), " .5") + axis;
  chart += barLine("k", 1, "", " 0") + axis;
  chart += barLine("l", 1, "", " -3") + axis;
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"-S0", "--blocks", "d.txt"},
        {"-S0", "--blocks", "-G#", "d.txt"}}) {
    ProgramRun run = runZunta(folder, words);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, chart + "\n");
    std::vector<std::string> intoFile = words;
    intoFile.push_back("c.txt");
    runZunta(folder, intoFile);
    EXPECT_EQ(folder.read("c.txt"), chart);
  }
  // The Shift-JIS mode has no blocks.
  folder.write("s.txt", "a,1\r\n");
  ProgramRun refused = runZunta(folder, {"--blocks", "s.txt"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(refused.output.starts_with(kUsageStart));
  EXPECT_EQ(refused.error, "zunta: --blocks: needs the UTF-8 mode (-U1)\n");
}

// Each bar's characters between ESC [36m and ESC [0m; a bar of none gets
// neither, and nothing else moves.
TEST(Picture, ColorWrapsEachBar) {
  TempFolder folder;
  folder.write("d.txt", kTwoRecords + "c,0\nd,-1\n");
  const std::string on = "\x1B[36m", off = "\x1B[0m";
  const std::string axis = std::string(4, ' ') + kAxis + "\n";
  // V = 3 (" -1"): B = 79 - 2 - 3 - 5 = 69; bars of 69 and 34.5, half up 35;
  // the scale 4 / 69 = 0.057971.
  const std::string chart = utf8Head("**** 棒グラフ  made by ZUNTA.EXE *****", "[*]= 0.05797", 4) +
                            barLine("a", 2, on + stars(69) + off, " 4") + axis +
                            barLine("bb", 1, on + stars(35) + off, " 2") + axis +
                            barLine("c", 2, "", " 0") + axis + barLine("d", 2, "", " -1") + axis;
  for (const char* color : {"--color", "--color=always", "--COLOR=Always"}) {
    ProgramRun run = runZunta(folder, {"-S0", color, "d.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, chart + "\n") << color;
    runZunta(folder, {"-S0", color, "d.txt", "c.txt"});
    EXPECT_EQ(folder.read("c.txt"), chart) << color;
  }
  // Redirected, auto and never colour nothing.
  const std::string plain = runZunta(folder, {"-S0", "d.txt"}).output;
  EXPECT_EQ(plain.find('\x1B'), std::string::npos);
  for (const char* color : {"--color=auto", "--color=never"})
    EXPECT_EQ(runZunta(folder, {"-S0", color, "d.txt"}).output, plain) << color;
  // With blocks the eighth block is inside.
  folder.write("bb.txt", "a,4\nbb,1.1\n");
  ProgramRun blocks = runZunta(folder, {"-S0", "--color", "--blocks", "bb.txt"});
  // B = 79 - 2 - 4 - 5 = 68 (V = 4: " 1.1"): 1.1 * 544 / 4 = 149.6, so 150
  // eighths: 18 blocks and ▊.
  EXPECT_NE(blocks.output.find(kAxis + on + repeated("█", 18) + "▊" + off + " 1.1\n"),
            std::string::npos)
      << blocks.output;
}

// --color=auto on a terminal: coloured unless NO_COLOR or TERM says not.
TEST(Picture, AutoColorFollowsTheTerminal) {
  TempFolder folder;
  folder.write("d.txt", kTwoRecords);
  struct Case {
    const char* noColor;  // null: unset
    const char* term;
    bool coloured;
  } cases[] = {
      {nullptr, "xterm-256color", true}, {"", "xterm", true},  {"1", "xterm", false},
      {nullptr, "dumb", false},          {nullptr, "", false}, {nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    TerminalSession session(folder, {"--color=auto", "d.txt"}, 132, [c] {
      if (c.noColor != nullptr) {
        ::setenv("NO_COLOR", c.noColor, 1);
      } else {
        ::unsetenv("NO_COLOR");
      }
      if (c.term != nullptr) {
        ::setenv("TERM", c.term, 1);
      } else {
        ::unsetenv("TERM");
      }
    });
    EXPECT_EQ(session.finish(), 0);
    const std::string bar = kAxis + "\x1B[36m" + stars(70) + "\x1B[0m 4\r\n";
    EXPECT_EQ(session.screen().find(bar) != std::string::npos, c.coloured)
        << (c.term ? c.term : "(unset)") << " " << session.screen();
    // No other escape reaches the terminal.
    std::string rest = session.screen();
    for (const std::string& sequence : {std::string("\x1B[36m"), std::string("\x1B[0m")})
      for (std::size_t at; (at = rest.find(sequence)) != std::string::npos;)
        rest.erase(at, sequence.size());
    EXPECT_EQ(rest.find('\x1B'), std::string::npos);
  }
  // A chart file that is the terminal takes the colour too, past its screen form.
  TerminalSession tty(folder, {"--color=auto", "d.txt", "/dev/tty"}, 132,
                      [] { ::setenv("TERM", "xterm", 1); });
  EXPECT_EQ(tty.finish(), 0);
  EXPECT_NE(tty.screen().find(kAxis + "\x1B[36m" + stars(70) + "\x1B[0m 4\n"), std::string::npos)
      << tty.screen();
  // Every picture option with paging on the terminal: the prompts come, and
  // the keys answer them.
  std::string many;
  for (int i = 1; i <= 40; ++i) many += "r" + std::to_string(i) + "," + std::to_string(i) + "\n";
  folder.write("many.txt", many);
  TerminalSession paged(folder,
                        {"--top=20", "--compact", "--blocks", "--color=auto", "--width=auto", "-P",
                         "--title=Top 20", "many.txt"},
                        100, [] { ::setenv("TERM", "xterm", 1); });
  // L2 = 22: one pause, after rank 16 (r25: the twenty largest are r40 to r21).
  ASSERT_TRUE(paged.waitFor("続きを表示します。"));
  EXPECT_NE(paged.screen().find(" r25 "), std::string::npos);
  EXPECT_EQ(paged.screen().find(" r24 "), std::string::npos);
  paged.type("x");
  ASSERT_TRUE(paged.waitFor("表示を終了しました。"));
  paged.type("y");
  EXPECT_EQ(paged.finish(), 0);
  EXPECT_NE(paged.screen().find("Top 20\r\n"), std::string::npos);
  EXPECT_NE(paged.screen().find(" r21 "), std::string::npos);
  EXPECT_EQ(paged.screen().find(" r20 "), std::string::npos);
  // Data's own escapes never pass, coloured or not.
  folder.write("esc.txt", "\x1B[36mx,4\n");
  TerminalSession escaped(folder, {"--color", "esc.txt"}, 132,
                          [] { ::setenv("TERM", "xterm", 1); });
  EXPECT_EQ(escaped.finish(), 0);
  EXPECT_NE(escaped.screen().find("\xE2\x90\x9B[36mx"), std::string::npos) << escaped.screen();
}

// The guard knows a chart by its first lines whatever its title.
TEST(Picture, TheGuardKnowsTitledCharts) {
  const std::string scale = std::string(21, ' ') + "[*]= .057 ";
  struct Case {
    const char* what;
    std::string bytes;
    bool replaced;
  } cases[] = {
      {"a titled UTF-8 chart", "\nSales\n\n" + scale + "\n", true},
      {"a titled Shift-JIS chart", "\r\nSales\r\n\r\n" + scale + "\r\n", true},
      {"an empty title", "\n\n\n" + scale + "\n", true},
      {"mixed line ends", "\r\nSales\n\n" + scale + "\n", false},
      {"a CR LF title line in an LF chart", "\nSales\r\n\r\n" + scale, false},
      {"no scale line", "\nSales\n\nabc\n", false},
      {"cut after the title", "\nSales\n", false},
      {"cut in the title", "\nSal", false},
      {"cut in the fixed title", "\n**** 棒グラフ", true},
      {"as long a title as the guard reads", "\n" + std::string(131079, 't') + "\n\n" + scale,
       true},
      {"one byte longer", "\n" + std::string(131080, 't') + "\n\n" + scale, false},
      {"CR LF, as long as it reads", "\r\n" + std::string(131076, 't') + "\r\n\r\n" + scale, true},
      {"CR LF, one byte longer", "\r\n" + std::string(131077, 't') + "\r\n\r\n" + scale, false},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("d.txt", kTwoRecords);
    folder.write("c.txt", c.bytes);
    ProgramRun run = runZunta(folder, {"d.txt", "c.txt"});
    EXPECT_EQ(run.status, c.replaced ? 0 : 2) << c.what;
    if (c.replaced) {
      EXPECT_EQ(folder.read("c.txt"), twoRecordChart("**** 棒グラフ  made by ZUNTA.EXE *****"))
          << c.what;
    } else {
      EXPECT_EQ(folder.read("c.txt"), c.bytes) << c.what;
    }
  }
  // A titled chart of a run is charted over again, titled or not.
  TempFolder folder;
  folder.write("d.txt", kTwoRecords);
  EXPECT_EQ(runZunta(folder, {"--title=Sales", "d.txt", "c.txt"}).status, 0);
  EXPECT_EQ(runZunta(folder, {"--title=Other", "d.txt", "c.txt"}).status, 0);
  EXPECT_EQ(runZunta(folder, {"d.txt", "c.txt"}).status, 0);
}

// Whatever a failing run leaves in a chart file, the same run and any other
// may write it again: zunta never refuses a chart it left itself.
TEST(Picture, TheGuardTakesWhatAFailedRunLeft) {
  const std::string fixed = "**** 棒グラフ  made by ZUNTA.EXE *****";
  // A label of 72 columns and a value of one digit: B = 79 - 72 - 2 - 5 = 0,
  // no room for bars (error 11), found once the three lines are written.
  const std::string wide = std::string(72, 'w') + ",5\n";
  struct Case {
    const char* what;
    std::vector<std::string> words;
    std::function<void()> setUp;
    std::string left;
  } cases[] = {
      {"no room for bars", {"--title=Sales", "wide.txt"}, {}, "\nSales\n\n"},
      {"no room, Shift-JIS",
       {"-U0", "--title=Sales", "wide.txt"},
       {},
       CRLF + "Sales" + CRLF + CRLF},
      {"no room, an empty title, compact", {"--compact", "--title=", "wide.txt"}, {}, "\n\n\n"},
      {"no room, the fixed title", {"wide.txt"}, {}, "\n" + fixed + "\n\n"},
      // 10^38 times B = 79 - 1 - 5 - 5 = 68 is past the largest single, so
      // the first bar overflows after its glyph; the scale 10^38 / 68 does
      // not, as the Shift-JIS mode's 10^38 times 1000 does.
      {"overflow in the first bar",
       {"--title=Sales", "big.txt"},
       {},
       "\nSales\n\n" + std::string(21, ' ') + "[*]= 1.471e+36\n\n   " + kAxis + "\n a " + kAxis},
      {"overflow in the scale, Shift-JIS",
       {"-U0", "--title=Sales", "big.txt"},
       {},
       CRLF + "Sales" + CRLF + CRLF},
      {"a write cut in the scale line's blanks",
       {"--title=Sales", "d.txt"},
       fileSizeLimit(10),
       "\nSales\n\n  "},
      {"a write cut after the three lines, Shift-JIS",
       {"-U0", "--title=Sales", "d.txt"},
       fileSizeLimit(11),
       CRLF + "Sales" + CRLF + CRLF},
      {"a write cut in a bar line",
       {"--title=Sales", "d.txt"},
       fileSizeLimit(60),
       twoRecordChart("Sales").substr(0, 60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.write("d.txt", kTwoRecords);
    folder.write("wide.txt", wide);
    folder.write("big.txt", "a,1E38\n");
    std::vector<std::string> words = c.words;
    words.push_back("c.txt");
    for (int run = 1; run <= 2; ++run) {
      EXPECT_EQ(runZunta(folder, words, "", c.setUp).status, 1) << "run " << run;
      EXPECT_EQ(folder.read("c.txt"), c.left) << "run " << run;
    }
    EXPECT_EQ(runZunta(folder, {"d.txt", "c.txt"}).status, 0);
    EXPECT_EQ(folder.read("c.txt"), twoRecordChart(fixed));
  }
}

// A title and the top records into a Shift-JIS chart file.
TEST(Picture, TitleAndTopInTheShiftJisMode) {
  TempFolder folder;
  folder.write("d.txt", "a,4\r\nbb,2\r\nccc,1\r\n");
  // --top=2 keeps a and bb: W = 2, the chart of those two.
  const std::string chart = shiftJisTwoRecordChart(sjis("上位"));
  EXPECT_EQ(runZunta(folder, {"--title=上位", "--top=2", "d.txt", "c.txt"}).status, 0);
  EXPECT_EQ(folder.read("c.txt"), chart);
}

// Every picture option at once, into a chart file and on the console.
TEST(Picture, TheOptionsTogether) {
  TempFolder folder;
  folder.write("d.txt", "a,4\nbb,2\nc,1\n");
  // --top=2 keeps a and bb: W = 2, B = 70; 4 is 560 eighths, 2 is 280.
  const std::string axis = std::string(4, ' ') + kAxis + "\n";
  const std::string chart = utf8Head("Top", "[█]= 0.05714", 4) +
                            barLine("a", 2, repeated("█", 70), " 4") +
                            barLine("bb", 1, repeated("█", 35), " 2") + axis;
  const std::vector<std::string> words = {"--top=2",      "--compact",  "--blocks", "--title=Top",
                                          "--color=auto", "--width=78", "d.txt"};
  ProgramRun run = runZunta(folder, words);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, chart + "\n");
  std::vector<std::string> intoFile = words;
  intoFile.push_back("c.txt");
  EXPECT_EQ(runZunta(folder, intoFile).status, 0);
  EXPECT_EQ(folder.read("c.txt"), chart);
}

}  // namespace
}  // namespace zunta::testing
