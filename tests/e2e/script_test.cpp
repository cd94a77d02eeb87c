// The built program as scripts, pipes and terminals use it: what each
// stream gets under a Japanese locale and under any other, a standard
// output whose reader has gone, `--`, ZUNTA_OPTIONS, the terminal's size and
// the guard's look at how a chart ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/program_runner.h"
#include "e2e/terminal_session.h"
#include "sjis.h"
#include "test_support.h"

namespace zunta::testing {
namespace {

// execZunta sets a Japanese locale; LANG decides when the others are unset.
const std::function<void()> kEnglish = [] { ::setenv("LANG", "C.UTF-8", 1); };

std::function<void()> localeOf(bool japanese) {
  return japanese ? std::function<void()>() : kEnglish;
}

// With ZUNTA_OPTIONS set to `words` as well.
std::function<void()> withOptions(bool japanese, const std::string& words) {
  return [japanese, words] {
    if (!japanese) kEnglish();
    ::setenv("ZUNTA_OPTIONS", words.c_str(), 1);
  };
}

// The terminal's line ends: every LF that no CR comes before becomes CR LF.
std::string onScreen(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) shown += '\r';
    shown += text[i];
  }
  return shown;
}

const std::string kEnglishUsage =
    "Usage: zunta [options] [DATAFILE [CHARTFILE]]\r\n"
    "Try 'zunta --help' for more information.\r\n";

// The usage screen as a terminal shows it: its beeps, its lines in UTF-8.
std::string usageOnScreen() {
  std::string screen = BEL + BEL;
  for (const std::string& line : usageLines()) screen += line + CRLF;
  return screen;
}

// --help in English: a usage line, every option, the file names, the modes,
// the statuses, where the output goes and where to read on, in UTF-8 with
// LF, under 50 lines.
bool isEnglishHelp(const std::string& text) {
  for (const char* part : {"-Lnn", "-S1, -S0", "-Gc", "-Pnn", "-Dnnnn", "-U1, -U0", "-H, -?",
                           "--help", "--version", "--quiet", "  --  ", "as with cp", "Exit status",
                           "130", "141", "ZUNTA_OPTIONS", "standard output", "standard error"})
    if (text.find(part) == std::string::npos) return false;
  return text.starts_with("Usage: zunta [options] [DATAFILE [CHARTFILE]]\n") &&
         text.ends_with(
             "under a Japanese locale zunta -H shows the original usage screen; man "
             "zunta has every error.\n") &&
         std::count(text.begin(), text.end(), '\n') < 50 && text.find('\a') == std::string::npos &&
         text.find('\r') == std::string::npos;
}

enum class Output { kTerminal, kFile, kPipe };

struct Streams {
  int status = -1;
  std::string out;  // on a terminal, standard error's bytes follow
  std::string err;
};

// One run with standard output a terminal (80 columns), a file or a pipe.
// A paging run on a terminal gets a key at its end prompt.
Streams runTo(Output output, const TempFolder& folder, const std::vector<std::string>& words,
              const std::function<void()>& setUp, const std::string& prompt = {}) {
  Streams streams;
  if (output == Output::kTerminal) {
    TerminalSession session(folder, words, 80, setUp);
    if (!prompt.empty() && session.waitFor(prompt)) session.type("x");
    streams.status = session.finish();
    streams.out = session.screen();
    return streams;
  }
  std::function<void()> toFile = setUp;
  if (output == Output::kFile) {
    toFile = [&] {
      if (setUp) setUp();
      int fd = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(fd, 1);
      ::close(fd);
    };
  }
  ProgramRun run = runZunta(folder, words, "", toFile);
  streams.status = run.status;
  streams.out = output == Output::kFile ? folder.read("stdout.txt") : run.output;
  streams.err = run.error;
  return streams;
}

