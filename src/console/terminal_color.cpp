#include "console/terminal_color.h"

#include <algorithm>

namespace zunta {

void TerminalColor::written(std::string_view bytes) {
  const std::size_t at = bytes.rfind('\x1B');
  if (at != std::string_view::npos) {
    size_ = 0;
    bytes.remove_prefix(at);
  } else if (size_ == 0 || size_ == sizeof last_) {
    return;  // no control, or a whole one: these bytes are text
  }
  const std::size_t take = std::min(sizeof last_ - size_, bytes.size());
  std::copy_n(bytes.begin(), take, last_ + size_);
  size_ += take;
}

}  // namespace zunta
