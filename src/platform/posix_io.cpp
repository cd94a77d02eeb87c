#include "platform/posix_io.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

#include "platform/stop_signals.h"

namespace zunta::posix {

namespace {

struct Injected {
  Call call = Call::kOpen;
  int countdown = 0;
  int error = 0;
};
Injected injected;

// The injected errno when this call is the one chosen, else 0.
int injectedError(Call call) {
  if (injected.countdown == 0 || injected.call != call) return 0;
  return --injected.countdown == 0 ? injected.error : 0;
}

Opened opened(int fd) {
  return fd >= 0 ? Opened{fd, 0} : Opened{-1, errno};
}

Identity identityFrom(const struct stat& st) {
  Identity id;
  id.ok = true;
  id.regular = S_ISREG(st.st_mode);
  id.directory = S_ISDIR(st.st_mode);
  id.characterDevice = S_ISCHR(st.st_mode);
  id.blockDevice = S_ISBLK(st.st_mode);
  id.fifo = S_ISFIFO(st.st_mode);
  id.size = static_cast<std::uint64_t>(st.st_size);
  id.device = st.st_dev;
  id.inode = st.st_ino;
  return id;
}

}  // namespace

Opened openForReading(const std::string& path) {
  if (int error = injectedError(Call::kOpen)) return {-1, error};
  return opened(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
}

Opened openForWriting(const std::string& path) {
  if (int error = injectedError(Call::kOpen)) return {-1, error};
  return opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666));
}

Opened openNewForWriting(const std::string& path) {
  if (int error = injectedError(Call::kOpen)) return {-1, error};
  return opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
}

Opened openExistingForWriting(const std::string& path) {
  if (int error = injectedError(Call::kOpen)) return {-1, error};
  return opened(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
}

Opened openControllingTerminal() {
  return opened(::open("/dev/tty", O_RDONLY | O_CLOEXEC | O_NOCTTY));
}

int truncateToEmpty(int fd) {
  return ::ftruncate(fd, 0) == 0 ? 0 : errno;
}

int tryLockExclusive(int fd) {
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

Identity identityOf(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return {};
  return identityFrom(st);
}

Identity identityOfPath(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  return identityFrom(st);
}

int statError(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? 0 : errno;
}

LinkTarget linkTarget(const std::string& path) {
  std::string target(PATH_MAX, '\0');
  ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
  if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return {};
  target.resize(static_cast<std::size_t>(length));
  return {true, target};
}

bool currentDirectoryKnown() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) != nullptr || errno == ERANGE;
}

bool isTerminal(int fd) {
  return ::isatty(fd) == 1;
}

namespace {

std::atomic<bool> abandonedWrites{false};

extern "C" void onWriteTimer(int) {}

// A timer that interrupts a write which waits, every `ms`, so the writer can
// look for a STOP signal that came just before the call began.
class WriteTimer {
 public:
  explicit WriteTimer(long ms) {
    static const bool installed = [] {
      struct sigaction action {};
      action.sa_handler = onWriteTimer;
      sigemptyset(&action.sa_mask);
      action.sa_flags = 0;  // no SA_RESTART: the write comes back
      return ::sigaction(SIGALRM, &action, nullptr) == 0;
    }();
    (void)installed;
    struct itimerval every = {{0, ms * 1000}, {0, ms * 1000}};
    ::setitimer(ITIMER_REAL, &every, nullptr);
  }
  ~WriteTimer() {
    struct itimerval off = {};
    ::setitimer(ITIMER_REAL, &off, nullptr);
  }
  WriteTimer(const WriteTimer&) = delete;
  WriteTimer& operator=(const WriteTimer&) = delete;
};

constexpr long kWaitCheckMs = 40;  // a STOP during a wait is seen within this
constexpr long kBriefMs = 10;      // how long a write tries once writes are abandoned
constexpr std::size_t kSmallWrite = 256;

ssize_t writeBoth(int fd, std::string_view first, std::string_view second) {
  if (int error = injectedError(Call::kWrite)) {
    errno = error;
    return -1;
  }
  if (second.empty()) return ::write(fd, first.data(), first.size());
  if (first.empty()) return ::write(fd, second.data(), second.size());
  struct iovec pieces[2] = {{const_cast<char*>(first.data()), first.size()},
                            {const_cast<char*>(second.data()), second.size()}};
  return ::writev(fd, pieces, 2);
}

}  // namespace