// Every stream of every kind of run, under a Japanese locale (the old
// screens, to the byte) and under C.UTF-8 (the chart alone on standard
// output, the reason on standard error, no beep; a terminal still shows the
// two usage lines).
TEST(Scripts, WhatEachStreamGets) {
  TempFolder folder;
  folder.write("in.txt", kFruit);
  folder.write("zero.txt", "a,0\r\n");
  const std::string refusal = "ファイル出力においてページ制御は行えません！！";
  const std::string endPrompt = "表示を終了しました。何かキーを押して下さい。";
  const std::string englishEnd = "End of the chart: press any key.";
  struct Expected {
    std::optional<std::string> redirected;  // none: the English help
    std::optional<std::string> terminal;
  };
  struct Row {
    std::vector<std::string> words;
    int status;
    std::string error;
    Expected japanese;
    Expected english;
    std::string chartFile = "";  // a chart file the run writes, if any
  } rows[] = {
      {{"in.txt"},
       0,
       "",
       {fruitChart() + CRLF, onScreen(fruitChart(true, true)) + CRLF},
       {fruitChart(true) + "\n", onScreen(fruitChart(true)) + CRLF}},
      {{"nosuch.txt"},
       2,
       "zunta: nosuch.txt: File not found (error 53)\n",
       {usageScreen(), usageOnScreen()},
       {"", kEnglishUsage}},
      {{"zero.txt", "out0.txt"},
       1,
       "zunta: no value above 0 to scale the bars by (error 11)\n",
       {errorLine(11), utf8Of(errorLine(11))},
       {"", ""}},
      {{"-P", "in.txt", "out.txt"},
       2,
       "zunta: paging (-P) cannot be combined with a chart file\n",
       {BEL + BEL + sjis(refusal) + CRLF, BEL + BEL + refusal + CRLF},
       {"", ""}},
      {{"in.txt", "kept.txt"},
       2,
       "zunta: kept.txt: not replaced: it is not a chart (remove it first, or name another chart "
       "file)\n",
       {usageScreen(), usageOnScreen()},
       {"", kEnglishUsage}},
      {{"-H"}, 0, "", {usageScreen(), usageOnScreen()}, {std::nullopt, std::nullopt}},
      {{"in.txt", "chart.txt"}, 0, "", {CRLF, CRLF}, {"", ""}, "chart.txt"},
      // Redirected keys run out at the end prompt; on the terminal a key ends it.
      {{"-P", "in.txt"},
       0,
       "",
       {fruitChart() + sjis(endPrompt) + CRLF,
        onScreen(fruitChart(true, true)) + endPrompt + CRLF + CRLF},
       {fruitChart(true) + englishEnd + "\n",
        onScreen(fruitChart(true)) + englishEnd + CRLF + CRLF}},
  };
  for (const Row& row : rows) {
    for (bool japanese : {true, false}) {
      for (Output output : {Output::kTerminal, Output::kFile, Output::kPipe}) {
        folder.write("kept.txt", "x");
        const bool terminal = output == Output::kTerminal;
        SCOPED_TRACE(row.words[0] + " " + row.words.back() + (japanese ? " ja" : " C.UTF-8") +
                     (terminal                  ? " terminal"
                      : output == Output::kFile ? " file"
                                                : " pipe"));
        const Expected& expected = japanese ? row.japanese : row.english;
        // A paging run that shows its chart waits at its end prompt.
        const bool pages = row.words[0] == "-P" && row.status == 0;
        const std::string prompt = pages ? (japanese ? endPrompt : englishEnd) : "";
        Streams run = runTo(output, folder, row.words, localeOf(japanese), prompt);
        EXPECT_EQ(run.status, row.status);
        const std::optional<std::string>& out = terminal ? expected.terminal : expected.redirected;
        if (out) {
          EXPECT_EQ(run.out, *out + (terminal ? row.error : ""));
        } else {
          EXPECT_TRUE(isEnglishHelp(run.out)) << run.out;
        }
        if (!terminal) {
          EXPECT_EQ(run.err, row.error);
        }
        if (!row.chartFile.empty()) {
          EXPECT_EQ(folder.read(row.chartFile), fruitChart(!japanese));
        }
        EXPECT_EQ(folder.read("kept.txt"), "x");
      }
    }
  }
}

