/*
 * Gathers bytes in a buffer and passes them in order to a descriptor or a capture string.
 * Everything bound for the descriptor goes through writeOut, which settles the failure and colour
 * state. It only returns whether the reader has gone; endRunIfClosed turns that into an exception,
 * so the destructor can write without throwing.
 */
#include "console/standard_output.h"

#include <algorithm>
#include <cerrno>

#include "platform/posix_io.h"

namespace zunta {

namespace {
constexpr std::size_t kFlushSize = 1 << 16;
}

const int StandardOutput::kClosedByReader = EPIPE;

StandardOutput::StandardOutput(int fd, bool terminal)
    : fd_(fd), file_(posix::identityOf(fd)), terminal_(terminal) {}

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
  // What is held goes first, so the bytes keep their order.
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
  // A colour it left on the terminal is ended before anything else.
  const std::string_view first = colorEndOwed_ ? kColorEnd : bytes;
  const std::string_view second = colorEndOwed_ ? bytes : std::string_view();
  posix::Written w = posix::writeAll(fd_, first, second, file_.regular);
  if (terminal_) noteTaken(first, second, w.count, w.abandoned);
  // A short count without an error is a failure with error 0, unless the write was abandoned: then
  // later writes still go out.
  if (w.error != 0 || (w.count < first.size() + second.size() && !w.abandoned)) fail(w.error);
  return w.error == kClosedByReader;
}

void StandardOutput::noteTaken(std::string_view first, std::string_view second, std::size_t count,
                               bool abandoned) {
  // With the 4-byte kColorEnd as `first` and a count of 6, 4 bytes are from `first` and 2 from
  // `second`.
  const std::size_t fromFirst = std::min(count, first.size());
  color_.written(first.substr(0, fromFirst));
  color_.written(second.substr(0, count - fromFirst));
  colorEndOwed_ = abandoned && color_.leftOn();
}

bool StandardOutput::writeOutBuffer() {
  if (capture_ != nullptr) {
    capture_->append(buffer_);
    buffer_.clear();
    return false;
  }
  const bool closed = writeOut(buffer_);
  // Emptied even after a failure and before flush can throw, so the destructor does not write
  // these bytes again.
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