Transferred readSome(int fd, char* buffer, std::size_t size) {
  if (int error = injectedError(Call::kRead)) return {0, error};
  ssize_t n = ::read(fd, buffer, size);
  if (n < 0) return {0, errno};
  return {static_cast<std::size_t>(n), 0};
}

Positioned seekBeforeEnd(int fd, std::size_t back) {
  const off_t end = ::lseek(fd, 0, SEEK_END);
  if (end < 0) return {0, errno};
  const auto room = static_cast<off_t>(back);
  const off_t at = ::lseek(fd, end > room ? end - room : 0, SEEK_SET);
  if (at < 0) return {0, errno};
  return {static_cast<std::uint64_t>(at), 0};
}

namespace {

// A regular file never waits: one call, and a short count is the caller's.
Written writeToFile(int fd, std::string_view first, std::string_view second) {
  Written done;
  ssize_t n;
  while ((n = writeBoth(fd, first, second)) < 0 && errno == EINTR) {
  }
  if (n < 0) done.error = errno;
  if (n > 0) done.count = static_cast<std::size_t>(n);
  return done;
}

// Any other descriptor may wait for a reader: written until done, unless a
// STOP signal comes while it waits.
Written writeWaiting(int fd, std::string_view first, std::string_view second) {
  Written done;
  const std::size_t total = first.size() + second.size();
  // Takes one call's result: false when the write is over.
  auto took = [&](ssize_t n) {
    if (n > 0) {
      auto count = static_cast<std::size_t>(n);
      done.count += count;
      std::size_t fromFirst = count < first.size() ? count : first.size();
      first.remove_prefix(fromFirst);
      second.remove_prefix(count - fromFirst);
      return done.count < total;
    }
    if (n < 0 && errno != EINTR && errno != EAGAIN) done.error = errno;
    return n < 0 && done.error == 0;  // a device that takes nothing: the caller's short count
  };
  const unsigned stopsBefore = stopSignalCount();
  if (total <= kSmallWrite && !abandonedWrites) {
    // Room for a few bytes means the write cannot wait: no timer is needed.
    struct pollfd p = {fd, POLLOUT, 0};
    if (::poll(&p, 1, 0) == 1 && (p.revents & POLLOUT) != 0 && !took(writeBoth(fd, first, second)))
      return done;
  }
  WriteTimer timer(abandonedWrites ? kBriefMs : kWaitCheckMs);
  for (;;) {
    ssize_t n = writeBoth(fd, first, second);
    bool wouldBlock = n < 0 && errno == EAGAIN;
    if (!took(n)) return done;
    // Interrupted, or a short count: the reader has not read all yet.
    if (abandonedWrites || stopSignalCount() != stopsBefore) {
      abandonedWrites = true;
      done.abandoned = true;
      return done;
    }
    if (wouldBlock) {
      // Somebody made the stream non-blocking: wait for room; the timer still runs.
      struct pollfd p = {fd, POLLOUT, 0};
      ::poll(&p, 1, static_cast<int>(kWaitCheckMs));
    }
  }
}

}  // namespace

Written writeAll(int fd, std::string_view first, std::string_view second, bool regular) {
  if (first.empty() && second.empty()) return {};
  return regular ? writeToFile(fd, first, second) : writeWaiting(fd, first, second);
}

bool writesAbandoned() {
  return abandonedWrites;
}

void clearAbandonedWrites() {
  abandonedWrites = false;
}

int closeDescriptor(int fd) {
  int result = ::close(fd);
  int error = result == 0 || errno == EINTR ? 0 : errno;
  if (int injectedResult = injectedError(Call::kClose)) return injectedResult;
  return error;
}

void injectFailure(Call call, int nth, int error) {
  injected = {call, nth, error};
}

}  // namespace zunta::posix
