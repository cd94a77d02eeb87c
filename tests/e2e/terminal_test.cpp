// The program on a terminal: the screen form of the chart, paging, the STOP
// key and the terminal left as it was found.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "e2e/program_runner.h"
#include "e2e/terminal_session.h"
#include "sjis.h"
#include "test_support.h"

namespace zunta::testing {
namespace {

const std::string kAxis = " \xE2\x94\x82";  // the glyph on the screen: a blank and U+2502
const std::string kContinue = "続きを表示します。何かキーを押して下さい。";
const std::string kEnd = "表示を終了しました。何かキーを押して下さい。";

bool sameSettings(const struct termios& a, const struct termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

bool isValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    std::size_t length = b < 0x80         ? 1
                         : (b >> 5) == 6  ? 2
                         : (b >> 4) == 14 ? 3
                         : (b >> 3) == 30 ? 4
                                          : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t j = 1; j < length; ++j) {
      if ((static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// No data file named: on a terminal the usage screen, as before; piped or
// redirected, standard input is the data file.
TEST(Terminal, NoDataFileNameReadsStandardInputUnlessItIsTheTerminal) {
  TempFolder folder;
  TerminalSession session(folder, {});
  EXPECT_EQ(session.finish(), 2);
  EXPECT_NE(session.screen().find("【使用法】"), std::string::npos) << session.screen();
  const std::string data = "apple,30\r\nbanana,12.5\r\ncherry,7\r\n";
  ProgramRun named = runZunta(folder, {"-"}, data);
  for (const std::vector<std::string>& words : {std::vector<std::string>{}, {""}, {"-S1"}}) {
    ProgramRun piped = runZunta(folder, words, data);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.output, named.output);
  }
  // Nothing on standard input: nothing to scale the bars by.
  ProgramRun empty = runZunta(folder, {}, "");
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.error, "zunta: no value above 0 to scale the bars by (error 11)\n");
  // A name that is an empty word reads standard input too, into the chart file.
  EXPECT_EQ(runZunta(folder, {"", "out.txt"}, data).status, 0);
  EXPECT_NE(folder.read("out.txt").find(" banana "), std::string::npos);
}

// Under a locale that is not Japanese the terminal's own texts are English.
TEST(Terminal, AnEnglishLocaleGetsEnglishScreens) {
  // LANG decides when LC_ALL and LC_MESSAGES are unset, as on most desktops.
  const auto english = [] {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "C.UTF-8", 1);
  };
  const std::string usage =
      "Usage: zunta [options] [DATAFILE [CHARTFILE]]\r\nTry 'zunta --help' for more "
      "information.\r\n";
  TempFolder folder;
  folder.write("DATA.TXT", records(20));
  folder.write("ZERO.TXT", "a,0\nb,0\n");
  for (const char* asked : {"-h", "-?"}) {
    TerminalSession help(folder, {asked}, 132, english);
    EXPECT_EQ(help.finish(), 0);
    EXPECT_TRUE(help.screen().starts_with("Usage: zunta [options] [DATAFILE [CHARTFILE]]\n"))
        << help.screen();
    EXPECT_NE(help.screen().find("--width=N"), std::string::npos);
    EXPECT_EQ(help.screen().find('\a'), std::string::npos);
  }
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string screen;  // the console's bytes, then standard error's line
  } cases[] = {
      {{}, 2, usage + "zunta: no data file named\n"},
      {{"--nosuch", "DATA.TXT"},
       2,
       usage + "zunta: --nosuch: unknown option (zunta --help lists the options)\n"},
      {{"NOSUCH.TXT"}, 2, usage + "zunta: NOSUCH.TXT: File not found (error 53)\n"},
      {{"-P", "DATA.TXT", "OUT.TXT"},
       2,
       "zunta: paging (-P) cannot be combined with a chart file\n"},
      // The chart's begun line ended, then standard error's line alone.
      {{"ZERO.TXT"},
       1,
       "\r\n**** 棒グラフ  made by ZUNTA.EXE *****\r\n\r\n                     [*]= 0\r\n\r\n   " +
           kAxis + "\r\n b " + kAxis +
           "\r\nzunta: no value above 0 to scale the bars by (error 11)\n"},
  };
  for (const Case& c : cases) {
    TerminalSession session(folder, c.words, 132, english);
    EXPECT_EQ(session.finish(), c.status) << c.words.size();
    EXPECT_EQ(session.screen(), c.screen);
  }
  // The prompts, a line each.
  TerminalSession paging(folder, {"-P", "-S0", "DATA.TXT"}, 132, english);
  ASSERT_TRUE(paging.waitFor(kAxis + "\r\nMore follows: press any key.\r\n"));
  paging.type("x");
  ASSERT_TRUE(paging.waitFor(" r19 "));
  paging.type("y");
  ASSERT_TRUE(paging.waitFor("End of the chart: press any key.\r\n"));
  paging.type("z");
  EXPECT_EQ(paging.finish(), 0);
  EXPECT_EQ(paging.screen().find("続き"), std::string::npos);
  // The STOP key at a prompt: nothing more on the screen.
  TerminalSession stopped(folder, {"-P", "DATA.TXT"}, 132, english);
  ASSERT_TRUE(stopped.waitFor("More follows: press any key.\r\n"));
  stopped.signal(SIGINT);
  EXPECT_EQ(stopped.finish(), 130);
  EXPECT_TRUE(stopped.screen().ends_with("More follows: press any key.\r\n")) << stopped.screen();
  // A Japanese locale keeps the old screens on the terminal.
  TerminalSession japanese(folder, {"-h"}, 132);
  EXPECT_EQ(japanese.finish(), 0);
  EXPECT_TRUE(japanese.screen().starts_with("\a\a")) << japanese.screen().substr(0, 20);
  EXPECT_NE(japanese.screen().find("【使用法】"), std::string::npos);
}

TEST(Terminal, JapaneseChartInEightyColumnsOnAWideTerminal) {
  TempFolder folder;
  folder.write("SALES.TXT", sjis("東京,120\r\nﾅﾊ,30\r\n") + "esc\x1B[2J,9\r\n");
  TerminalSession session(folder, {"-L90", "SALES.TXT"}, 132);
  EXPECT_EQ(session.finish(), 0);
  const std::string& screen = session.screen();
  EXPECT_TRUE(isValidUtf8(screen));
  // Wl = 7 ("esc", ESC, "[2J"), value text 4, B = 91 - 7 - 4 - 5 = 75: the
  // 東京 line takes 1 + 4 + 4 + 2 + 75 + 5 = 91 columns and breaks at 80.
  std::string tokyo = " 東京" + std::string(4, ' ') + kAxis + std::string(69, '*') + "\r\n" +
                      std::string(6, '*') + " 120 \r\n";
  EXPECT_NE(screen.find(tokyo), std::string::npos) << screen;
  EXPECT_NE(screen.find(" ﾅﾊ" + std::string(6, ' ') + kAxis),
            std::string::npos);  // half-width kana keep one column
  EXPECT_NE(screen.find(" esc\xE2\x90\x9B[2J" + std::string(1, ' ') + kAxis),
            std::string::npos);  // ESC shown as a symbol
  EXPECT_EQ(screen.find('\x1B'), std::string::npos);
}

TEST(Terminal, Utf8ChartAlignedWithoutAControl) {
  TempFolder folder;
  folder.write("SALES.TXT", "東京,120\ncafé,30\nesc\x1B[2J\xC2\x9B,9\n");
  TerminalSession session(folder, {"SALES.TXT"}, 132);
  EXPECT_EQ(session.finish(), 0);
  const std::string& screen = session.screen();
  EXPECT_TRUE(isValidUtf8(screen));
  EXPECT_EQ(screen.find('\x1B'), std::string::npos);
  EXPECT_EQ(screen.find("\xC2\x9B"), std::string::npos);  // the C1 CSI shows as U+FFFD
  // Wl = 8 ("esc", ESC, "[2J", U+FFFD), value text 4, B = 79 - 8 - 4 - 5 = 62.
  EXPECT_NE(
      screen.find("\r\n 東京" + std::string(5, ' ') + kAxis + std::string(62, '*') + " 120\r\n"),
      std::string::npos)
      << screen;
  // 30 * 62 / 120 = 15.5, so 16.
  EXPECT_NE(
      screen.find("\r\n café" + std::string(5, ' ') + kAxis + std::string(16, '*') + " 30\r\n"),
      std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\r\n esc\xE2\x90\x9B[2J\xEF\xBF\xBD" + std::string(1, ' ') + kAxis),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("**** 棒グラフ  made by ZUNTA.EXE *****\r\n"), std::string::npos);
}

// --width=auto fills the terminal: N is two columns short of it, the widest
// bar line of Linux text N columns (its value ends it), and the console
// breaks no chart line, however wide.
TEST(Terminal, WidthAutoFillsTheTerminal) {
  TempFolder folder;
  folder.write("SALES.TXT", "apple,30\nbanana,12\n");
  for (int columns : {150, 60}) {
    TerminalSession session(folder, {"--width=auto", "SALES.TXT"}, columns);
    EXPECT_EQ(session.finish(), 0);
    const std::string& screen = session.screen();
    std::size_t widest = 0;
    for (std::size_t start = 0; start < screen.size();) {
      std::size_t end = screen.find("\r\n", start);
      if (end == std::string::npos) end = screen.size();
      std::string_view line = std::string_view(screen).substr(start, end - start);
      if (line.find('*') != std::string_view::npos && line.find(kAxis) != std::string_view::npos) {
        // The bar lines hold one-column characters only: count the code points.
        std::size_t codePoints = 0;
        for (char c : line) codePoints += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        widest = std::max(widest, codePoints);
        EXPECT_FALSE(line.ends_with(" ")) << line;  // the value ends the line
      }
      start = end + 2;
    }
    EXPECT_EQ(widest, static_cast<std::size_t>(columns - 2)) << columns;
  }
}

TEST(Terminal, PagingWaitsForAKeyThatIsNotShown) {
  TempFolder folder;
  folder.write("DATA.TXT", records(20));
  TerminalSession session(folder, {"-P", "-S0", "DATA.TXT"});
  const struct termios& before = session.initialSettings();
  ASSERT_TRUE(session.waitFor(kContinue));
  std::size_t firstPrompt = session.screen().find(kContinue);
  EXPECT_NE(session.screen().find(" r8 "), std::string::npos);
  EXPECT_EQ(session.screen().find(" r9 "), std::string::npos);
  session.readFor(0.3);
  EXPECT_EQ(session.screen().find(" r9 "), std::string::npos);  // still waiting
  EXPECT_EQ(session.settings().c_lflag & (ICANON | ECHO), 0u);  // keys are taken one by one, unseen
  session.type("x");
  ASSERT_TRUE(session.waitFor(" r19 "));
  ASSERT_TRUE(session.waitFor(kContinue + "\r\n", 5));
  ASSERT_NE(session.screen().find(kContinue, firstPrompt + 1), std::string::npos);
  session.type("\x1B[A");  // a cursor key is one key
  ASSERT_TRUE(session.waitFor(kEnd));
  session.type("q");
  EXPECT_EQ(session.finish(), 0);
  const std::string& screen = session.screen();
  EXPECT_EQ(screen.find('x'), std::string::npos);  // keys are not echoed
  EXPECT_EQ(screen.find('q'), std::string::npos);
  EXPECT_TRUE(screen.ends_with(kEnd + "\r\n\r\n"));
  EXPECT_TRUE(sameSettings(before, session.settings()));
}

// cmd | zunta -P -: the data on a pipe, the keys from the terminal itself,
// in key-input mode there and restored at the end.
TEST(Terminal, PagingKeysComeFromTheTerminalWhenTheDataIsOnAPipe) {
  TempFolder folder;
  const std::string data = records(20);
  TerminalSession session(folder, {"-P", "-S0", "-"}, 132, [data] {
    int pipe[2];
    if (::pipe(pipe) != 0) ::_exit(125);
    if (::write(pipe[1], data.data(), data.size()) != static_cast<ssize_t>(data.size()))
      ::_exit(125);
    ::close(pipe[1]);
    ::dup2(pipe[0], 0);
    ::close(pipe[0]);
  });
  const struct termios& before = session.initialSettings();
  ASSERT_TRUE(session.waitFor(kContinue));
  session.readFor(0.3);
  EXPECT_EQ(session.screen().find(" r9 "), std::string::npos);  // waiting for a key
  EXPECT_EQ(session.settings().c_lflag & (ICANON | ECHO), 0u);
  session.type("x");
  ASSERT_TRUE(session.waitFor(" r19 "));
  session.type("y");
  ASSERT_TRUE(session.waitFor(kEnd));
  session.type("q");
  EXPECT_EQ(session.finish(), 0);
  EXPECT_EQ(session.screen().find('x'), std::string::npos);
  EXPECT_TRUE(sameSettings(before, session.settings()));
}

TEST(Terminal, StopDuringAPagePromptEndsTheRun) {
  TempFolder folder;
  folder.write("DATA.TXT", records(20));
  TerminalSession session(folder, {"-P", "DATA.TXT"});
  const struct termios& before = session.initialSettings();
  ASSERT_TRUE(session.waitFor(kContinue));
  session.signal(SIGINT);
  EXPECT_EQ(session.finish(), 130);
  EXPECT_TRUE(session.screen().ends_with(kContinue + "\r\n\r\n中断します\r\n"))
      << ::testing::PrintToString(session.screen().substr(session.screen().size() - 40));
  EXPECT_TRUE(sameSettings(before, session.settings()));
}

TEST(Terminal, StopSignalsDuringTheEndPromptRestoreTheTerminal) {
  TempFolder folder;
  folder.write("DATA.TXT", records(3));
  for (const char* how : {"SIGTERM", "CTRL+\\", "SIGHUP"}) {
    TerminalSession session(folder, {"-P", "DATA.TXT"});
    const struct termios& before = session.initialSettings();
    ASSERT_TRUE(session.waitFor(kEnd));
    if (std::string(how) == "SIGTERM") session.signal(SIGTERM);
    if (std::string(how) == "SIGHUP") session.signal(SIGHUP);
    if (std::string(how) == "CTRL+\\") session.type("\x1C");  // the terminal's quit key
    EXPECT_EQ(session.finish(), 130) << how;
    EXPECT_TRUE(session.screen().ends_with("\r\n中断します\r\n")) << how;
    EXPECT_TRUE(sameSettings(before, session.settings())) << how;
  }
}

// The program as a job of a small shell on the terminal: CTRL+Z stops it
// with the terminal as it was found, and after it goes on, keys are taken one
// by one again. The shell reports the terminal's mode while the job is stopped.
void runAsStoppableJob() {
  int go[2];
  if (::pipe(go) != 0) ::_exit(122);
  pid_t job = ::fork();
  if (job == 0) {
    char byte;
    ::close(go[1]);
    if (::read(go[0], &byte, 1) != 1) ::_exit(123);
    return;  // the job becomes the program
  }
  ::signal(SIGTTOU, SIG_IGN);
  ::setpgid(job, job);
  ::tcsetpgrp(0, job);
  if (::write(go[1], "g", 1) != 1) ::_exit(124);
  int status = 0;
  while (::waitpid(job, &status, WUNTRACED) == job && WIFSTOPPED(status)) {
    ::tcsetpgrp(0, ::getpgrp());
    struct termios now {};
    ::tcgetattr(0, &now);
    const char* mode = (now.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO) ? "[stopped, lines]\r\n"
                                                                          : "[stopped, keys]\r\n";
    if (::write(1, mode, std::strlen(mode)) < 0) ::_exit(125);
    ::tcsetpgrp(0, job);
    ::kill(-job, SIGCONT);
  }
  ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 126);
}

TEST(Terminal, SuspendGivesTheTerminalBackAndResumesKeyInput) {
  TempFolder folder;
  folder.write("DATA.TXT", records(20));
  TerminalSession session(folder, {"-P", "-S0", "DATA.TXT"}, 132, runAsStoppableJob);
  ASSERT_TRUE(session.waitFor(kContinue));
  session.type("\x1A");  // CTRL+Z
  ASSERT_TRUE(session.waitFor("[stopped, ", 5));
  EXPECT_TRUE(session.waitFor("[stopped, lines]", 1)) << session.screen();
  session.readFor(0.2);
  session.type("x");  // one key goes on, without Enter
  EXPECT_TRUE(session.waitFor(" r19 ", 5));
  ASSERT_TRUE(session.waitFor(kContinue + "\r\n", 5));
  session.type("y");
  ASSERT_TRUE(session.waitFor(kEnd));
  session.type("z");
  EXPECT_EQ(session.finish(), 0);
  EXPECT_EQ(session.screen().find('x'), std::string::npos);  // and unseen
}

// A terminal named as the chart file shows the chart in the screen form, so
// data bytes cannot reach it as control sequences.
TEST(Terminal, ChartFileThatIsATerminalGetsTheScreenForm) {
  TempFolder folder;
  folder.write("ESC.TXT",
               "\"\x1B]52;c;SEFDS0VE\a\x1B]0;PWNED-TITLE\a\x1B[41mX\",5\r\n"
               "\"\x1B[2J\x1B[Hcleared\",4\r\n");
  TerminalSession session(folder, {"ESC.TXT", "/dev/tty"});
  const struct termios& before = session.initialSettings();
  EXPECT_EQ(session.finish(), 0);
  const std::string& screen = session.screen();
  EXPECT_EQ(screen.find('\x1B'), std::string::npos);
  EXPECT_NE(screen.find("\xE2\x90\x9B]52;c;SEFDS0VE"), std::string::npos) << screen;  // ESC as ␛
  EXPECT_NE(screen.find("\xE2\x90\x9B[2J\xE2\x90\x9B[Hcleared"), std::string::npos);
  EXPECT_NE(screen.find(kAxis), std::string::npos);  // the glyph as on the screen
  EXPECT_TRUE(sameSettings(before, session.settings()));
}

TEST(Terminal, KeyWaitBlocksInTheKernel) {
  TempFolder folder;
  folder.write("DATA.TXT", records(3));
  TerminalSession session(folder, {"-P", "DATA.TXT"});
  ASSERT_TRUE(session.waitFor(kEnd));
  session.readFor(1.0);
  session.type(" ");
  EXPECT_EQ(session.finish(), 0);
  EXPECT_LT(session.cpuSeconds(), 0.1);
}

TEST(Terminal, UntrappedErrorWaitsForAKeyWhenBothEndsAreTheTerminal) {
  TempFolder folder;
  folder.write("ZERO.TXT", "a,0\r\n");
  // The chart fails with 11; closing the chart file then finds the disk full.
  TerminalSession session(folder, {"ZERO.TXT", "OUT.TXT"}, 132, [] {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {10, 10};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  const struct termios& before = session.initialSettings();
  ASSERT_TRUE(session.waitFor("Hit any key to return to system"));
  EXPECT_NE(session.screen().find(
                "\r\nDisk full in line No line number in module ZUNTA    at address 0000:0000\r\n"
                "\r\nHit any key to return to system"),
            std::string::npos);
  session.readFor(0.5);
  session.type("k");
  EXPECT_EQ(session.finish(), 1);
  // The key is not shown; standard error, the terminal too, names the failure last.
  EXPECT_TRUE(session.screen().ends_with(
      "Hit any key to return to system\r\nzunta: OUT.TXT: Disk full (error 61)\n"));
  EXPECT_TRUE(sameSettings(before, session.settings()));
}

TEST(RedirectedKeys, KeysAreTakenOneByOneAndExhaustedInputEndsTheRun) {
  TempFolder folder;
  folder.write("DATA.TXT", records(20));
  // Two keys for the two pauses (after records 8 and 19); the end prompt then
  // finds no more input and the run ends at once, with status 0.
  ProgramRun run = runZunta(folder, {"-P", "-S0", "DATA.TXT"}, "ab");
  EXPECT_EQ(run.status, 0);
  const std::string prompt = sjis(kContinue) + "\r\n";
  std::size_t first = run.output.find(prompt);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(run.output.find(prompt, first + 1), std::string::npos);
  EXPECT_TRUE(run.output.ends_with(sjis(kEnd) + "\r\n"))
      << run.output.substr(run.output.size() - 60);
  // A two-byte character is one key: it answers one prompt.
  ProgramRun wide = runZunta(folder, {"-P", "DATA.TXT"},
                             "\x82\xA0"
                             "b");
  EXPECT_TRUE(wide.output.ends_with(sjis(kEnd) + "\r\n"));
  // A lead byte that is the last byte of the input: exhausted while the key is
  // read, so the run ends at the first prompt; record 9 is never shown.
  folder.write("NINE.TXT", records(9));
  ProgramRun cut = runZunta(folder, {"-P", "-S0", "NINE.TXT"}, "\x82");
  EXPECT_EQ(cut.status, 0);
  EXPECT_TRUE(cut.output.ends_with(prompt)) << cut.output.substr(cut.output.size() - 60);
  EXPECT_EQ(cut.output.find(" r9 "), std::string::npos);
}

TEST(RedirectedKeys, Utf8KeyIsOneSequence) {
  TempFolder folder;
  std::string data;
  for (int i = 1; i <= 20; ++i) data += "r" + std::to_string(i) + "," + std::to_string(i) + "\n";
  folder.write("DATA.TXT", data);  // LF line ends: the UTF-8 mode
  // Pauses after records 8 and 19, then the end prompt: three keys answer
  // them all and the run writes its last line end; two leave the end prompt
  // without input.
  const std::string end = kEnd + "\n";
  struct Case {
    std::string keys;
    bool allAnswered;
  } cases[] = {
      {"東b", false},  // one sequence, one key
      {"😀b", false},
      {"\x93"
       "b",
       false},  // a byte of no sequence is one key
      {"\xE6\x9D"
       "b",
       true},  // a broken sequence: each byte a key of its own
      {"ab"
       "c",
       true},
  };
  for (const Case& c : cases) {
    ProgramRun run = runZunta(folder, {"-P", "DATA.TXT"}, c.keys);
    EXPECT_EQ(run.status, 0) << c.keys;
    EXPECT_TRUE(run.output.ends_with(c.allAnswered ? end + "\n" : end)) << c.keys;
  }
  // A sequence cut by the end of the input ends the run at that prompt.
  ProgramRun cut = runZunta(folder, {"-P", "DATA.TXT"}, "a\xE6\x9D");
  EXPECT_EQ(cut.status, 0);
  EXPECT_TRUE(cut.output.ends_with(kContinue + "\n"));
}

TEST(Terminal, StopDuringAChartToAFileKeepsWhatWasWritten) {
  TempFolder folder;
  folder.write("DATA.TXT", records(3000));
  ProgramRun full = runZunta(folder, {"-D3000", "DATA.TXT", "FULL.TXT"});
  ASSERT_EQ(full.status, 0);
  // The chart file is a pipe read slowly, so the chart is under way when the
  // STOP key comes.
  ASSERT_EQ(::mkfifo(folder.file("PIPE.TXT").c_str(), 0600), 0);
  TerminalSession session(folder, {"-D3000", "DATA.TXT", "PIPE.TXT"});
  int pipe = ::open(folder.file("PIPE.TXT").c_str(), O_RDONLY);
  ASSERT_GE(pipe, 0);
  std::string part(4096, '\0');
  ASSERT_EQ(::read(pipe, part.data(), part.size()), 4096);
  session.signal(SIGINT);
  char buffer[65536];
  for (ssize_t n; (n = ::read(pipe, buffer, sizeof buffer)) > 0;)
    part.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe);
  EXPECT_EQ(session.finish(), 130);
  EXPECT_TRUE(session.screen().ends_with("\r\n中断します\r\n"));
  std::string chart = folder.read("FULL.TXT");
  EXPECT_LT(part.size(), chart.size());
  EXPECT_EQ(chart.substr(0, part.size()), part);  // what was written, in full
}

// A STOP while a write of long coloured bars waits for a terminal that does
// not read: the program is held (SIGSTOP) once the terminal is full inside a
// bar, the terminal is drained, then the STOP comes. The colour's end goes
// out before the abort lines, so the terminal is not left coloured.
TEST(Terminal, StopInAColouredBarEndsTheColourFirst) {
  TempFolder folder;
  std::string data;
  for (int i = 1; i <= 300; ++i) data += "r" + std::to_string(i) + ",5\r\n";
  folder.write("DATA.TXT", data);
  const std::string on = "\x1B[36m", off = "\x1B[0m";
  struct Case {
    const char* what;
    const char* paging;     // or null
    const char* chartFile;  // or null
    int signal;
  } cases[] = {
      {"the console", nullptr, nullptr, SIGINT},
      {"paging", "-P99", nullptr, SIGHUP},
      {"a chart file that is the terminal", nullptr, "/dev/tty", SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Bars of 3-byte blocks, so a page of 99 lines is larger than a
    // terminal holds.
    std::vector<std::string> arguments = {"-U1", "--blocks", "--color", "--width=1000"};
    if (c.paging) arguments.push_back(c.paging);
    arguments.push_back("DATA.TXT");
    if (c.chartFile) arguments.push_back(c.chartFile);
    TerminalSession session(folder, arguments);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // now the write waits
    session.signal(SIGSTOP);
    session.readFor(0.3);
    const std::string shown = session.screen();
    // Long bars: the terminal filled up inside one.
    ASSERT_GT(shown.size(), 4096u);
    ASSERT_EQ(shown.rfind('\x1B'), shown.rfind(on));
    session.signal(c.signal);
    session.signal(SIGCONT);
    EXPECT_EQ(session.finish(), 130);
    const std::string& screen = session.screen();
    EXPECT_NE(screen.find(off, screen.rfind(on)), std::string::npos);
    EXPECT_TRUE(screen.ends_with("\r\n中断します\r\n"))
        << ::testing::PrintToString(screen.substr(shown.size()));
  }
}

TEST(Terminal, StopWhileOpeningAPipeWithNoWriter) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo(folder.file("PIPE.TXT").c_str(), 0600), 0);
  TerminalSession session(folder, {"PIPE.TXT"});
  session.readFor(0.3);
  session.signal(SIGINT);
  EXPECT_EQ(session.finish(), 130);
  EXPECT_TRUE(session.screen().ends_with("\r\n中断します\r\n")) << session.screen();
}

TEST(Terminal, StopWhileLoadingFromTheKeyboard) {
  // With -U0 the items are read as they are typed, the chart file open.
  TempFolder folder;
  TerminalSession session(folder, {"-U0", "KYBD:", "PART.TXT"});
  session.type("a,1\r");
  session.readFor(0.3);
  session.signal(SIGINT);
  EXPECT_EQ(session.finish(), 130);
  EXPECT_TRUE(session.screen().ends_with("\r\n中断します\r\n")) << session.screen();
  EXPECT_TRUE(folder.exists("PART.TXT"));
}

TEST(Terminal, StopWhileTheFirstBytesDecideTheMode) {
  // Without -U the typed bytes are waited for until Ctrl+D or 4,096 of
  // them, before the chart file is opened.
  TempFolder folder;
  TerminalSession session(folder, {"KYBD:", "PART.TXT"});
  session.type("a,1\r");
  session.readFor(0.3);
  session.signal(SIGINT);
  EXPECT_EQ(session.finish(), 130);
  EXPECT_TRUE(session.screen().ends_with("\r\n中断します\r\n")) << session.screen();
  EXPECT_FALSE(folder.exists("PART.TXT"));
}

}  // namespace
}  // namespace zunta::testing
