#pragma once

#include <string>
#include <string_view>

#include "io/byte_sink.h"

namespace zunta {

/// Keeps every byte in memory; stands in for a file or terminal in tests.
class StringSink final : public ByteSink {
 public:
  void put(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }

 private:
  std::string bytes_;
};

}  // namespace zunta
