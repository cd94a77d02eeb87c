#include "io/buffered_reader.h"

#include <cerrno>

#include "errors/run_error.h"
#include "io/file_names.h"
#include "platform/posix_io.h"
#include "stop/trap_keys.h"

namespace zunta {

namespace {
constexpr std::size_t kChunk = 1 << 16;
}

BufferedReader::BufferedReader(int fd, int channel) : fd_(fd), channel_(channel) {}

BufferedReader::BufferedReader(std::string bytes)
    : bytes_(std::move(bytes)), data_(bytes_.data()), size_(bytes_.size()), ended_(true) {}

bool BufferedReader::refill() {
  if (ended_ || fd_ < 0) return false;
  if (!chunk_) {
    // Left unfilled: the reads write it, and a reader never read costs nothing.
    chunk_.reset(new char[kChunk]);
    data_ = chunk_.get();
  }
  for (;;) {
    // A wait for input (a pipe, a terminal) is a check point: a STOP press
    // is acted on there, not after the next byte comes.
    if (!waitReadableUnlessStopped(fd_)) {
      checkPoint();
      continue;
    }
    posix::Transferred t = posix::readSome(fd_, chunk_.get(), kChunk);
    if (t.error == EINTR) {
      checkPoint();
      continue;
    }
    if (t.error != 0) throw RunError(dataReadErrorNumber(t.error)).onChannel(channel_);
    at_ = 0;
    size_ = t.count;
    if (t.count == 0) ended_ = true;
    return t.count != 0;
  }
}

}  // namespace zunta
