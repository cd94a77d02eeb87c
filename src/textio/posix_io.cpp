/*
 * Wraps the system calls for files and streams. Opens and transfers hand back errno as a value,
 * copied right after the call before another can replace it. Nothing is retried here, so callers
 * deal with interrupted and partial transfers.
 */
#include "textio/posix_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace zunta::posix {

namespace {

Opened opened(int fd) {
  return fd >= 0 ? Opened{fd, 0} : Opened{-1, errno};
}

Identity identityFrom(const struct stat& st) {
  Identity id;
  id.ok = true;
  id.regular = S_ISREG(st.st_mode);
  id.directory = S_ISDIR(st.st_mode);
  id.characterDevice = S_ISCHR(st.st_mode);
  id.device = st.st_dev;
  id.inode = st.st_ino;
  return id;
}

}  // namespace

Opened openForReading(const std::string& path) {
  return opened(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
}

Opened openForWriting(const std::string& path) {
  // O_TRUNC empties an existing file at once, so a check on its old contents or identity has to
  // come before this call.
  return opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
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

bool currentDirectoryKnown() {
  char buffer[PATH_MAX];
  // ERANGE means the directory has a name that is only too long for the buffer, so it counts as
  // known.
  return ::getcwd(buffer, sizeof buffer) != nullptr || errno == ERANGE;
}

bool isTerminal(int fd) {
  return ::isatty(fd) == 1;
}

Transferred readSome(int fd, char* buffer, std::size_t size) {
  // For a nonzero size, end of input shows as count 0 with error 0.
  ssize_t n = ::read(fd, buffer, size);
  if (n < 0) return {0, errno};
  return {static_cast<std::size_t>(n), 0};
}

Transferred writeSome(int fd, const char* bytes, std::size_t size) {
  ssize_t n = ::write(fd, bytes, size);
  if (n < 0) return {0, errno};
  return {static_cast<std::size_t>(n), 0};
}

// The count covers both pieces together: with 10 and 5 bytes, 12 means that 2 of the second went
// out.
Transferred writeTwo(int fd, std::string_view first, std::string_view second) {
  struct iovec pieces[2] = {{const_cast<char*>(first.data()), first.size()},
                            {const_cast<char*>(second.data()), second.size()}};
  ssize_t n = ::writev(fd, pieces, 2);
  if (n < 0) return {0, errno};
  return {static_cast<std::size_t>(n), 0};
}

// A signal also ends the wait, so returning does not prove that the descriptor is writable.
void waitWritable(int fd) {
  struct pollfd p = {fd, POLLOUT, 0};
  ::poll(&p, 1, -1);
}

void closeDescriptor(int fd) {
  ::close(fd);
}

}  // namespace zunta::posix
