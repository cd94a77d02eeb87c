#pragma once

#include <cstddef>
#include <string_view>

namespace zunta {

/// The colour of the bars, and back: the only control sequences the program
/// writes of its own.
inline constexpr std::string_view kColorStart = "\x1B[36m";
inline constexpr std::string_view kColorEnd = "\x1B[0m";

/// Whether the bytes a terminal has taken leave it coloured. On a terminal
/// only the program's own controls begin with ESC (the screen form shows a
/// data byte ESC as a picture), so the last ESC tells: the colour is on
/// unless it began a whole kColorEnd. A control that a write cut short
/// counts as on; a kColorEnd after it starts afresh.
class TerminalColor {
 public:
  /// The bytes the terminal took next.
  void written(std::string_view bytes);
  bool leftOn() const { return size_ > 0 && std::string_view(last_, size_) != kColorEnd; }

 private:
  char last_[kColorEnd.size()] = {};  // the last control's first bytes
  std::size_t size_ = 0;
};

}  // namespace zunta
