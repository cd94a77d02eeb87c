#include "files/channels.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "driver/guard_look.h"
#include "e2e/program_runner.h"
#include "errors/run_error.h"
#include "files/file_names.h"
#include "platform/posix_io.h"
#include "test_support.h"

namespace zunta {
namespace {

using testing::errorNumberOf;

using testing::TempFolder;

struct Fixture {
  std::string captured;
  StandardOutput out{&captured};
  BufferedReader input{std::string()};
  Channels channels{out, input, kChartLook};
};

TEST(Channels, OpeningForReading) {
  TempFolder folder;
  folder.write("data.txt", "a,1\r\n");
  ::mkdir(folder.file("dir").c_str(), 0755);
  struct Case {
    std::string name;
    int error;
  } cases[] = {
      {folder.file("data.txt"), 0},
      {folder.file("missing.txt"), err::kFileNotFound},
      {folder.file("nodir/data.txt"), err::kPathNotFound},
      {folder.file("data.txt/x"), err::kPathNotFound},  // a path through a file
      {folder.file("dir"), err::kPathFileAccess},
      {folder.file("data?.txt"), err::kBadFileName},
      {folder.file(std::string(300, 'n')), err::kBadFileName},
      {"COM1:", err::kDeviceUnavailable},
      {"SCRN:", err::kDeviceUnavailable},  // cannot be read
      {"KYBD:", 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    EXPECT_EQ(errorNumberOf(
                  [&] { f.channels.openChannel(c.name, 1, OpenMode::kRead, TextMode::kShiftJis); }),
              c.error)
        << c.name;
    EXPECT_EQ(f.channels.isOpen(1), c.error == 0) << c.name;
  }
}

TEST(Channels, DataFileIsReadThroughChannelOne) {
  TempFolder folder;
  folder.write("data.txt", "xy");
  Fixture f;
  f.channels.openChannel(folder.file("data.txt"), 1, OpenMode::kRead, TextMode::kShiftJis);
  EXPECT_EQ(f.channels.dataReader().peek(), 'x');
  f.channels.closeChannels({1});
  f.channels.closeChannels({1});  // closing twice does nothing
  f.channels.closeChannels();
  EXPECT_FALSE(f.channels.isOpen(1));
}

TEST(Channels, ChartFileNamingTheDataFileIsAlreadyOpen) {
  TempFolder folder;
  folder.write("data.txt", "a,1\r\n");
  ASSERT_EQ(::symlink(folder.file("data.txt").c_str(), folder.file("soft.txt").c_str()), 0);
  ASSERT_EQ(::link(folder.file("data.txt").c_str(), folder.file("hard.txt").c_str()), 0);
  for (std::string name : {"data.txt", "soft.txt", "hard.txt", "./data.txt"}) {
    Fixture f;
    f.channels.openChannel(folder.file("data.txt"), 1, OpenMode::kRead, TextMode::kShiftJis);
    std::string chart = name[0] == '.' ? folder.path() + "/" + name : folder.file(name);
    EXPECT_EQ(errorNumberOf(
                  [&] { f.channels.openChannel(chart, 2, OpenMode::kWrite, TextMode::kShiftJis); }),
              err::kFileAlreadyOpen)
        << name;
  }
  EXPECT_EQ(folder.read("data.txt"), "a,1\r\n");  // untouched
}

TEST(Channels, OpeningForWriting) {
  TempFolder folder;
  ::mkdir(folder.file("dir").c_str(), 0755);
  // Links into a missing folder are that folder's, as the open follows
  // them: a relative target from the link's own folder.
  ASSERT_EQ(::symlink("nodir/chart.txt", folder.file("link.txt").c_str()), 0);
  ASSERT_EQ(::symlink("../link.txt", folder.file("dir/chain.txt").c_str()), 0);
  struct Case {
    std::string name;
    int error;
  } cases[] = {
      {folder.file("chart.txt"), 0},
      {folder.file("dir"), err::kPathFileAccess},
      {folder.file("nodir/chart.txt"), err::kPathNotFound},
      {folder.file("link.txt"), err::kPathNotFound},
      {folder.file("dir/chain.txt"), err::kPathNotFound},
      {folder.file("bad<name"), err::kBadFileName},
      {"LPT1:", err::kDeviceUnavailable},
      {"KYBD:", err::kDeviceUnavailable},
      {"SCRN:", 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    EXPECT_EQ(errorNumberOf([&] {
                f.channels.openChannel(c.name, 2, OpenMode::kWrite, TextMode::kShiftJis);
              }),
              c.error)
        << c.name;
  }
}

TEST(Channels, ExistingChartFileEndsUpHoldingWhatTheRunWrote) {
  TempFolder folder;
  // An earlier chart, longer than this one.
  folder.write("chart.txt", "\r\n" + std::string(kTitle.shiftJis) + std::string(2000, 'o'));
  Fixture f;
  f.channels.openChannel(folder.file("chart.txt"), 2, OpenMode::kWrite, TextMode::kShiftJis);
  std::string written(1300, 'n');  // two full blocks and a part
  f.channels.chartFile()->put(written);
  f.channels.chartFile()->flushFullBlocks();
  EXPECT_EQ(folder.read("chart.txt"), written.substr(0, 1024));
  f.channels.closeChannels();
  EXPECT_EQ(folder.read("chart.txt"), written);
}

// The guard reads a file's bytes and never trusts its size: a read that
// fails is no empty file. An open that finds no descriptor left says
// nothing of the file, so it is no refusal.
TEST(Channels, GuardReadsTheBytesNotTheSize) {
  TempFolder folder;
  folder.write("empty.txt", "");
  folder.write("chart.txt", testing::fruitChart());
  struct Case {
    std::string name;
    posix::Call call;
    int injected;  // into the guard's `nth` call of that kind
    int nth;
    int error;
  } cases[] = {
      {"empty.txt", posix::Call::kRead, EIO, 1, err::kChartUnreadable},
      {"empty.txt", posix::Call::kRead, 0, 1, 0},
      {"empty.txt", posix::Call::kOpen, EACCES, 1, err::kChartUnreadable},
      {"empty.txt", posix::Call::kOpen, EMFILE, 1, err::kTooManyFiles},
      {"empty.txt", posix::Call::kOpen, ENFILE, 1, err::kTooManyFiles},
      // Its first lines (two reads: the first line, then to the scale
      // line) tell a chart; the read at its end fails.
      {"chart.txt", posix::Call::kRead, EIO, 3, err::kChartEndUnreadable},
      {"chart.txt", posix::Call::kRead, EIO, 2, err::kChartUnreadable},
      {"chart.txt", posix::Call::kRead, 0, 1, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    if (c.injected != 0) posix::injectFailure(c.call, c.nth, c.injected);
    EXPECT_EQ(errorNumberOf([&] {
                f.channels.openChannel(folder.file(c.name), 2, OpenMode::kWrite,
                                       TextMode::kShiftJis);
              }),
              c.error)
        << c.name << " " << c.injected << " " << c.nth;
    EXPECT_FALSE(f.channels.refusedStandardOutput());
    EXPECT_EQ(f.channels.isOpen(2), c.error == 0) << c.injected;
  }
}

TEST(Channels, ScreenDeviceChartGoesToStandardOutputWithout0x1A) {
  Fixture f;
  f.channels.openChannel("SCRN:", 2, OpenMode::kWrite, TextMode::kShiftJis);
  f.channels.chartFile()->put(
      "a\x1A"
      "b\r\n");
  f.channels.closeChannels();
  f.out.flush();
  EXPECT_EQ(f.captured, "ab\r\n");
}

TEST(Channels, FailingCharacterDeviceIsDeviceIoError) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  // A piece of 512 bytes goes out once it is full: its failure shows there.
  Fixture f;
  f.channels.openChannel("/dev/full", 2, OpenMode::kWrite, TextMode::kShiftJis);
  f.channels.chartFile()->put(std::string(511, 'a'));  // held: the piece is not full
  EXPECT_EQ(errorNumberOf([&] { f.channels.chartFile()->put("b"); }), err::kDeviceIoError);
  // The rest of a piece goes out before the console writes on, and fails there.
  Fixture rest;
  rest.channels.openChannel("/dev/full", 2, OpenMode::kWrite, TextMode::kShiftJis);
  rest.channels.chartFile()->put("a,1\r\n");
  EXPECT_EQ(errorNumberOf([&] { rest.channels.chartFile()->flushFullBlocks(); }),
            err::kDeviceIoError);
}

// A device gets its bytes in pieces of 512, not a byte at a time: the
// second write is the second piece's.
TEST(Channels, CharacterDeviceTakesPieces) {
  Fixture f;
  f.channels.openChannel("/dev/null", 2, OpenMode::kWrite, TextMode::kShiftJis);
  posix::injectFailure(posix::Call::kWrite, 2, EIO);
  EXPECT_EQ(errorNumberOf([&] { f.channels.chartFile()->put(std::string(600, 'a')); }), 0);
  EXPECT_EQ(errorNumberOf([&] { f.channels.chartFile()->put(std::string(423, 'b')); }), 0);
  EXPECT_EQ(errorNumberOf([&] { f.channels.chartFile()->put("c"); }), err::kDeviceIoError);
  posix::injectFailure(posix::Call::kWrite, 0, 0);
}

// A close that reports lost writes (a network file system, a quota) is the
// write failure it stands for; the machine cannot fail a close on demand.
TEST(Channels, FailingCloseIsTheWriteFailure) {
  TempFolder folder;
  struct Case {
    const char* chartFile;
    int closeError;
    int number;
  } cases[] = {
      {"chart.txt", EIO, err::kDeviceIoError},
      {"chart.txt", ENOSPC, err::kDiskFull},
      {"chart.txt", EDQUOT, err::kDiskFull},
      {"/dev/null", EIO, err::kDeviceIoError},
  };
  for (const Case& c : cases) {
    std::string name = c.chartFile[0] == '/' ? c.chartFile : folder.file(c.chartFile);
    if (c.chartFile[0] != '/') ::unlink(name.c_str());  // a new file: the guard reads no old one
    Fixture f;
    f.channels.openChannel(name, 2, OpenMode::kWrite, TextMode::kShiftJis);
    f.channels.chartFile()->put("a,1\r\n");
    posix::injectFailure(posix::Call::kClose, 1, c.closeError);
    EXPECT_EQ(errorNumberOf([&] { f.channels.closeChannels(); }), c.number) << c.closeError;
    EXPECT_FALSE(f.channels.isOpen(2));
  }
  EXPECT_EQ(folder.read("chart.txt"), "a,1\r\n");  // the bytes went; only the close failed
}

// Runs `action` in a child process as an unprivileged user when the tests run
// as root (where permissions refuse nothing); returns its RunError number, or
// -1 when the case cannot be run.
int errorNumberAsUser(const std::function<void()>& action) {
  pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(255);
    ::_exit(errorNumberOf(action));
  }
  int wstatus = 0;
  ::waitpid(child, &wstatus, 0);
  if (!WIFEXITED(wstatus) || WEXITSTATUS(wstatus) == 255) return -1;
  return WEXITSTATUS(wstatus);
}

TEST(Channels, RefusedAccessIsPathFileAccessError) {
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  folder.write("secret.txt", "a,1\r\n");
  ::chmod(folder.file("secret.txt").c_str(), 0);
  folder.write("locked.txt", "");
  ::chmod(folder.file("locked.txt").c_str(), 0444);
  ::mkdir(folder.file("shut").c_str(), 0555);
  int read = errorNumberAsUser([&] {
    Fixture f;
    f.channels.openChannel(folder.file("secret.txt"), 1, OpenMode::kRead, TextMode::kShiftJis);
  });
  int write = errorNumberAsUser([&] {
    Fixture f;
    f.channels.openChannel(folder.file("locked.txt"), 2, OpenMode::kWrite, TextMode::kShiftJis);
  });
  int create = errorNumberAsUser([&] {
    Fixture f;
    // A folder that takes no new entries, for its owner too.
    f.channels.openChannel(folder.file("shut/new.txt"), 2, OpenMode::kWrite, TextMode::kShiftJis);
  });
  if (read < 0) GTEST_SKIP() << "cannot run as an unprivileged user here";
  EXPECT_EQ(read, err::kPathFileAccess);
  EXPECT_EQ(write, err::kPathFileAccess);
  EXPECT_EQ(create, err::kPathFileAccess);
}

}  // namespace
}  // namespace zunta
