#pragma once

#include <string_view>

namespace zunta {

/// The value of numeric text, seen through the full-width folding: the decimal
/// form (sign, digits with one point, E or D exponent; blanks, TAB, LF and CR
/// ignored inside) or the radix forms &H, &O, &, &J and &K, with the type
/// suffixes # ! % &. Text that is not a number gives 0 or the value of its
/// numeric beginning. Raises RunError 2 (bad &J/&K), 6 (beyond double range)
/// and 13 (a % or & suffix that does not fit).
double numberFromText(std::string_view text);

}  // namespace zunta
