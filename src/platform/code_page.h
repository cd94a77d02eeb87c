#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zunta::posix {

/// The code point of the CP932 two-byte character `lead`, `trail`, through
/// the C library's table; 0 when it has none.
char32_t cp932CodePoint(unsigned char lead, unsigned char trail);

/// UTF-8 text as the C library's converter writes it in CP932; none when
/// CP932 lacks one of its characters.
std::optional<std::string> cp932FromUtf8(std::string_view utf8);

}  // namespace zunta::posix
