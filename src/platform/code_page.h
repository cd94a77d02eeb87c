#pragma once

namespace zunta::posix {

/// The code point of the CP932 two-byte character `lead`, `trail`, through
/// the C library's table; 0 when it has none.
char32_t cp932CodePoint(unsigned char lead, unsigned char trail);

}  // namespace zunta::posix
