// Real failures of disks, devices, descriptors and permissions: the error
// line or usage screen, the exit status, and a chart file holding exactly
// the first bytes of the full chart up to the failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>

#include "e2e/program_runner.h"
#include "sjis.h"
#include "test_support.h"

namespace zunta::testing {
namespace {

std::string records(int count) {
  return testing::records(count, "record ");
}

struct Fault {
  const char* name;
  std::vector<std::string> arguments;
  std::function<void()> setUp;
  std::string output;  // expected standard output
  int status;
  long chartBytes;  // the chart file holds this many first bytes of the full chart; -1: no check
};

TEST(Faults, TableOfFailures) {
  TempFolder folder;
  folder.write("DATA.TXT", records(60));
  folder.write("ZERO.TXT", "a,0\r\n");
  ::mkdir(folder.file("DIR").c_str(), 0755);
  ASSERT_EQ(::symlink("DATA.TXT", folder.file("SOFT.TXT").c_str()), 0);
  ASSERT_EQ(::link(folder.file("DATA.TXT").c_str(), folder.file("HARD.TXT").c_str()), 0);
  ASSERT_EQ(::symlink("NODIR/OUT.TXT", folder.file("LINK.TXT").c_str()), 0);
  const std::string oldChart = CRLF + "**";  // the start of a chart
  folder.write("OLD.TXT", oldChart);

  ProgramRun fullRun = runZunta(folder, {"DATA.TXT", "FULL.TXT"});
  ASSERT_EQ(fullRun.status, 0);
  const std::string full = folder.read("FULL.TXT");
  ASSERT_GT(full.size(), 3000u);
  const long lastFullBlock = static_cast<long>(full.size() / 512 * 512);
  ProgramRun zeroRun = runZunta(folder, {"ZERO.TXT", "ZFULL.TXT"});
  folder.write("LONG.TXT", records(3000));
  ASSERT_EQ(runZunta(folder, {"-D3000", "LONG.TXT", "LFULL.TXT"}).status, 0);
  const std::map<std::string, std::string> fullCharts = {{"DATA.TXT", full},
                                                         {"ZERO.TXT", folder.read("ZFULL.TXT")},
                                                         {"LONG.TXT", folder.read("LFULL.TXT")}};
  ASSERT_GT(fullCharts.at("LONG.TXT").size(), 150000u);

  const Fault faults[] = {
      // A disk that fills in the middle of the chart: the second block is short.
      {"disk full mid-chart", {"DATA.TXT", "OUT.TXT"}, fileSizeLimit(1000), errorLine(61), 1, 1000},
      // A long chart goes out in large writes; the second one is short.
      {"disk full in a long chart",
       {"-D3000", "LONG.TXT", "OUT.TXT"},
       fileSizeLimit(100000),
       errorLine(61),
       1,
       100000},
      // Every full block fits; the rest fails when the file is closed at the finish.
      {"disk full at the close",
       {"DATA.TXT", "OUT.TXT"},
       fileSizeLimit(static_cast<rlim_t>(lastFullBlock + 5)),
       CRLF + errorLine(61),
       1,
       lastFullBlock + 5},
      // After an error line, the close fails too: the report of an untrapped error.
      {"disk full while ending",
       {"ZERO.TXT", "OUT.TXT"},
       fileSizeLimit(10),
       errorLine(11) + untrappedReport("Disk full"),
       1,
       10},
      {"failing character device", {"DATA.TXT", "/dev/full"}, {}, errorLine(57), 1, -1},
      {"chart file a directory", {"DATA.TXT", "DIR"}, {}, errorLine(75), 1, -1},
      {"chart file in a missing directory", {"DATA.TXT", "NODIR/OUT.TXT"}, {}, "usage", 2, -1},
      {"chart file a link into a missing directory", {"DATA.TXT", "LINK.TXT"}, {}, "usage", 2, -1},
      // The folder exists but takes no new entry: no missing path.
      {"chart file that cannot be made in /proc",
       {"DATA.TXT", "/proc/sys/kernel/zz"},
       {},
       errorLine(67),
       1,
       -1},
      {"chart file the data file by a symlink", {"DATA.TXT", "SOFT.TXT"}, {}, errorLine(55), 1, -1},
      {"chart file the data file by a hard link",
       {"DATA.TXT", "HARD.TXT"},
       {},
       errorLine(55),
       1,
       -1},
      {"data file a directory", {"DIR"}, {}, errorLine(75), 1, -1},
      {"data file missing", {"MISSING.TXT"}, {}, "usage", 2, -1},
      {"data file in a missing directory", {"NODIR/DATA.TXT"}, {}, "usage", 2, -1},
      {"data file with a wildcard", {"DATA*.TXT"}, {}, "usage", 2, -1},
      // With 0, 1, 2 and the data file open, no descriptor is left for the chart file.
      {"no descriptor for the chart file",
       {"DATA.TXT", "OUT.TXT"},
       [] {
         ::closefrom(3);  // nothing inherited from the test runner
         struct rlimit limit = {4, 4};
         ::setrlimit(RLIMIT_NOFILE, &limit);
       },
       errorLine(67),
       1,
       -1},
      // The same for the guard's look at an old chart: no refusal of a good chart.
      {"no descriptor for the guard",
       {"DATA.TXT", "OLD.TXT"},
       [] {
         ::closefrom(3);
         struct rlimit limit = {4, 4};
         ::setrlimit(RLIMIT_NOFILE, &limit);
       },
       errorLine(67),
       1,
       -1},
  };
  for (const Fault& fault : faults) {
#ifdef ZUNTA_SANITIZED
    // The sanitizer runtime needs descriptors of its own at start-up.
    if (std::string_view(fault.name).starts_with("no descriptor")) continue;
#endif
    ::unlink(folder.file("OUT.TXT").c_str());
    ProgramRun run = runZunta(folder, fault.arguments, "", fault.setUp);
    EXPECT_EQ(run.status, fault.status) << fault.name;
    if (fault.output == "usage") {
      EXPECT_TRUE(run.output.starts_with(BEL + BEL + CRLF)) << fault.name;
      EXPECT_NE(run.output.find(sjis("【使用法】")), std::string::npos) << fault.name;
    } else {
      EXPECT_EQ(run.output, fault.output) << fault.name;
    }
    if (fault.chartBytes >= 0) {
      const std::string& whole = fullCharts.at(fault.arguments[fault.arguments.size() - 2]);
      std::string written = folder.read("OUT.TXT");
      EXPECT_EQ(written, whole.substr(0, static_cast<std::size_t>(fault.chartBytes))) << fault.name;
    }
  }
  EXPECT_EQ(folder.read("DATA.TXT"), records(60));
  EXPECT_EQ(folder.read("OLD.TXT"), oldChart);
}

// A chart file that is a FIFO whose reader goes away: the write's EPIPE is
// a device I/O error, not refused access.
TEST(Faults, ChartFifoWhoseReaderGoesIsDeviceIoError) {
  TempFolder folder;
  folder.write("LONG.TXT", records(3000));
  ASSERT_EQ(::mkfifo(folder.file("chart.fifo").c_str(), 0600), 0);
  std::thread reader = readSomeAndLeave(folder.file("chart.fifo"));
  ProgramRun run = runZunta(folder, {"-D3000", "LONG.TXT", "chart.fifo"});
  reader.join();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, errorLine(57));
  EXPECT_EQ(run.error, "zunta: chart.fifo: Device I/O error (error 57)\n");
}

TEST(Faults, DataFileAFifoIsReadAsData) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo(folder.file("PIPE.TXT").c_str(), 0600), 0);
  std::thread writer([&] {
    int fd = ::open(folder.file("PIPE.TXT").c_str(), O_WRONLY);
    const std::string data = "apple,30\r\nbanana,12.5\r\ncherry,7\r\n";
    if (fd >= 0) {
      if (::write(fd, data.data(), data.size()) < 0) ADD_FAILURE() << "write";
      ::close(fd);
    }
  });
  ProgramRun run = runZunta(folder, {"PIPE.TXT", "OUT.TXT"});
  writer.join();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, CRLF);
  EXPECT_NE(folder.read("OUT.TXT").find(" banana "
                                        "\x86\xA5"),
            std::string::npos);
}

