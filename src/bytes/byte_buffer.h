#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace zunta {

/// memcpy that makes no call for up to 32 bytes (a label, a gap, a number):
/// loads and stores from both ends that overlap, never past either run.
inline void copyBytes(char* to, const char* from, std::size_t count) {
  if (count > 32) {
    std::memcpy(to, from, count);
  } else if (count >= 16) {
    struct Sixteen {
      std::uint64_t low, high;
    };
    Sixteen first, last;
    std::memcpy(&first, from, 16);
    std::memcpy(&last, from + count - 16, 16);
    std::memcpy(to, &first, 16);
    std::memcpy(to + count - 16, &last, 16);
  } else if (count >= 8) {
    std::uint64_t first, last;
    std::memcpy(&first, from, 8);
    std::memcpy(&last, from + count - 8, 8);
    std::memcpy(to, &first, 8);
    std::memcpy(to + count - 8, &last, 8);
  } else if (count >= 4) {
    std::uint32_t first, last;
    std::memcpy(&first, from, 4);
    std::memcpy(&last, from + count - 4, 4);
    std::memcpy(to, &first, 4);
    std::memcpy(to + count - 4, &last, 4);
  } else if (count > 0) {
    char first = from[0], middle = from[count / 2], last = from[count - 1];
    to[0] = first;
    to[count / 2] = middle;
    to[count - 1] = last;
  }
}

/// memset that makes no call for up to 32 bytes (a run of blanks, a bar).
inline void fillBytes(char* at, char c, std::size_t count) {
  if (count > 32) {
    std::memset(at, c, count);
    return;
  }
  // Stores from both ends that overlap, and never pass the run's end.
  const std::uint64_t eight = 0x0101010101010101ull * static_cast<unsigned char>(c);
  if (count >= 16) {
    std::memcpy(at, &eight, 8);
    std::memcpy(at + 8, &eight, 8);
    std::memcpy(at + count - 16, &eight, 8);
    std::memcpy(at + count - 8, &eight, 8);
  } else if (count >= 8) {
    std::memcpy(at, &eight, 8);
    std::memcpy(at + count - 8, &eight, 8);
  } else if (count >= 4) {
    auto four = static_cast<std::uint32_t>(eight);
    std::memcpy(at, &four, 4);
    std::memcpy(at + count - 4, &four, 4);
  } else if (count > 0) {
    at[0] = c;
    at[count / 2] = c;
    at[count - 1] = c;
  }
}

/// A growable run of bytes with cheap appends of a few bytes at a time, for
/// the hot path of the print items.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;
  ~ByteBuffer() { std::free(data_); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return std::string_view(data_, size_); }
  void clear() { size_ = 0; }
  /// Drops the first `count` bytes.
  void dropFront(std::size_t count) {
    std::memmove(data_, data_ + count, size_ - count);
    size_ -= count;
  }

  void append(std::string_view bytes) {
    reserveMore(bytes.size());
    copyBytes(data_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  void append(std::size_t count, char c) {
    reserveMore(count);
    fillBytes(data_ + size_, c, count);
    size_ += count;
  }
  /// Room for `size` bytes in all without growing.
  void reserve(std::size_t size) {
    if (size > size_) reserveMore(size - size_);
  }
  /// Room for `count` more bytes after the held ones, written in place and
  /// then kept (the first of them) with keep.
  char* room(std::size_t count) {
    reserveMore(count);
    return data_ + size_;
  }
  /// Keeps `count` bytes written into the room.
  void keep(std::size_t count) { size_ += count; }

  void push(char c) {
    reserveMore(1);
    data_[size_++] = c;
  }

 private:
  void reserveMore(std::size_t more) {
    if (more > capacity_ - size_) [[unlikely]]
      grow(more);
  }
  [[gnu::noinline]] void grow(std::size_t more) {
    std::size_t wanted = capacity_ * 2 > size_ + more ? capacity_ * 2 : size_ + more + 64;
    void* grown = std::realloc(data_, wanted);
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = wanted;
  }

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace zunta
