#include "console/standard_output.h"

#include <cerrno>

#include "platform/posix_io.h"

namespace zunta {

namespace {
constexpr std::size_t kFlushSize = 1 << 16;
}

const int StandardOutput::kClosedByReader = EPIPE;

StandardOutput::StandardOutput(int fd) : fd_(fd), file_(posix::identityOf(fd)) {}

StandardOutput::StandardOutput(std::string* capture) : capture_(capture) {}

StandardOutput::~StandardOutput() {
  // Nothing may throw here; whatever is held goes out on its own.
  heldFirst_ = nullptr;
  writeOutBuffer();
}

void StandardOutput::put(std::string_view bytes) {
  if (heldFirst_ != nullptr) heldFirst_->putOutHeld();
  putDirect(bytes);
}

void StandardOutput::putDirect(std::string_view bytes) {
  if (failed_ || withheld_) return;
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushSize) flush();
}

void StandardOutput::putNow(std::string_view bytes) {
  if (withheld_) return;
  flush();
  if (capture_ != nullptr) {
    capture_->append(bytes);
    return;
  }
  endRunIfClosed(writeOut(bytes));
}

bool StandardOutput::writeOut(std::string_view bytes) {
  if (failed_) return false;
  // A write abandoned for a STOP press drops what did not go: the run ends.
  posix::Written w = posix::writeAll(fd_, bytes, {}, file_.regular);
  if (w.error != 0 || (w.count < bytes.size() && !w.abandoned)) fail(w.error);
  return w.error == kClosedByReader;
}

bool StandardOutput::writeOutBuffer() {
  if (capture_ != nullptr) {
    capture_->append(buffer_);
    buffer_.clear();
    return false;
  }
  const bool closed = writeOut(buffer_);
  buffer_.clear();
  return closed;
}

void StandardOutput::endRunIfClosed(bool closed) const {
  if (closed && endRunWhenClosed_) throw StandardOutputClosed{};
}

void StandardOutput::flush() {
  endRunIfClosed(writeOutBuffer());
}

}  // namespace zunta