std::function<void()> addressSpaceLimit(rlim_t kilobytes) {
  return [kilobytes] {
    struct rlimit limit = {kilobytes << 10, kilobytes << 10};
    ::setrlimit(RLIMIT_AS, &limit);
  };
}

// The smallest address space, in KiB, in which the program starts at all
// (below it the loader cannot map the C library).
rlim_t smallestAddressSpace(const TempFolder& folder) {
  auto starts = [&](rlim_t kilobytes) {
    int status = runZunta(folder, {"-H", "X"}, "", addressSpaceLimit(kilobytes)).status;
    return status == 0 || status == 1;
  };
  rlim_t low = 512, high = 1 << 20;  // it cannot start in `low`, it can in `high`
  if (!starts(high)) return 0;
  while (high - low > 8) {
    rlim_t middle = (low + high) / 2;
    (starts(middle) ? high : low) = middle;
  }
  return high;
}

// Whatever allocation is refused, the run ends through the trap (error line 7,
// or 14 for the labels' storage) or, where even that cannot be had, with the
// report of an untrapped error: status 1, never a crash.
// A sweep of address-space limits from the smallest in which the program
// starts: each run gives the full chart, error line 7 or 14, or the report.
void sweepAddressSpaceLimits(const std::string& data, const std::string& line7,
                             const std::string& line14, const std::vector<std::string>& reports) {
  TempFolder folder;
  folder.write("MAX.TXT", data);
  ProgramRun full = runZunta(folder, {"-D16E3", "MAX.TXT"});
  ASSERT_EQ(full.status, 0);
  const rlim_t least = smallestAddressSpace(folder);
  ASSERT_GT(least, 0u);
  std::map<std::string, int> seen;
  for (rlim_t extra = 0; extra <= 1600; extra += 40) {
    ProgramRun run = runZunta(folder, {"-D16E3", "MAX.TXT"}, "", addressSpaceLimit(least + extra));
    SCOPED_TRACE(std::to_string(extra) + " KiB more than the least");
    if (run.status == 0) {
      EXPECT_EQ(run.output, full.output);
      ++seen["chart"];
    } else {
      EXPECT_EQ(run.status, 1);
      if (run.output.ends_with(line7)) {
        ++seen["error line 7"];
      } else if (run.output.ends_with(line14)) {
        ++seen["error line 14"];
      } else {
        EXPECT_NE(std::find(reports.begin(), reports.end(), run.output), reports.end())
            << run.output;
        ++seen["report"];
      }
    }
  }
  // The limits reach every way out.
  EXPECT_EQ(seen.size(), 4u) << ::testing::PrintToString(seen);
}