// Text of ASCII or two-byte sequences alone is UTF-8 whatever its line ends
// under any locale but a Japanese one, where CR LF keeps the old file's
// Shift-JIS (and says that it may be UTF-8). A sequence cut at byte 4,096
// counts as UTF-8 elsewhere only when the next bytes complete it.
TEST(Scripts, PlainTextIsUtf8OutsideAJapaneseLocale) {
  TempFolder folder;
  const std::string head = "**** 棒グラフ  made by ZUNTA.EXE *****";
  // 4,095 bytes of records ending in CR LF (819 of "a,1\r\n"), then a byte
  // that leads a sequence at byte 4,096.
  const std::string filler = repeated("a,1\r\n", 819);
  struct Case {
    std::string name;
    std::string data;
    bool utf8InJapan;
    bool utf8Elsewhere;
    std::string warningInJapan;  // kind 8, from its rule
  } cases[] = {
      {"ascii.csv", "apple,30\r\nbanana,12\r\n", false, true, ""},
      {"cafe.csv", "Caf\xC3\xA9,95\r\nTea,3\r\n", false, true,
       "zunta: warning: cafe.csv: read as Shift-JIS text (its lines end in CR LF); if it is UTF-8 "
       "text, -U1 reads it so\n"},
      // Half-width katakana ﾃｽﾄｶ are C3 BD C4 B6: two well-formed pairs.
      {"kana.csv", "\xC3\xBD\xC4\xB6,5\r\nx,1\r\n", false, true,
       "zunta: warning: kana.csv: read as Shift-JIS text (its lines end in CR LF); if it is "
       "UTF-8 text, -U1 reads it so\n"},
      {"lf.csv", "apple,30\nbanana,12\n", true, true, ""},
      // A kanji whose lead E0 is byte 4,096 and its second byte 0x40: Shift-JIS.
      {"kanji.csv", filler + "\xE0\x40,2\r\n", false, false, ""},
      // The euro sign E2 82 AC cut there, completed by the next bytes.
      {"euro.csv", filler + "\xE2\x82\xAC,2\r\n", false, true, ""},
  };
  for (const Case& c : cases) {
    folder.write(c.name, c.data);
    for (bool japanese : {true, false}) {
      ProgramRun run = runZunta(folder, {c.name}, "", localeOf(japanese));
      const bool utf8 = japanese ? c.utf8InJapan : c.utf8Elsewhere;
      EXPECT_TRUE(run.output.starts_with(utf8 ? "\n" + head + "\n" : CRLF + sjis(head) + CRLF))
          << c.name << (japanese ? " ja" : " C.UTF-8");
      EXPECT_EQ(run.error, japanese ? c.warningInJapan : "") << c.name;
    }
  }
}

// A reader that has gone ends the run at once, quietly, with the status a
// shell shows for SIGPIPE; a chart file open then is closed whole. A FIFO
// chart file whose reader goes is still an error.
TEST(Scripts, StandardOutputWhoseReaderHasGone) {
  TempFolder folder;
  folder.write("in.txt", kFruit);
  // A value that is no number would warn: nothing reaches standard error.
  folder.write("warns.txt", "apple,30\r\nbanana,x\r\n" + records(3000));
  const auto closedOutput = [](bool japanese) {
    return [japanese] {
      if (!japanese) kEnglish();
      int ends[2];
      if (::pipe(ends) != 0) ::_exit(123);
      ::dup2(ends[1], 1);
      ::close(ends[0]);
      ::close(ends[1]);
    };
  };
  for (bool japanese : {true, false}) {
    ProgramRun chart = runZunta(folder, {"-D3002", "warns.txt"}, "", closedOutput(japanese));
    EXPECT_EQ(chart.status, 141);
    EXPECT_EQ(chart.error, "");
    ProgramRun help = runZunta(folder, {"--help"}, "", closedOutput(japanese));
    EXPECT_EQ(help.status, 141);
    EXPECT_EQ(help.error, "");
  }
  // The console's empty line comes after the whole chart is in its file.
  ProgramRun file = runZunta(folder, {"in.txt", "chart.txt"}, "", closedOutput(true));
  EXPECT_EQ(file.status, 141);
  EXPECT_EQ(file.error, "");
  EXPECT_EQ(folder.read("chart.txt"), fruitChart());
  // Nothing on the console at all: nothing to fail.
  EXPECT_EQ(runZunta(folder, {"in.txt", "chart.txt"}, "", closedOutput(false)).status, 0);

  folder.write("LONG.TXT", records(3000));
  ASSERT_EQ(::mkfifo(folder.file("chart.fifo").c_str(), 0600), 0);
  std::thread reader = readSomeAndLeave(folder.file("chart.fifo"));
  ProgramRun fifo = runZunta(folder, {"-D3000", "LONG.TXT", "chart.fifo"}, "", kEnglish);
  reader.join();
  EXPECT_EQ(fifo.status, 1);
  EXPECT_EQ(fifo.output, "");
  EXPECT_EQ(fifo.error, "zunta: chart.fifo: Device I/O error (error 57)\n");
}

