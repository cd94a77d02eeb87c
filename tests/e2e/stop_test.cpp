// The STOP signals while a write waits for a reader that does not read: the
// run ends at once with status 130, and what was written is a clean start of
// the chart, with no byte twice.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "e2e/program_runner.h"
#include "sjis.h"
#include "test_support.h"

namespace zunta::testing {
namespace {

std::string readAll(int fd) {
  std::string bytes;
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(n));
  return bytes;
}

// A pseudo-terminal whose other end nobody reads.
struct UnreadTerminal {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  std::string name() const {
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return "";
    return ::ptsname(master);
  }
  ~UnreadTerminal() {
    if (master >= 0) ::close(master);
  }
};

struct StoppedRun {
  ProgramRun ended;
  std::string piped;  // what the FIFO PIPE.TXT got
};

// Runs the program with `arguments` while nobody reads the FIFO PIPE.TXT
// (made anew) or its standard output, and sends `signal` once its write
// waits. Nothing is read until the program has ended.
StoppedRun stopWhileAWriteWaits(const TempFolder& folder, const std::vector<std::string>& arguments,
                                int signal) {
  StoppedRun stopped;
  ::unlink(folder.file("PIPE.TXT").c_str());
  EXPECT_EQ(::mkfifo(folder.file("PIPE.TXT").c_str(), 0600), 0);
  // Opened for reading first, so the program's open does not wait.
  int pipe = ::open(folder.file("PIPE.TXT").c_str(), O_RDONLY | O_NONBLOCK);
  EXPECT_GE(pipe, 0);
  StartedZunta run(folder, arguments);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // now the write waits
  run.signal(signal);
  EXPECT_TRUE(run.endsWithin(5));
  if (pipe >= 0) {
    ::fcntl(pipe, F_SETFL, 0);
    stopped.piped = readAll(pipe);
    ::close(pipe);
  }
  stopped.ended = run.finish();
  return stopped;
}

TEST(Stop, WhileAWriteWaitsEndsTheRunAtOnce) {
  TempFolder folder;
  folder.write("DATA.TXT", records(3000));
  ASSERT_EQ(runZunta(folder, {"-D3000", "DATA.TXT", "FULL.TXT"}).status, 0);
  const std::string fullChart = folder.read("FULL.TXT");
  const std::string fullConsole = runZunta(folder, {"-D3000", "DATA.TXT"}).output;
  ASSERT_GT(fullChart.size(), 150000u);
  const std::string abortLines = CRLF + sjis("中断します") + CRLF;
  UnreadTerminal terminal;

  struct Case {
    const char* name;
    std::string chartFile;  // empty: the chart goes to standard output, which is not read
    int signal;
  } cases[] = {
      {"chart file a FIFO", "PIPE.TXT", SIGTERM},
      {"chart file a FIFO, SIGQUIT", "PIPE.TXT", SIGQUIT},
      {"standard output", "", SIGTERM},
      {"chart file a terminal", terminal.name(), SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"-D3000", "DATA.TXT"};
    if (!c.chartFile.empty()) arguments.push_back(c.chartFile);
    auto [ended, piped] = stopWhileAWriteWaits(folder, arguments, c.signal);
    EXPECT_EQ(ended.status, 130);
    if (c.chartFile == "PIPE.TXT") {
      EXPECT_EQ(ended.output, abortLines);
      EXPECT_GT(piped.size(), 0u);
      EXPECT_LT(piped.size(), fullChart.size());
      EXPECT_EQ(fullChart.substr(0, piped.size()), piped);
    } else if (c.chartFile.empty()) {
      // The abort lines go only if the pipe takes them at once; before them,
      // a clean start of the chart.
      std::string shown = ended.output;
      if (shown.ends_with(abortLines)) shown.resize(shown.size() - abortLines.size());
      EXPECT_LT(shown.size(), fullConsole.size());
      EXPECT_EQ(fullConsole.substr(0, shown.size()), shown);
    } else {
      EXPECT_EQ(ended.output, abortLines);
    }
  }
}

TEST(Stop, AbortLinesInTheUtf8Mode) {
  TempFolder folder;
  std::string data;
  for (int i = 1; i <= 3000; ++i) data += "東" + std::to_string(i) + "," + std::to_string(i) + "\n";
  folder.write("DATA.TXT", data);
  auto [ended, piped] = stopWhileAWriteWaits(folder, {"-D3000", "DATA.TXT", "PIPE.TXT"}, SIGTERM);
  EXPECT_EQ(ended.status, 130);
  EXPECT_EQ(ended.output, "\n中断します\n");
  EXPECT_TRUE(piped.starts_with("\n**** 棒グラフ  made by ZUNTA.EXE *****\n"));
}

}  // namespace
}  // namespace zunta::testing
