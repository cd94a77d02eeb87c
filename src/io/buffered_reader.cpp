#include "io/buffered_reader.h"

#include <cerrno>
#include <cstring>

#include "errors/run_error.h"
#include "io/file_names.h"
#include "platform/posix_io.h"
#include "stop/trap_keys.h"

namespace zunta {

namespace {
constexpr std::size_t kChunk = 1 << 16;
}

BufferedReader::BufferedReader(int fd, int channel, bool mayWait)
    : fd_(fd), channel_(channel), mayWait_(mayWait) {}

BufferedReader::BufferedReader(std::string bytes)
    : bytes_(std::move(bytes)), data_(bytes_.data()), size_(bytes_.size()), ended_(true) {}

bool BufferedReader::refill() {
  if (ended_ || fd_ < 0) return false;
  at_ = 0;
  size_ = 0;
  return readMore() != 0;
}

std::string_view BufferedReader::holdAtLeast(std::size_t count) {
  if (fd_ >= 0 && !ended_ && size_ - at_ < count) {
    if (chunk_ && at_ > 0) {
      std::memmove(chunk_.get(), data_ + at_, size_ - at_);
      size_ -= at_;
      at_ = 0;
    }
    while (!ended_ && size_ - at_ < count) readMore();
  }
  return held();
}

std::size_t BufferedReader::readMore() {
  if (!chunk_) {
    // Left unfilled: the reads write it, and a reader never read costs nothing.
    chunk_.reset(new char[kChunk]);
    data_ = chunk_.get();
  }
  for (;;) {
    // A wait for input (a pipe, a terminal) is a check point: a STOP press
    // is acted on there, not after the next byte comes. A regular file's
    // read does not wait, so it only stands at a check point.
    if (!mayWait_) {
      checkPoint();
    } else if (!waitReadableUnlessStopped(fd_)) {
      checkPoint();
      continue;
    }
    posix::Transferred t = posix::readSome(fd_, chunk_.get() + size_, kChunk - size_);
    if (t.error == EINTR) {
      checkPoint();
      continue;
    }
    if (t.error != 0) throw RunError(dataReadErrorNumber(t.error)).onChannel(channel_);
    size_ += t.count;
    if (t.count == 0) ended_ = true;
    return t.count;
  }
}

}  // namespace zunta