// `--` ends the option words: one or two names after it, whatever they
// begin with; a word before it that is no option, or a third name, is stray.
TEST(Scripts, DoubleDashEndsTheOptions) {
  TempFolder folder;
  folder.write("in.txt", kFruit);
  folder.write("-dash.csv", kFruit);
  folder.write("-H", kFruit);
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string output;
    std::string error;
    std::string chartFile;  // a file that then holds the chart
  } cases[] = {
      {{"--", "-dash.csv"}, 0, fruitChart() + CRLF, "", ""},
      {{"-S1", "--", "-H"}, 0, fruitChart() + CRLF, "", ""},
      {{"--", "-dash.csv", "-out.txt"}, 0, CRLF, "", "-out.txt"},
      {{"--", "-L60", "in.txt"}, 2, usageScreen(), "zunta: -L60: File not found (error 53)\n", ""},
      {{"--", "in.txt", "-L60"}, 0, CRLF, "", "-L60"},
      {{"--", "--help"}, 2, usageScreen(), "zunta: --help: File not found (error 53)\n", ""},
      {{"--", "--quiet"}, 2, usageScreen(), "zunta: --quiet: File not found (error 53)\n", ""},
      {{"in.txt", "--"},
       2,
       usageScreen(),
       "zunta: in.txt: neither an option nor a file name (too many file names?)\n",
       ""},
      {{"--", "a.txt", "b.txt", "c.txt"},
       2,
       usageScreen(),
       "zunta: a.txt: neither an option nor a file name (too many file names?)\n",
       ""},
  };
  for (const Case& c : cases) {
    ProgramRun run = runZunta(folder, c.words);
    EXPECT_EQ(run.status, c.status) << c.words[1];
    EXPECT_EQ(run.output, c.output) << c.words[1];
    EXPECT_EQ(run.error, c.error);
    if (!c.chartFile.empty()) {
      EXPECT_EQ(folder.read(c.chartFile), fruitChart()) << c.chartFile;
    }
  }
  // Nothing after it names no file: the data comes on standard input.
  EXPECT_EQ(runZunta(folder, {"--"}, kFruit).output, fruitChart() + CRLF);
  EXPECT_EQ(folder.read("in.txt"), kFruit);
}

// A number written apart from -L, -P or -D names the data file: error 53
// says how to write it.
TEST(Scripts, NumberApartFromItsOptionSaysHowToWriteIt) {
  TempFolder folder;
  folder.write("in.txt", kFruit);
  struct Case {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"-L", "60", "in.txt"},
       "zunta: 60: File not found (error 53); -L 60 gives -L no number: write -L60\n"},
      {{"-p", "30"},
       "zunta: 30: File not found (error 53); -p 30 gives -p no number: write -p30\n"},
      {{"-D", "500", "in.txt"},
       "zunta: 500: File not found (error 53); -D 500 gives -D no number: write -D500\n"},
      {{"-L60", "60"}, "zunta: 60: File not found (error 53)\n"},
      {{"-L", "6x"}, "zunta: 6x: File not found (error 53)\n"},
  };
  for (const Case& c : cases) {
    ProgramRun run = runZunta(folder, c.words, "", kEnglish);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.error, c.error);
  }
  EXPECT_EQ(folder.read("in.txt"), kFruit);
}

