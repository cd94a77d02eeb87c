#pragma once

#include <string_view>

namespace zunta {

/// Where a channel's bytes go next.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void put(std::string_view bytes) = 0;
};

}  // namespace zunta
