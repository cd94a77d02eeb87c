#include "textio/buffered_reader.h"

#include <cerrno>

#include "textio/file_names.h"
#include "textio/posix_io.h"
#include "textio/run_error.h"
#include "textio/terminal_posix.h"
#include "textio/trap_keys.h"

namespace zunta {

namespace {
constexpr std::size_t kChunk = 1 << 16;
}

BufferedReader::BufferedReader(int fd) : fd_(fd), buffer_(kChunk, '\0') {}

BufferedReader::BufferedReader(std::string bytes)
    : buffer_(std::move(bytes)), size_(buffer_.size()), ended_(true) {}

bool BufferedReader::refill() {
  if (ended_ || fd_ < 0) return false;
  for (;;) {
    // A wait for input (a pipe, a terminal) is a check point: a STOP press
    // is acted on there, not after the next byte comes.
    if (!posix::waitReadable(fd_)) {
      checkPoint();
      continue;
    }
    posix::Transferred t = posix::readSome(fd_, buffer_.data(), buffer_.size());
    if (t.error == EINTR) {
      checkPoint();
      continue;
    }
    if (t.error != 0) throw RunError(dataReadErrorNumber(t.error));
    at_ = 0;
    size_ = t.count;
    if (t.count == 0) ended_ = true;
    return t.count != 0;
  }
}

}  // namespace zunta
