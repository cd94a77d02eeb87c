#include "io/channels.h"

#include <cerrno>
#include <string>
#include <utility>

#include "errors/run_error.h"
#include "io/chart_guard.h"
#include "io/file_names.h"
#include "platform/waits.h"
#include "stop/trap_keys.h"

namespace zunta {

namespace {

bool parentMissing(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int error = posix::statError(parent);
  return error == ENOENT || error == ENOTDIR;
}

// An open that a signal interrupts (a FIFO waiting for its other end) is a
// check point, then tried again.
posix::Opened openRetryingAfterSignals(posix::Opened (*open)(const std::string&),
                                       const std::string& path) {
  for (;;) {
    posix::Opened opened = open(path);
    if (opened.error != EINTR) return opened;
    checkPoint();
  }
}

// A descriptor closed unless it is handed on: a refusal or a STOP press
// while the lock is awaited leaves the file as it was.
struct OwnedDescriptor {
  int fd;
  ~OwnedDescriptor() {
    if (fd >= 0) posix::closeDescriptor(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

// Waits until no other run holds the chart file, a check point every few
// milliseconds. A file system without locks is written without one.
void lockChartFile(int fd) {
  constexpr int kRetryMs = 20;
  for (;;) {
    int error = posix::tryLockExclusive(fd);
    if (error != EWOULDBLOCK && error != EINTR) return;
    checkPoint();
    posix::waitReadable(-1, kRetryMs, stopSignalsSeen());
    checkPoint();
  }
}

// The guard: a file that is not empty and not a chart is not replaced, and
// neither is one whose first bytes cannot be read.
bool mayReplace(const std::string& path, const posix::Identity& opened) {
  if (opened.regular && opened.size == 0) return true;
  posix::Opened reading = posix::openForReading(path);
  if (reading.error != 0) return false;
  OwnedDescriptor owned{reading.fd};
  posix::Identity same = posix::identityOf(reading.fd);
  if (!same.ok || same.device != opened.device || same.inode != opened.inode) return false;
  char first[kChartStartBytes];
  std::size_t got = 0;
  while (got < sizeof first) {
    posix::Transferred t = posix::readSome(reading.fd, first + got, sizeof first - got);
    if (t.error == EINTR) continue;
    if (t.error != 0) return false;
    if (t.count == 0) break;
    got += t.count;
  }
  return mayReplaceWithChart(std::string_view(first, got));
}

void requireCurrentDirectory(const std::string& path) {
  if (!path.empty() && path[0] != '/' && !posix::currentDirectoryKnown()) {
    throw RunError(err::kDeviceUnavailable);
  }
}

}  // namespace

Channels::Channels(StandardOutput& out, BufferedReader& standardInput, bool outputIsTerminal)
    : out_(out), standardInput_(standardInput), outputIsTerminal_(outputIsTerminal) {}

Channels::~Channels() {
  if (dataFd_ >= 0) posix::closeDescriptor(dataFd_);
}

void Channels::openChannel(std::string_view name, int number, int mode, TextMode text) {
  try {
    if (number == 1 && mode == kRead) return openData(name);
    if (number == 2 && mode == kWrite) return openChart(name, text);
    throw RunError(err::kBadFileName);
  } catch (const RunError& e) {
    throw e.onChannel(number);
  }
}

void Channels::openData(std::string_view name) {
  FileName file = parseFileName(name);
  if (file.device == DeviceKind::kKeyboard || file.device == DeviceKind::kConsole) {
    standardInput_.setChannel(1);  // its read failures are the data file's
    dataOpen_ = true;
    return;
  }
  if (file.device != DeviceKind::kNone) throw RunError(err::kDeviceUnavailable);
  requireCurrentDirectory(file.path);
  posix::Opened opened = openRetryingAfterSignals(posix::openForReading, file.path);
  if (opened.error != 0) {
    throw RunError(
        readOpenErrorNumber(opened.error, opened.error == ENOENT && parentMissing(file.path)));
  }
  const posix::Identity identity = posix::identityOf(opened.fd);
  if (identity.directory) {
    posix::closeDescriptor(opened.fd);
    throw RunError(err::kPathFileAccess);
  }
  dataFd_ = opened.fd;
  dataFile_.emplace(opened.fd, 1, !identity.regular);
  dataOpen_ = true;
}

void Channels::openChart(std::string_view name, TextMode text) {
  FileName file = parseFileName(name);
  if (file.device == DeviceKind::kScreen || file.device == DeviceKind::kConsole) {
    chart_ = screenChartFile(out_, outputIsTerminal_, text);
    return;
  }
  if (file.device != DeviceKind::kNone) throw RunError(err::kDeviceUnavailable);
  requireCurrentDirectory(file.path);
  if (dataOpen_) {
    posix::Identity data = posix::identityOf(dataFd_ >= 0 ? dataFd_ : 0);
    posix::Identity chart = posix::identityOfPath(file.path);
    if (data.ok && chart.ok && data.regular && chart.regular && data.device == chart.device &&
        data.inode == chart.inode) {
      throw RunError(err::kFileAlreadyOpen);
    }
  }
  posix::Opened opened = openRetryingAfterSignals(posix::openForWriting, file.path);
  if (opened.error != 0) {
    throw RunError(
        writeOpenErrorNumber(opened.error, opened.error == ENOENT && parentMissing(file.path)));
  }
  OwnedDescriptor owned{opened.fd};
  posix::Identity kind = posix::identityOf(opened.fd);
  if (kind.characterDevice) {
    chart_ = deviceChartFile(owned.release(), out_, posix::isTerminal(opened.fd), text);
    return;
  }
  if (kind.regular) {
    lockChartFile(opened.fd);
    kind = posix::identityOf(opened.fd);  // as another run may have left it
  }
  if ((kind.regular || kind.blockDevice) && !mayReplace(file.path, kind)) {
    throw RunError(err::kNotAChart).onChannel(2);
  }
  // Its old contents go only now, under the lock and past the guard.
  if (kind.regular) {
    if (int error = posix::truncateToEmpty(opened.fd))
      throw RunError(writeOpenErrorNumber(error, false));
  }
  chart_ = diskChartFile(owned.release(), kind.regular);
}

void Channels::closeData() {
  if (dataOpen_ && dataFd_ < 0) standardInput_.setChannel(0);
  if (dataFd_ >= 0) posix::closeDescriptor(dataFd_);
  dataFd_ = -1;
  dataFile_.reset();
  dataOpen_ = false;
}

void Channels::closeChannels(std::initializer_list<int> numbers) {
  bool all = numbers.size() == 0;
  bool one = all, two = all;
  for (int n : numbers) {
    one = one || n == 1;
    two = two || n == 2;
  }
  if (one) closeData();
  if (two && chart_) {
    std::unique_ptr<ChartFile> chart = std::move(chart_);
    chart->close();
  }
}

bool Channels::isOpen(int number) const {
  return number == 1 ? dataOpen_ : number == 2 && chart_ != nullptr;
}

BufferedReader& Channels::dataReader() {
  return dataFile_ ? *dataFile_ : standardInput_;
}

}  // namespace zunta