// ZUNTA_OPTIONS shapes a chart shown on a terminal, as if its words were
// typed first; redirected, or with a chart file, it is not read.
TEST(Scripts, ZuntaOptionsShapeOnlyATerminalsChart) {
  TempFolder folder;
  folder.write("in.txt", kFruit);
  folder.write("lf.txt", "apple,30\nbanana,12.5\ncherry,7\n");
  const auto screenOf = [&](const std::vector<std::string>& words,
                            const std::function<void()>& setUp) {
    return runTo(Output::kTerminal, folder, words, setUp);
  };
  for (bool japanese : {true, false}) {
    Streams typed = screenOf({"--compact", "--width=40", "lf.txt"}, localeOf(japanese));
    Streams set = screenOf({"lf.txt"}, withOptions(japanese, " --compact\t--width=40 "));
    EXPECT_EQ(set.status, 0);
    EXPECT_EQ(set.out, typed.out);
    EXPECT_NE(set.out, screenOf({"lf.txt"}, localeOf(japanese)).out);
    // The command line's words come after its.
    EXPECT_EQ(screenOf({"--width=78", "lf.txt"}, withOptions(japanese, "--width=40")).out,
              screenOf({"lf.txt"}, localeOf(japanese)).out);
  }
  // Its --blocks is left out of a Shift-JIS chart; typed, it refuses one.
  EXPECT_EQ(screenOf({"in.txt"}, withOptions(true, "--blocks")).out,
            screenOf({"in.txt"}, localeOf(true)).out);
  EXPECT_EQ(screenOf({"--blocks", "in.txt"}, localeOf(true)).status, 2);
  // Not read: redirected, and with a chart file.
  const std::string bad = "--top=2";
  for (Output output : {Output::kFile, Output::kPipe}) {
    Streams run = runTo(output, folder, {"lf.txt"}, withOptions(false, "--compact " + bad));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, fruitChart(true) + "\n");
  }
  Streams file = screenOf({"lf.txt", "chart.txt"}, withOptions(false, "--compact " + bad));
  EXPECT_EQ(file.status, 0);
  EXPECT_EQ(folder.read("chart.txt"), fruitChart(true));
  // Its faults, on a terminal.
  struct Case {
    std::string words;
    std::string error;
  } cases[] = {
      {"--compact --top=2",
       "zunta: ZUNTA_OPTIONS: --top=2: only --compact, --blocks, --color and --width may stand "
       "here\n"},
      {"-S0",
       "zunta: ZUNTA_OPTIONS: -S0: only --compact, --blocks, --color and --width may stand "
       "here\n"},
      {"--width=", "zunta: ZUNTA_OPTIONS: --width=: needs a number from 10 to 1000, or auto\n"},
      {"--color=red", "zunta: ZUNTA_OPTIONS: --color=red: needs always, auto or never\n"},
  };
  for (const Case& c : cases) {
    Streams run = screenOf({"lf.txt"}, withOptions(false, c.words));
    EXPECT_EQ(run.status, 2) << c.words;
    EXPECT_EQ(run.out, kEnglishUsage + c.error);
  }
}

// On a terminal under any locale but a Japanese one the chart takes the
// terminal's width and a page its rows (24 where the rows are below 4), and
// "q" at a pause ends the chart. A Japanese terminal keeps the old sizes.
TEST(Scripts, TerminalSizeAndQuitOutsideAJapaneseLocale) {
  TempFolder folder;
  folder.write("lf.txt", "apple,30\nbanana,12.5\ncherry,7\n");
  folder.write("DATA.TXT", records(60));
  {
    TerminalSession narrow(folder, {"lf.txt"}, 50, kEnglish);
    EXPECT_EQ(narrow.finish(), 0);
    EXPECT_EQ(narrow.screen(),
              onScreen(runZunta(folder, {"--width=48", "lf.txt"}, "", kEnglish).output));
    TerminalSession japanese(folder, {"lf.txt"}, 50);
    EXPECT_EQ(japanese.finish(), 0);
    EXPECT_EQ(japanese.screen(), onScreen(fruitChart(true) + "\n"));
  }
  // 40 rows: a body of 38, the first pause after record 16; 24 lines after 8.
  struct Case {
    int rows;  // 0: the session's 40
    bool japanese;
    std::string last;
    std::string next;
  } cases[] = {{0, false, " r16 ", " r17 "}, {3, false, " r8 ", " r9 "}, {0, true, " r8 ", " r9 "}};
  for (const Case& c : cases) {
    const auto setUp = [&c] {
      if (!c.japanese) kEnglish();
      if (c.rows == 0) return;
      struct winsize size {};
      ::ioctl(0, TIOCGWINSZ, &size);
      size.ws_row = static_cast<unsigned short>(c.rows);
      ::ioctl(0, TIOCSWINSZ, &size);
    };
    TerminalSession paging(folder, {"-P", "-S0", "DATA.TXT"}, 80, setUp);
    const std::string prompt =
        c.japanese ? "続きを表示します。何かキーを押して下さい。" : "More follows: press any key.";
    ASSERT_TRUE(paging.waitFor(prompt)) << c.rows;
    EXPECT_NE(paging.screen().find(c.last), std::string::npos) << c.rows;
    EXPECT_EQ(paging.screen().find(c.next), std::string::npos) << c.rows;
    paging.type("q");
    if (c.japanese) {
      // An ordinary key there: the next page comes.
      EXPECT_TRUE(paging.waitFor(c.next));
      paging.signal(SIGINT);
      paging.finish();
      continue;
    }
    EXPECT_EQ(paging.finish(), 0);
    EXPECT_TRUE(paging.screen().ends_with(prompt + CRLF + CRLF)) << paging.screen();
    EXPECT_EQ(paging.screen().find(c.next), std::string::npos);
  }
}