TEST(Memory, RefusedAllocationsEndCleanlyUnderAnyLimit) {
#ifdef ZUNTA_SANITIZED
  GTEST_SKIP() << "the sanitizer runtime needs a large address space";
#endif
  sweepAddressSpaceLimits(records(15999), errorLine(7), errorLine(14),
                          {untrappedReport("Out of memory")});
}

TEST(Memory, RefusedAllocationsEndCleanlyInTheUtf8Mode) {
#ifdef ZUNTA_SANITIZED
  GTEST_SKIP() << "the sanitizer runtime needs a large address space";
#endif
  std::string data;
  for (int i = 1; i <= 15999; ++i)
    data += "東京" + std::to_string(i) + "," + std::to_string(i) + "\n";
  // The same lines in UTF-8 with LF line ends; the head keeps its twelve columns.
  auto utf8ErrorLine = [](int number) {
    return BEL + BEL + "エラーです！" + std::string(2, ' ') + " 0 " + std::string(11, ' ') + " " +
           std::to_string(number) + " \n";
  };
  // A run that fails before the data file settles the mode reports as the
  // Shift-JIS rules have it.
  sweepAddressSpaceLimits(data, utf8ErrorLine(7), utf8ErrorLine(14),
                          {untrappedReport("Out of memory"),
                           "\nOut of memory in line No line number in module ZUNTA    at address "
                           "0000:0000\n"});
}

