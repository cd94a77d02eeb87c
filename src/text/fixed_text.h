#pragma once

#include <string_view>

#include "text/text_mode.h"

namespace zunta {

/// A fixed text of the program (given in Shift-JIS) as a mode writes it: as
/// it is, or its UTF-8 form with the same columns, made once per text. The
/// view lasts as long as the program.
std::string_view fixedText(TextMode mode, std::string_view shiftJis);

}  // namespace zunta
