#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zunta {

// CP932 as the C library's converter (iconv) has it, from tables made from
// that converter when the program is built: the program loads no converter.

/// The code point of the CP932 two-byte character `lead`, `trail`; 0 when
/// it has none.
char32_t cp932CodePoint(unsigned char lead, unsigned char trail);

/// Well-formed UTF-8 text in CP932; none when CP932 lacks one of its
/// characters.
std::optional<std::string> cp932FromUtf8(std::string_view utf8);

}  // namespace zunta