// Outside a Japanese locale no BEL rings: a terminal shows a label's BEL as
// its symbol, on the console and in a chart file that is the terminal.
TEST(Scripts, NoBellRingsOutsideAJapaneseLocale) {
  TempFolder folder;
  folder.write("bel.csv", "be\x07ll,5\nx,1\n");
  const std::string symbol = "\xE2\x90\x87";  // U+2407
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"bel.csv"}, {"bel.csv", "/dev/tty"}}) {
    for (bool japanese : {true, false}) {
      TerminalSession session(folder, words, 80, localeOf(japanese));
      EXPECT_EQ(session.finish(), 0);
      const std::string& screen = session.screen();
      EXPECT_NE(screen.find(japanese ? "be\x07ll" : "be" + symbol + "ll"), std::string::npos)
          << words.size() << japanese;
      EXPECT_EQ(screen.find('\a') == std::string::npos, !japanese) << words.size();
    }
  }
}

// A chart is replaced only when it also ends as a chart: a note appended
// after it keeps it; a chart cut short, and a chart of any title, is
// replaced by the next run.
TEST(Scripts, GuardLooksAtHowAChartEnds) {
  TempFolder folder;
  folder.write("in.txt", kFruit);
  const std::string refused =
      "zunta: chart.txt: not replaced: it is not a chart (remove it first, or name another chart "
      "file)\n";
  const std::string chart = fruitChart();
  // The scale line and the empty line after it: 4 line ends from the start.
  std::size_t head = 0;
  for (int ends = 0; ends < 5; ++ends) head = chart.find(CRLF, head) + 2;
  struct Case {
    std::string old;
    bool replaced;
  } cases[] = {
      {chart + "note: Q4\n", false},
      {chart + "note: Q4\r\n", false},
      {fruitChart(true) + "note\n", false},
      {chart + CRLF, false},
      {chart + std::string(10000, ' ') + "x" + CRLF, false},
      {chart, true},
      {fruitChart(true), true},
      {chart.substr(0, chart.size() - 1), true},   // cut between CR and LF
      {chart.substr(0, chart.size() - 30), true},  // cut inside a bar line
      {chart.substr(0, head), true},               // cut before the first axis line
      {chart.substr(0, head - 2), true},
      {chart.substr(0, chart.find(CRLF, 2) + 2), true},  // cut after the title line
      {chart + std::string(5000, '*'), true},
  };
  for (const Case& c : cases) {
    folder.write("chart.txt", c.old);
    ProgramRun run = runZunta(folder, {"in.txt", "chart.txt"}, "", kEnglish);
    EXPECT_EQ(run.status, c.replaced ? 0 : 2) << c.old.size();
    EXPECT_EQ(run.error, c.replaced ? "" : refused) << c.old.size();
    EXPECT_EQ(folder.read("chart.txt"), c.replaced ? fruitChart(true) : c.old) << c.old.size();
  }
  // Each run writes over the chart of the one before, whatever its title.
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 100; ++n) lengths.push_back(n);
  for (std::size_t n : {1000u, 4090u, 4095u, 4096u, 4097u, 9000u, 131000u}) lengths.push_back(n);
  for (bool japanese : {true, false}) {
    for (std::size_t n : lengths) {
      ProgramRun run = runZunta(folder, {"--title=" + std::string(n, 't'), "in.txt", "chart.txt"},
                                "", localeOf(japanese));
      ASSERT_EQ(run.status, 0) << n << run.error;
    }
  }
}

}  // namespace
}  // namespace zunta::testing
