#pragma once

#include <cstddef>
#include <string_view>

#include "text/text_mode.h"

namespace zunta {

/// The value of numeric text, seen through the full-width folding: the decimal
/// form (sign, digits with one point, E or D exponent; blanks, TAB, LF and CR
/// ignored inside) or the radix forms &H, &O, &, &J and &K, with the type
/// suffixes # ! % &. Text that is not a number gives 0 or the value of its
/// numeric beginning. Raises RunError 2 (bad &J/&K), 6 (beyond double range)
/// and 13 (a % or & suffix that does not fit).
double numberFromText(std::string_view text, TextMode mode = TextMode::kShiftJis);

/// The quick way for the common number, a plain decimal such as "-12.5" at
/// the start of `text`: sets `length` to the bytes of the sign, digits and
/// point there, and `value` to what numberFromText gives for those bytes
/// alone. False when that run is too long for the quick way.
bool plainDecimalPrefix(std::string_view text, std::size_t& length, double& value);

}  // namespace zunta
