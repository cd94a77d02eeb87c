#include "input/buffered_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "errors/run_error.h"
#include "errors/system_errors.h"
#include "platform/posix_io.h"
#include "stop/stop_key_trap.h"

namespace zunta {

namespace {
constexpr std::size_t kChunk = 1 << 16;
}

BufferedReader::BufferedReader(int fd, int channel, bool mayWait)
    : fd_(fd), channel_(channel), mayWait_(mayWait) {}

BufferedReader::BufferedReader(std::string bytes)
    : bytes_(std::move(bytes)), data_(bytes_.data()), size_(bytes_.size()), ended_(true) {}

BufferedReader::BufferedReader(std::string bytes, std::size_t readSize)
    : mayWait_(false), bytes_(std::move(bytes)), readSize_(std::max<std::size_t>(readSize, 1)) {}

bool BufferedReader::refill() {
  if (ended_ || !reads()) return false;
  at_ = 0;
  size_ = 0;
  return readMore() != 0;
}

std::string_view BufferedReader::holdAtLeast(std::size_t count) {
  if (reads() && !ended_ && size_ - at_ < count) {
    if (chunk_ && at_ > 0) {
      std::memmove(chunk_.get(), data_ + at_, size_ - at_);
      size_ -= at_;
      at_ = 0;
    }
    while (!ended_ && size_ - at_ < count) readMore();
  }
  return held();
}

void BufferedReader::decodeUtf16(bool bigEndian) {
  utf16_ = std::make_unique<Utf16Decoder>(bigEndian);
  std::string decoded;
  std::string_view rest = held().substr(2);
  decoded.reserve(Utf16Decoder::mostOutput(rest.size()));
  utf16_->decode(rest, decoded);
  if (!reads() || ended_) utf16_->finish(decoded);
  if (!reads()) {
    bytes_ = std::move(decoded);
    data_ = bytes_.data();
    at_ = 0;
    size_ = bytes_.size();
    return;
  }
  // Room for a chunk of UTF-16 as UTF-8, and the raw bytes apart.
  capacity_ = Utf16Decoder::mostOutput(kChunk) + kChunk;
  std::unique_ptr<char[]> chunk(new char[capacity_]);
  std::memcpy(chunk.get(), decoded.data(), decoded.size());
  chunk_ = std::move(chunk);
  data_ = chunk_.get();
  at_ = 0;
  size_ = decoded.size();
  raw_.reset(new char[kChunk]);
}

std::size_t BufferedReader::readUtf16() {
  for (;;) {
    const std::size_t room = capacity_ - size_;
    const std::size_t want = std::min(kChunk, (room - 8) / 3 * 2);
    posix::Transferred t = readRaw(raw_.get(), want);
    if (t.count == 0 && t.error == 0) {
      const std::size_t tail = utf16_->finish(chunk_.get() + size_);
      size_ += tail;
      ended_ = true;
      return tail;
    }
    const std::size_t decoded =
        utf16_->decode(std::string_view(raw_.get(), t.count), chunk_.get() + size_);
    size_ += decoded;
    // A lone byte waits for the next read: read on until a character comes.
    if (decoded != 0) return decoded;
  }
}

std::size_t BufferedReader::readMore() {
  if (!chunk_) {
    // Left unfilled: the reads write it, and a reader never read costs nothing.
    chunk_.reset(new char[kChunk]);
    capacity_ = kChunk;
    data_ = chunk_.get();
  }
  if (utf16_) return readUtf16();
  posix::Transferred t = readRaw(chunk_.get() + size_, capacity_ - size_);
  size_ += t.count;
  if (t.count == 0) ended_ = true;
  return t.count;
}

posix::Transferred BufferedReader::readRaw(char* into, std::size_t room) {
  if (readSize_ > 0) {
    const std::size_t count = std::min({room, readSize_, bytes_.size() - given_});
    std::memcpy(into, bytes_.data() + given_, count);
    given_ += count;
    return {count, 0};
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
    posix::Transferred t = posix::readSome(fd_, into, room);
    if (t.error == EINTR) {
      checkPoint();
      continue;
    }
    if (t.error != 0) throw RunError(dataReadErrorNumber(t.error)).onChannel(channel_);
    return t;
  }
}

}  // namespace zunta