// From the least address space in which the loader starts the program up
// to one in which every run succeeds, no run ends by a signal: a refused
// allocation ends it with status 1, even before the run is set up.
TEST(Memory, NoLimitEndsARunWithASignal) {
#ifdef ZUNTA_SANITIZED
  GTEST_SKIP() << "the sanitizer runtime needs a large address space";
#endif
  TempFolder folder;
  std::ifstream example(std::string(ZUNTA_SOURCE_DIR) + "/examples/SALES.TXT", std::ios::binary);
  folder.write("SALES.TXT", std::string(std::istreambuf_iterator<char>(example), {}));
  const std::vector<std::vector<std::string>> runs = {
      {"-H"}, {"SALES.TXT"}, {"SALES.TXT", "OUT.TXT"}};
  bool started = false;
  int limitsTried = 0;
  for (rlim_t kilobytes = 1000; kilobytes < (64u << 10); kilobytes += 50) {
    SCOPED_TRACE(std::to_string(kilobytes) + " KiB");
    int succeeded = 0;
    for (const auto& arguments : runs) {
      ::unlink(folder.file("OUT.TXT").c_str());
      ProgramRun run = runZuntaSeeingItLoad(folder, arguments, addressSpaceLimit(kilobytes));
      // An exec the kernel could not finish (no room for the program's image)
      // and a C library that could not start end it before its main; a
      // dynamic loader's own failures (no room to map a library) end with
      // 127, which the program never gives.
      bool notLoaded = !run.loaded || run.status == 127;
      if (notLoaded && !started) continue;
      started = true;
      EXPECT_TRUE(run.status >= 0 && run.status <= 2) << arguments.back() << ": " << run.status;
      if (run.status == 1) {
        EXPECT_TRUE(run.error.find("(error 7)") != std::string::npos ||
                    run.error.find("(error 14)") != std::string::npos)
            << run.error;
      }
      succeeded += run.status == 0 ? 1 : 0;
    }
    if (started) ++limitsTried;
    if (succeeded == 3) break;
  }
  EXPECT_TRUE(started);
  EXPECT_GT(limitsTried, 1) << "no limit below the one at which every run succeeds";
}

// An item keeps only what can still count: an endless label or number on
// standard input takes no more memory than a short one.
TEST(Memory, LongItemsTakeNoMoreMemoryThanShortOnes) {
#ifdef ZUNTA_SANITIZED
  GTEST_SKIP() << "the sanitizer runtime needs a large address space";
#endif
  TempFolder folder;
  const rlim_t limit = smallestAddressSpace(folder) + 8192;
  const std::string head = CRLF + sjis("**** 棒グラフ  made by ZUNTA.EXE *****") + CRLF + CRLF +
                           std::string(21, ' ') + "[*]=";
  const std::string label(40 << 20, 'x');
  // A label of 40 MiB columns: B is negative, the scale -.001, and the axis
  // line's indent overflows before any label is written.
  ProgramRun wide = runZunta(folder, {"KYBD:"}, label + ",5\r\n", addressSpaceLimit(limit));
  EXPECT_EQ(wide.status, 1);
  EXPECT_EQ(wide.output, head + "-.001 " + CRLF + CRLF + errorLine(6));
  // 40 MiB of digits: only the first 255 characters count, "1" and zeros.
  ProgramRun digits = runZunta(folder, {"KYBD:"}, "a,1" + std::string(40 << 20, '0') + "\r\n",
                               addressSpaceLimit(limit));
  EXPECT_EQ(digits.status, 1);
  EXPECT_TRUE(digits.output.ends_with(errorLine(6))) << digits.output.substr(0, 200);
  // The same label as UTF-16 on standard input, converted as it streams: its
  // buffers take a fixed few hundred KiB more, never the label's 80 MiB.
  std::string utf16 = "\xFF\xFE";
  utf16.reserve(2 + (80u << 20) + 8);
  for (std::size_t i = 0; i < (40u << 20); ++i) utf16 += "x\0";
  utf16 += std::string(
      ",\0"
      "5\0\n\0",
      6);
  ProgramRun wide16 = runZunta(folder, {"KYBD:"}, utf16, addressSpaceLimit(limit + (1 << 20)));
  EXPECT_EQ(wide16.status, 1);
  EXPECT_TRUE(wide16.output.ends_with(BEL + BEL + "エラーです！" + std::string(2, ' ') + " 0 " +
                                      std::string(11, ' ') + " 6 \n"))
      << wide16.output;
}

// As root, permissions refuse nothing: these cases run as an unprivileged user.
std::function<void()> asUnprivilegedUser() {
  return [] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
  };
}

