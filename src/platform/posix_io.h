#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zunta::posix {

/// The thin layer over the system calls the program makes for its files and
/// standard streams. Each call reports the errno it met (0 for success) and
/// decides nothing.

struct Opened {
  int fd = -1;
  int error = 0;
};

/// open(2) for reading.
Opened openForReading(const std::string& path);
/// open(2) for writing, creating; an existing file keeps its contents
/// until truncateToEmpty.
Opened openForWriting(const std::string& path);
/// open(2) for writing a file that must not exist yet (EEXIST when it does,
/// a symbolic link included, dangling or not).
Opened openNewForWriting(const std::string& path);
/// open(2) for writing a file that exists (ENOENT when it no longer does);
/// it keeps its contents until truncateToEmpty.
Opened openExistingForWriting(const std::string& path);
/// open(2) of /dev/tty, the controlling terminal, for reading keys.
Opened openControllingTerminal();
/// ftruncate(2) to no bytes: its errno, 0 for success.
int truncateToEmpty(int fd);
/// flock(2), exclusive, without waiting: its errno (EWOULDBLOCK while
/// another holds it), 0 for success.
int tryLockExclusive(int fd);

struct Identity {
  bool ok = false;
  bool regular = false;
  bool directory = false;
  bool characterDevice = false;
  bool blockDevice = false;
  bool fifo = false;  // a pipe or a named FIFO
  std::uint64_t size = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

/// fstat(2) of an open descriptor.
Identity identityOf(int fd);
/// stat(2) of a path.
Identity identityOfPath(const std::string& path);
/// errno of stat(2) of a path, 0 when it exists.
int statError(const std::string& path);

struct LinkTarget {
  bool isLink = false;
  std::string target;  // as the link holds it, relative or not
};
/// readlink(2): what a symbolic link points at; not a link when `path` is
/// none (or cannot be read as one).
LinkTarget linkTarget(const std::string& path);
/// True when getcwd(3) can name the current directory.
bool currentDirectoryKnown();
/// True when the descriptor is a terminal.
bool isTerminal(int fd);

struct Transferred {
  std::size_t count = 0;
  int error = 0;
};

/// One read(2); an interrupted read reports EINTR.
Transferred readSome(int fd, char* buffer, std::size_t size);
struct Positioned {
  std::uint64_t offset = 0;
  int error = 0;
};
/// lseek(2) to `back` bytes before the end (to the start of a shorter
/// file): where it stands then.
Positioned seekBeforeEnd(int fd, std::size_t back);

struct Written {
  std::size_t count = 0;   // bytes written
  int error = 0;           // the errno of a failed write, 0 otherwise
  bool abandoned = false;  // a STOP signal came while the write waited
};

/// Writes `first` and then `second`, in as few calls as it can. A regular
/// file takes one call: a short count there is the caller's (no room). Any
/// other descriptor may wait for a reader that does not read: it is written
/// until done, and a STOP signal that arrives while it waits abandons it.
/// After the first abandoned write, such writes no longer wait: they end
/// after a few milliseconds, abandoned, with what the descriptor took.
Written writeAll(int fd, std::string_view first, std::string_view second, bool regular);
/// True once a write has been abandoned for a STOP signal.
bool writesAbandoned();
/// Lets writes wait again (at the start of a run).
void clearAbandonedWrites();

/// close(2): its errno, 0 for success (an interrupted close has closed too).
int closeDescriptor(int fd);

/// The system calls a test can make fail.
enum class Call { kOpen, kRead, kWrite, kClose };
/// The one seam for faults the machine cannot give on demand: the `nth`
/// next call of this kind (1 for the very next) reports `error` instead of
/// its own result. A failing close still closes. Only tests call this.
void injectFailure(Call call, int nth, int error);

}  // namespace zunta::posix
