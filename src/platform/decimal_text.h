#pragma once

#include <string>

namespace zunta::posix {

/// The double nearest to the decimal text `digits` "e" `scale` (digits only,
/// no sign), read with the C library's correctly rounding strtod in the "C"
/// locale, whatever the process's locale says; infinity beyond the range.
double correctlyRoundedDecimal(const std::string& text);

}  // namespace zunta::posix