TEST(Faults, RefusedAccessIsPathFileAccessError) {
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  folder.write("DATA.TXT", records(3));
  folder.write("SECRET.TXT", records(3));
  ::chmod(folder.file("SECRET.TXT").c_str(), 0600);
  // A chart's beginning, so the guard lets it through to the open.
  folder.write("LOCKED.TXT", CRLF + "**");
  ::chmod(folder.file("LOCKED.TXT").c_str(), 0444);
  ::mkdir(folder.file("SHUT").c_str(), 0555);
  // The build may lie in a folder that the other user cannot reach: a copy
  // in the test's own folder can be.
  const std::string program = folder.file("zunta");
  std::filesystem::copy_file(kBuiltProgram, program);
  ProgramRun probe = runZunta(folder, {"-H", "X"}, "", asUnprivilegedUser(), program);
  if (probe.status == 99) GTEST_SKIP() << "cannot switch to an unprivileged user here";
  if (probe.status != 0) {
    GTEST_SKIP() << "the unprivileged user cannot run the program in " << folder.path()
                 << " (status " << probe.status << ")";
  }
  ::chmod(folder.file("SECRET.TXT").c_str(), 0000);
  if (::geteuid() != 0 && ::access(folder.file("SECRET.TXT").c_str(), R_OK) == 0) {
    GTEST_SKIP() << "permissions refuse nothing for this user";
  }
  struct Case {
    std::vector<std::string> arguments;
  } cases[] = {{{"SECRET.TXT"}}, {{"DATA.TXT", "LOCKED.TXT"}}, {{"DATA.TXT", "SHUT/NEW.TXT"}}};
  for (const Case& c : cases) {
    ProgramRun run = runZunta(folder, c.arguments, "", asUnprivilegedUser(), program);
    EXPECT_EQ(run.output, errorLine(75)) << c.arguments.back();
    EXPECT_EQ(run.status, 1) << c.arguments.back();
  }
  EXPECT_EQ(folder.read("LOCKED.TXT"), CRLF + "**");
}

const std::string kNotAChart =
    ": not replaced: it is not a chart (remove it first, or name another chart file)\n";
const std::string kUnreadable =
    ": not replaced: its first bytes cannot be read (remove it first, or name another chart "
    "file)\n";

bool showsUsageScreen(const std::string& output) {
  return output.starts_with(BEL + BEL + CRLF) &&
         output.find(sjis("【使用法】")) != std::string::npos;
}

