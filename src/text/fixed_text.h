#pragma once

#include <string_view>

#include "text/text_mode.h"

namespace zunta {

/// A fixed text of the program (title, usage screen, messages, prompts) in
/// both modes: its Shift-JIS bytes, and their CP932 conversion to UTF-8 with
/// the same columns (each of its two-byte characters is wide). Both are
/// constants, so writing one never needs memory or a conversion table.
struct FixedText {
  std::string_view shiftJis;
  std::string_view utf8;

  /// The text as `mode` writes it.
  constexpr std::string_view in(TextMode mode) const {
    return mode == TextMode::kShiftJis ? shiftJis : utf8;
  }
};

}  // namespace zunta
