#pragma once

#include <string>
#include <string_view>

namespace zunta {

/// Where a channel's bytes go next.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void put(std::string_view bytes) = 0;
};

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
