#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bytes/byte_sink.h"

namespace zunta {

/// Keeps every byte in memory; stands in for a file or terminal in tests.
class StringSink final : public ByteSink {
 public:
  void put(std::string_view bytes) override {
    bytes_.append(bytes);
    pieces_.push_back(bytes.size());
  }
  const std::string& bytes() const { return bytes_; }
  /// The sizes of the pieces handed on, in order.
  const std::vector<std::size_t>& pieces() const { return pieces_; }
  void clear() {
    bytes_.clear();
    pieces_.clear();
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> pieces_;
};

}  // namespace zunta
