#pragma once

#include <sys/types.h>

#include <cstddef>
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
/// open(2) for writing, creating or truncating.
Opened openForWriting(const std::string& path);

struct Identity {
  bool ok = false;
  bool regular = false;
  bool directory = false;
  bool characterDevice = false;
  dev_t device = 0;
  ino_t inode = 0;
};

/// fstat(2) of an open descriptor.
Identity identityOf(int fd);
/// stat(2) of a path.
Identity identityOfPath(const std::string& path);
/// errno of stat(2) of a path, 0 when it exists.
int statError(const std::string& path);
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
/// One write(2); an interrupted write reports EINTR.
Transferred writeSome(int fd, const char* bytes, std::size_t size);
/// One writev(2) of `first` then `second`; an interrupted write reports EINTR.
Transferred writeTwo(int fd, std::string_view first, std::string_view second);
/// Waits until the descriptor can take more output (for non-blocking streams).
void waitWritable(int fd);
/// close(2), ignoring the result.
void closeDescriptor(int fd);

}  // namespace zunta::posix
