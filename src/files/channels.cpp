#include "files/channels.h"

#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "errors/run_error.h"
#include "errors/system_errors.h"
#include "files/chart_guard.h"
#include "files/file_names.h"
#include "platform/waits.h"
#include "stop/stop_key_trap.h"

namespace zunta {

namespace {

std::string folderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The name as the open resolves it: each link at its end followed, a
// relative target taken from the link's own folder.
std::string resolvedName(std::string path) {
  constexpr int kMostLinks = 40;  // as the kernel follows them
  for (int i = 0; i < kMostLinks; ++i) {
    posix::LinkTarget link = posix::linkTarget(path);
    if (!link.isLink) break;
    bool relative = link.target.empty() || link.target[0] != '/';
    path = relative ? folderOf(path) + "/" + link.target : link.target;
  }
  return path;
}

bool parentMissing(const std::string& path) {
  int error = posix::statError(folderOf(resolvedName(path)));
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
// milliseconds: true once the lock is held, false where the file system
// refuses it on this descriptor.
bool lockChartFile(int fd) {
  constexpr int kRetryMs = 20;
  for (;;) {
    int error = posix::tryLockExclusive(fd);
    if (error != EWOULDBLOCK && error != EINTR) return error == 0;
    checkPoint();
    posix::waitReadable(-1, kRetryMs, stopSignalsSeen());
    checkPoint();
  }
}

bool sameFile(const posix::Identity& a, const posix::Identity& b) {
  return a.ok && b.ok && a.device == b.device && a.inode == b.inode;
}

// One read; an interrupted one is a check point, then read again.
posix::Transferred readOnce(int fd, char* to, std::size_t size) {
  for (;;) {
    posix::Transferred t = posix::readSome(fd, to, size);
    if (t.error != EINTR) return t;
    checkPoint();
  }
}

// A file's first bytes, as many as tell a chart: false when a read fails;
// `whole` learns whether they are all of it. Its size is never asked
// (procfs files say 0 and have bytes).
bool readFirstBytes(int fd, std::string& first, bool& whole, const ChartLook& look) {
  first.clear();
  whole = false;
  std::size_t got = 0;
  for (std::size_t wanted = chartBytesWanted(first, look); got < wanted;
       wanted = chartBytesWanted(std::string_view(first).substr(0, got), look)) {
    first.resize(wanted);
    posix::Transferred t = readOnce(fd, first.data() + got, wanted - got);
    if (t.error != 0) return false;
    if (t.count == 0) {
      whole = true;
      break;
    }
    got += t.count;
  }
  first.resize(got);
  return true;
}

// A file's last bytes, read at its end into `room`: none when they cannot
// be had; `whole` learns whether they are the whole file.
std::optional<std::string_view> readLastBytes(int fd, std::array<char, kChartEndBytes>& room,
                                              bool& whole) {
  const posix::Positioned at = posix::seekBeforeEnd(fd, room.size());
  if (at.error != 0) return std::nullopt;
  std::size_t got = 0;
  while (got < room.size()) {
    posix::Transferred t = readOnce(fd, room.data() + got, room.size() - got);
    if (t.error != 0) return std::nullopt;
    if (t.count == 0) break;
    got += t.count;
  }
  whole = at.offset == 0 && got < room.size();
  // A size that said more than there is to read is not trusted.
  if (got == 0) return std::nullopt;
  return std::string_view(room.data(), got);
}

// The regular file both descriptors have open, as a chart into it or the
// console would be written over the data.
bool sameRegularFile(const posix::Identity& a, const posix::Identity& b) {
  return a.regular && b.regular && sameFile(a, b);
}

void requireCurrentDirectory(const std::string& path) {
  if (!path.empty() && path[0] != '/' && !posix::currentDirectoryKnown()) {
    throw RunError(err::kDeviceUnavailable);
  }
}

}  // namespace

Channels::Channels(StandardOutput& out, BufferedReader& standardInput, const ChartLook& look,
                   bool outputIsTerminal)
    : out_(out), standardInput_(standardInput), look_(look), outputIsTerminal_(outputIsTerminal) {}

Channels::~Channels() {
  if (dataFd_ >= 0) posix::closeDescriptor(dataFd_);
}

void Channels::openChannel(std::string_view name, int number, OpenMode mode, TextMode text) {
  try {
    if (number == 1 && mode == OpenMode::kRead) return openData(name);
    if (number == 2 && mode == OpenMode::kWrite) return openChart(name, text);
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
    chart_ = screenChartFile(out_, outputIsTerminal_, text, bellRings_);
    return;
  }
  if (file.device != DeviceKind::kNone) throw RunError(err::kDeviceUnavailable);
  requireCurrentDirectory(file.path);
  if (dataOpen_) {
    posix::Identity data = posix::identityOf(dataFd_ >= 0 ? dataFd_ : 0);
    posix::Identity chart = posix::identityOfPath(file.path);
    if (sameRegularFile(data, chart)) throw RunError(err::kFileAlreadyOpen);
  }
  // Written into its own standard input's pipe the chart is lost, or waits
  // for ever once the pipe is full; a file there is what the run reads.
  if (standardInput_.fd() >= 0) {
    posix::Identity input = posix::identityOf(standardInput_.fd());
    if ((input.regular || input.fifo) && sameFile(input, posix::identityOfPath(file.path)))
      throw RunError(err::kFileAlreadyOpen).because("the chart file is standard input");
  }
  // Until the name names the same file from the look to the open.
  for (;;) {
    posix::Identity found = posix::identityOfPath(file.path);
    if (!found.ok                            ? openNewChart(file.path, text)
        : found.regular || found.blockDevice ? openLookedAtChart(file.path, found)
                                             : openUnlookedChart(file.path, text)) {
      return;
    }
    checkPoint();
  }
}

// Nothing at the name: a new file, which another run or program may make
// first (then it is looked at as any other). A dangling link is followed.
bool Channels::openNewChart(const std::string& path, TextMode text) {
  posix::Opened opened = openRetryingAfterSignals(posix::openNewForWriting, path);
  if (opened.error == EEXIST) {
    if (!posix::linkTarget(path).isLink) return false;
    opened = openRetryingAfterSignals(posix::openForWriting, path);
  }
  if (opened.error != 0) {
    throw RunError(
        writeOpenErrorNumber(opened.error, opened.error == ENOENT && parentMissing(path)));
  }
  OwnedDescriptor owned{opened.fd};
  posix::Identity kind = posix::identityOf(opened.fd);
  if (!kind.regular) {
    adoptUnlookedChart(owned.release(), kind, text);
    return true;
  }
  lockChartFile(opened.fd);
  // Another run may have written it while this one waited: it is a chart.
  // A file this run made is regular and says its size; emptying one that is
  // empty already costs a file system much of a small run.
  if (posix::identityOf(opened.fd).size != 0) {
    if (int error = posix::truncateToEmpty(opened.fd)) {
      throw RunError(writeOpenErrorNumber(error, false));
    }
  }
  chart_ = diskChartFile(owned.release(), true);
  return true;
}

// A regular file or block device: opened for reading, locked, its first
// bytes read; opened for writing only once they pass, and emptied only then.
bool Channels::openLookedAtChart(const std::string& path, const posix::Identity& found) {
  posix::Opened reading = openRetryingAfterSignals(posix::openForReading, path);
  if (reading.error == ENOENT) return false;  // gone since the look
  // No descriptor left says nothing of the file: the open for writing's error.
  if (reading.error == EMFILE || reading.error == ENFILE)
    throw RunError(writeOpenErrorNumber(reading.error, false));
  if (reading.error != 0) refuseChart(err::kChartUnreadable, found);
  OwnedDescriptor looked{reading.fd};
  posix::Identity seen = posix::identityOf(reading.fd);
  if (!sameFile(seen, found)) return false;
  bool locked = lockChartFile(reading.fd);
  std::string first;
  bool whole = false;
  if (!readFirstBytes(reading.fd, first, whole, look_)) refuseChart(err::kChartUnreadable, seen);
  const ChartStart start = chartStartOf(first, look_);
  if (start == ChartStart::kNotAChart) refuseChart(err::kNotAChart, seen);
  if (start == ChartStart::kChartIfItEnds) {
    // A chart cut short before its first axis line is one too.
    std::array<char, kChartEndBytes> room;
    std::optional<std::string_view> last = first;
    if (!whole) last = readLastBytes(reading.fd, room, whole);
    if (!last) refuseChart(err::kChartEndUnreadable, seen);
    if (!endsAsChart(*last) && !(whole && isChartHeadOnly(*last, look_)))
      refuseChart(err::kNotAChart, seen);
  }
  posix::Opened writing = openRetryingAfterSignals(posix::openExistingForWriting, path);
  if (writing.error == ENOENT) return false;
  if (writing.error != 0) throw RunError(writeOpenErrorNumber(writing.error, false));
  OwnedDescriptor written{writing.fd};
  if (!sameFile(posix::identityOf(writing.fd), seen)) return false;
  if (!locked) lockChartFile(writing.fd);  // a file system that locks only for writers
  // Its old contents go only now, under the lock and past the guard.
  if (seen.regular) {
    if (int error = posix::truncateToEmpty(writing.fd)) {
      throw RunError(writeOpenErrorNumber(error, false));
    }
  }
  chart_ = diskChartFile(written.release(), seen.regular, looked.release());
  return true;
}

// A terminal, FIFO, socket or other character device: never read, never refused.
bool Channels::openUnlookedChart(const std::string& path, TextMode text) {
  posix::Opened opened = openRetryingAfterSignals(posix::openExistingForWriting, path);
  if (opened.error == ENOENT) return false;
  if (opened.error != 0) throw RunError(writeOpenErrorNumber(opened.error, false));
  OwnedDescriptor owned{opened.fd};
  posix::Identity kind = posix::identityOf(opened.fd);
  if (kind.regular || kind.blockDevice) return false;  // replaced since the look
  adoptUnlookedChart(owned.release(), kind, text);
  return true;
}

void Channels::adoptUnlookedChart(int fd, const posix::Identity& kind, TextMode text) {
  chart_ = kind.characterDevice ? deviceChartFile(fd, out_, posix::isTerminal(fd), text, bellRings_)
                                : diskChartFile(fd, false);
}

// Refused: nothing written. When the file is standard output's own (as
// under `>> log.txt`), the console's screen would be written into it too.
void Channels::refuseChart(err::Number why, const posix::Identity& file) {
  refusedStandardOutput_ = sameFile(file, posix::identityOf(1));
  throw RunError(why).onChannel(2);
}

bool Channels::namesStandardOutput(std::string_view name) const {
  if (!out_.file().regular) return false;
  std::optional<FileName> file;
  if (failureOf([&] { file = parseFileName(name); })) return false;
  if (file->device == DeviceKind::kKeyboard || file->device == DeviceKind::kConsole) {
    return standardInput_.fd() >= 0 &&
           sameRegularFile(posix::identityOf(standardInput_.fd()), out_.file());
  }
  return file->device == DeviceKind::kNone && !file->path.empty() &&
         sameRegularFile(posix::identityOfPath(file->path), out_.file());
}

bool Channels::dataIsStandardOutput() const {
  if (!dataOpen_ || !out_.file().regular) return false;
  const int fd = dataFd_ >= 0 ? dataFd_ : standardInput_.fd();
  return fd >= 0 && sameRegularFile(posix::identityOf(fd), out_.file());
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
