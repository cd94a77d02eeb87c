#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/posix_io.h"
#include "text/utf16_text.h"

namespace zunta {

/// A byte source read in large pieces: a descriptor, or bytes held in memory.
/// Only what is asked for is ever read, so the unread rest of a large file
/// costs nothing.
class BufferedReader {
 public:
  static constexpr int kEnd = -1;

  /// Reads the descriptor; read failures raise RunError 75 (57 for EIO),
  /// about `channel` when it is one. `mayWait`: reads can wait for input (a
  /// pipe, a terminal); a regular file's never do.
  explicit BufferedReader(int fd, int channel = 0, bool mayWait = true);
  /// Reads the given bytes.
  explicit BufferedReader(std::string bytes);
  /// Reads the given bytes as a regular file that gives at most `readSize`
  /// of them a read: the buffer's ends fall where the reads end.
  BufferedReader(std::string bytes, std::size_t readSize);
  // It points into itself.
  BufferedReader(const BufferedReader&) = delete;
  BufferedReader& operator=(const BufferedReader&) = delete;

  /// The next byte without taking it, or kEnd.
  int peek() {
    if (at_ == size_ && !refill()) return kEnd;
    return static_cast<unsigned char>(data_[at_]);
  }
  /// Takes the byte that peek() showed.
  void take() { ++at_; }
  /// The channel its read failures concern (standard input read as the data file).
  void setChannel(int channel) { channel_ = channel; }
  /// The descriptor read, or -1 for bytes in memory.
  int fd() const { return fd_; }
  /// True once the end has been met.
  bool atEnd() const { return ended_ && at_ == size_; }
  /// True once a read has met the end (bytes may still be held).
  bool endSeen() const { return ended_; }
  /// True when bytes are held that have not been taken.
  bool hasBuffered() const { return at_ < size_; }
  /// The bytes held and not yet taken (after peek() has filled the buffer).
  std::string_view held() const { return std::string_view(data_ + at_, size_ - at_); }
  /// Takes `count` of the held bytes.
  void takeHeld(std::size_t count) { at_ += count; }
  /// The bytes from `at`, a place in the held bytes or in those taken since
  /// the buffer was last filled, to the end of what it holds.
  std::size_t readableAfter(const char* at) const {
    return static_cast<std::size_t>(data_ + size_ - at);
  }
  /// Reads until `count` bytes are held or the input ends (waiting on a pipe
  /// or a terminal) and returns the bytes held; nothing is taken. `count`
  /// must be far below the buffer's size.
  std::string_view holdAtLeast(std::size_t count);
  /// Up to `count` bytes ahead, never waiting: a file that never waits is
  /// read for them, from a pipe or a terminal only what is held is shown.
  /// The held bytes begin with a UTF-16 byte-order mark: from now on the
  /// bytes are UTF-16 (`bigEndian`, else little-endian), converted to UTF-8
  /// as they are read, the mark dropped.
  void decodeUtf16(bool bigEndian);
  std::string_view lookAhead(std::size_t count) { return mayWait_ ? held() : holdAtLeast(count); }

 private:
  bool refill();
  // Reads fill the buffer: a descriptor's, or bytes given a read at a time.
  bool reads() const { return fd_ >= 0 || readSize_ > 0; }
  // One read into the buffer after what it holds: its count, 0 at the end.
  std::size_t readMore();
  // The same for UTF-16 data: the UTF-8 bytes it adds.
  std::size_t readUtf16();
  // One read(2) of at most `room` bytes, its waits and failures as above.
  posix::Transferred readRaw(char* into, std::size_t room);

  int fd_ = -1;
  int channel_ = 0;
  bool mayWait_ = true;
  std::string bytes_;              // the bytes in memory
  std::size_t readSize_ = 0;       // bytes_ given a read at a time: at most this many
  std::size_t given_ = 0;          // of bytes_ so
  std::unique_ptr<char[]> chunk_;  // a descriptor's, taken at the first read
  std::size_t capacity_ = 0;       // of chunk_
  // UTF-16 data: its decoder, and its raw bytes as read.
  std::unique_ptr<Utf16Decoder> utf16_;
  std::unique_ptr<char[]> raw_;
  const char* data_ = nullptr;
  std::size_t at_ = 0;
  std::size_t size_ = 0;
  bool ended_ = false;
};

}  // namespace zunta
