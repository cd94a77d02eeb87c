#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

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
  /// Reads until `count` bytes are held or the input ends (waiting on a pipe
  /// or a terminal) and returns the bytes held; nothing is taken. `count`
  /// must be far below the buffer's size.
  std::string_view holdAtLeast(std::size_t count);
  /// Up to `count` bytes ahead, never waiting: a file that never waits is
  /// read for them, from a pipe or a terminal only what is held is shown.
  std::string_view lookAhead(std::size_t count) { return mayWait_ ? held() : holdAtLeast(count); }

 private:
  bool refill();
  // One read into the buffer after what it holds: its count, 0 at the end.
  std::size_t readMore();

  int fd_ = -1;
  int channel_ = 0;
  bool mayWait_ = true;
  std::string bytes_;              // the bytes in memory
  std::unique_ptr<char[]> chunk_;  // a descriptor's, taken at the first read
  const char* data_ = nullptr;
  std::size_t at_ = 0;
  std::size_t size_ = 0;
  bool ended_ = false;
};

}  // namespace zunta
