#include "textio/standard_output.h"

#include <cerrno>

#include "textio/posix_io.h"

namespace zunta {

namespace {
constexpr std::size_t kFlushSize = 1 << 16;
}

StandardOutput::StandardOutput(int fd) : fd_(fd) {}

StandardOutput::StandardOutput(std::string* capture) : capture_(capture) {}

StandardOutput::~StandardOutput() {
  // Nothing may throw here; whatever is held goes out without the hook.
  beforeOutput_ = nullptr;
  flush();
}

void StandardOutput::put(std::string_view bytes) {
  if (beforeOutput_) beforeOutput_();
  putDirect(bytes);
}

void StandardOutput::putDirect(std::string_view bytes) {
  if (failed_) return;
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushSize) flush();
}

void StandardOutput::flush() {
  if (capture_ != nullptr) {
    capture_->append(buffer_);
    buffer_.clear();
    return;
  }
  std::size_t done = 0;
  while (!failed_ && done < buffer_.size()) {
    posix::Transferred t = posix::writeSome(fd_, buffer_.data() + done, buffer_.size() - done);
    if (t.error == EINTR) {
      continue;  // a STOP press is acted on at the next check point
    } else if (t.error == EAGAIN) {
      posix::waitWritable(fd_);
    } else if (t.error != 0 || t.count == 0) {
      failed_ = true;
    } else {
      done += t.count;
    }
  }
  buffer_.clear();
}

}  // namespace zunta
