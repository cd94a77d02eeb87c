#pragma once

#include <cstddef>
#include <cstdint>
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
    char* at = data_ + size_;
    size_ += count;
    if (count > 32) {
      std::memset(at, c, count);
      return;
    }
    // Short runs are the rule (blanks, bars) and a call costs more than they
    // do: stores from both ends that overlap, and never pass the run's end.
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
  /// Room for `size` bytes in all without growing.
  void reserve(std::size_t size) {
    if (size > size_) reserveMore(size - size_);
  }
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
