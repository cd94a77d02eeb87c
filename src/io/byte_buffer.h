#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace zunta {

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
    if (!bytes.empty()) std::memcpy(data_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  void append(std::size_t count, char c) {
    reserveMore(count);
    if (count != 0) std::memset(data_ + size_, c, count);
    size_ += count;
  }
  /// Room for `size` bytes in all without growing.
  void reserve(std::size_t size) {
    if (size > size_) reserveMore(size - size_);
  }
  /// Room for `most` more bytes at the end; commit() keeps those written.
  char* room(std::size_t most) {
    reserveMore(most);
    return data_ + size_;
  }
  /// Keeps the bytes written into room() up to `end`.
  void commit(const char* end) { size_ = static_cast<std::size_t>(end - data_); }
  void push(char c) {
    reserveMore(1);
    data_[size_++] = c;
  }

 private:
  void reserveMore(std::size_t more) {
    if (more <= capacity_ - size_) return;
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