// A procfs file reads as size 0 and has bytes: it is read, never taken for
// an empty file (as root, /proc/sys/kernel/hostname was cleared so).
TEST(GuardFaults, FileOfSizeZeroIsReadNotTakenForEmpty) {
  TempFolder folder;
  folder.write("DATA.TXT", records(3));
  ProgramRun run = runZunta(folder, {"DATA.TXT", "/proc/self/comm"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(showsUsageScreen(run.output)) << run.output;
  EXPECT_EQ(run.error, "zunta: /proc/self/comm" + kNotAChart);
}

// Whether a file was closed after writing, or after reading only, while `action` ran.
struct Closes {
  bool afterWriting = false;
  bool afterReadingOnly = false;
};
Closes closesDuring(const std::string& path, const std::function<void()>& action) {
  int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(watch, 0);
  EXPECT_GE(::inotify_add_watch(watch, path.c_str(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE), 0);
  action();
  Closes seen;
  alignas(struct inotify_event) char events[4096];
  for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
    for (ssize_t at = 0; at < n;) {
      struct inotify_event event;
      std::memcpy(&event, events + at, sizeof event);
      seen.afterWriting = seen.afterWriting || (event.mask & IN_CLOSE_WRITE) != 0;
      seen.afterReadingOnly = seen.afterReadingOnly || (event.mask & IN_CLOSE_NOWRITE) != 0;
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
  ::close(watch);
  return seen;
}

// The guard looks through a read-only descriptor: a file it refuses is
// never opened for writing (a watcher would see it "closed after writing").
TEST(GuardFaults, RefusedFileIsNeverOpenedForWriting) {
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  folder.write("DATA.TXT", records(3));
  folder.write("NOTES.TXT", "my notes\n");
  ::chmod(folder.file("NOTES.TXT").c_str(), 0666);
  const std::string program = folder.file("zunta");
  std::filesystem::copy_file(kBuiltProgram, program);
  for (bool unprivileged : {false, true}) {
    SCOPED_TRACE(unprivileged ? "as an ordinary user" : "as the tests' user");
    ProgramRun run;
    Closes closes = closesDuring(folder.file("NOTES.TXT"), [&] {
      run = runZunta(folder, {"DATA.TXT", "NOTES.TXT"}, "",
                     unprivileged ? asUnprivilegedUser() : std::function<void()>(), program);
    });
    if (run.status == 99) continue;  // no other user to be here
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.error, "zunta: NOTES.TXT" + kNotAChart);
    EXPECT_TRUE(closes.afterReadingOnly);
    EXPECT_FALSE(closes.afterWriting);
    EXPECT_EQ(folder.read("NOTES.TXT"), "my notes\n");
  }
}

// The guard's refusal comes before any error of opening for writing: a
// running program (ETXTBSY) is not a chart, and a chart nobody may read is
// refused for that, not called "not a chart".
TEST(GuardFaults, RefusalsComeBeforeTheOpensOwnErrors) {
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  folder.write("DATA.TXT", records(3));
  const std::string running = folder.file("RUNNING");
  std::filesystem::copy_file("/bin/sleep", running);
  ::chmod(running.c_str(), 0755);
  pid_t sleeper = ::fork();
  if (sleeper == 0) {
    ::execl(running.c_str(), "sleep", "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Until the copy is what the process runs.
  const std::string exe = "/proc/" + std::to_string(sleeper) + "/exe";
  for (int i = 0; i < 500 && std::filesystem::read_symlink(exe) != running; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ProgramRun busy = runZunta(folder, {"DATA.TXT", "RUNNING"});
  ::kill(sleeper, SIGKILL);
  ::waitpid(sleeper, nullptr, 0);
  EXPECT_EQ(busy.status, 2);
  EXPECT_TRUE(showsUsageScreen(busy.output)) << busy.output;
  EXPECT_EQ(busy.error, "zunta: RUNNING" + kNotAChart);

  const std::string chart = CRLF + sjis("**** 棒グラフ  made by ZUNTA.EXE *****") + CRLF;
  folder.write("SHUT.TXT", chart);
  ::chmod(folder.file("SHUT.TXT").c_str(), 0200);
  const std::string program = folder.file("zunta");
  std::filesystem::copy_file(kBuiltProgram, program);
  ProgramRun shut = runZunta(folder, {"DATA.TXT", "SHUT.TXT"}, "", asUnprivilegedUser(), program);
  if (shut.status == 99) GTEST_SKIP() << "cannot switch to an unprivileged user here";
  EXPECT_EQ(shut.status, 2);
  EXPECT_TRUE(showsUsageScreen(shut.output)) << shut.output;
  EXPECT_EQ(shut.error, "zunta: SHUT.TXT" + kUnreadable);
  ::chmod(folder.file("SHUT.TXT").c_str(), 0600);
  EXPECT_EQ(folder.read("SHUT.TXT"), chart);
}

// A refused file that standard output writes to (`>> log.txt`) gets no
// usage screen: nothing is written into it but standard error's line, when
// that goes there too.
TEST(GuardFaults, RefusedStandardOutputGetsNoScreen) {
  TempFolder folder;
  folder.write("DATA.TXT", records(3));
  struct Case {
    std::string chartFile;
    bool errorsThereToo;
  } cases[] = {{"/dev/stdout", false}, {"log.txt", false}, {"log.txt", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chartFile + (c.errorsThereToo ? " 2>&1" : ""));
    folder.write("log.txt", "old\n");
    ProgramRun run = runZunta(folder, {"DATA.TXT", c.chartFile}, "", [&] {
      int log = ::open("log.txt", O_WRONLY | O_APPEND);
      ::dup2(log, 1);
      if (c.errorsThereToo) ::dup2(log, 2);
      ::close(log);
    });
    const std::string line = "zunta: " + c.chartFile + kNotAChart;
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(folder.read("log.txt"), c.errorsThereToo ? "old\n" + line : "old\n");
    EXPECT_EQ(run.error, c.errorsThereToo ? "" : line);
  }
  // Standard output elsewhere: the screen as always.
  folder.write("log.txt", "old\n");
  EXPECT_TRUE(showsUsageScreen(runZunta(folder, {"DATA.TXT", "log.txt"}).output));
}

// In the child: descriptor `fd` opened on `path` with `flags`.
void redirect(int fd, const char* path, int flags) {
  int opened = ::open(path, flags);
  ::dup2(opened, fd);
  ::close(opened);
}

// Standard output that is the data file is never written: not the chart,
// not a screen, not a refusal's usage screen. Standard error says why.
TEST(Faults, StandardOutputThatIsTheDataFileIsNeverWritten) {
  TempFolder folder;
  const std::string data = records(3);
  const std::string notes = "my notes\n";
  const std::string isData = "zunta: standard output is the data file d.txt (error 55)\n";
  enum class Output { kReadWrite, kAppend };
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    Output output;
    bool dataOnInput;  // standard input reads d.txt too
    std::string error;
    int status;
  } cases[] = {
      {"1<>", {"d.txt"}, Output::kReadWrite, false, isData, 1},
      {">>", {"d.txt"}, Output::kAppend, false, isData, 1},
      {"chart file -", {"d.txt", "-"}, Output::kReadWrite, false, isData, 1},
      {"chart file /dev/stdout", {"d.txt", "/dev/stdout"}, Output::kReadWrite, false, isData, 1},
      {"chart file SCRN:", {"d.txt", "SCRN:"}, Output::kAppend, false, isData, 1},
      {"a refused chart file", {"d.txt", "notes.txt"}, Output::kReadWrite, false, isData, 1},
      {"data on standard input",
       {},
       Output::kReadWrite,
       true,
       "zunta: standard output is the data file - (error 55)\n",
       1},
      {"a bad option",
       {"--bogus", "d.txt"},
       Output::kAppend,
       false,
       "zunta: --bogus: unknown option (zunta --help lists the options)\n",
       2},
      {"an option after the names",
       {"d.txt", "--bogus"},
       Output::kReadWrite,
       false,
       "zunta: --bogus: an option after the file names (a chart file of this name is "
       "./--bogus)\n",
       2},
      {"the usage screen asked for", {"-H", "d.txt"}, Output::kAppend, false, "", 0},
  };
  for (const char* locale : {"ja_JP.UTF-8", "C.UTF-8"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " under " + locale);
      folder.write("d.txt", data);
      folder.write("notes.txt", notes);
      ProgramRun run = runZunta(folder, c.arguments, "", [&] {
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", locale, 1);
        redirect(1, "d.txt", c.output == Output::kAppend ? O_WRONLY | O_APPEND : O_RDWR);
        if (c.dataOnInput) redirect(0, "d.txt", O_RDONLY);
      });
      EXPECT_EQ(folder.read("d.txt"), data);
      EXPECT_EQ(folder.read("notes.txt"), notes);
      EXPECT_EQ(run.error, c.error);
      EXPECT_EQ(run.status, c.status);
    }
  }
}

// A chart file that is the run's own standard input (its pipe, a FIFO, a
// file) is refused before anything is written: into the pipe, the chart
// was lost.
TEST(Faults, ChartFileThatIsStandardInputIsRefused) {
  TempFolder folder;
  folder.write("d.txt", records(3));
  const std::string chart = CRLF + "**";  // a chart's first bytes, which the guard lets by
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
  struct Case {
    std::string chartFile;
    const char* input;  // what standard input reads; none: the test's pipe
  } cases[] = {{"/dev/stdin", nullptr}, {"fifo", "fifo"}, {"chart.txt", "chart.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chartFile);
    folder.write("chart.txt", chart);
    ProgramRun run = runZunta(folder, {"d.txt", c.chartFile}, "", [&] {
      if (c.input != nullptr) redirect(0, c.input, O_RDWR);
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, errorLine(55));
    EXPECT_EQ(run.error,
              "zunta: " + c.chartFile + ": the chart file is standard input (error 55)\n");
    EXPECT_EQ(folder.read("chart.txt"), chart);
  }
  EXPECT_EQ(folder.read("d.txt"), records(3));
  // A chart larger than the pipe waited for ever on it.
  folder.write("long.txt", records(3000));
  StartedZunta waiting(folder, {"-D3000", "long.txt", "/dev/stdin"}, true);
  ASSERT_TRUE(waiting.endsWithin(30));
  waiting.closeInput();
  ProgramRun run = waiting.finish();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, errorLine(55));
}

}  // namespace
}  // namespace zunta::testing
