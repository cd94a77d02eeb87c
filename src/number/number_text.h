#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "number/single.h"

namespace zunta {

/// The text of a single as every chart shows it: a blank or "-", then at most
/// seven significant digits in fixed form (" 12.5", " .001") or exponent form
/// (" 1.234568E+07"). The exact value is rounded half up to 16 digits, then
/// half up to 7.
std::string numberText(Single x);

/// Room for a number text, in bytes (the text itself has at most 13).
inline constexpr std::size_t kMaxNumberText = 32;

/// The length of numberText(x), worked out without the text.
std::size_t numberTextLength(Single x);

/// numberText into `out`, which holds kMaxNumberText bytes; returns the length.
std::size_t formatNumberText(Single x, char* out);

/// A single's seven significant digits and the place of its point, worked
/// out once: what both the text's length and the text itself are made from.
struct NumberDigits {
  /// Not worked out (yet): the text works them out itself.
  static constexpr std::uint32_t kUnknown = 0;
  /// Zero, which has no seven digits (any other value's are 1000000 or more).
  static constexpr std::uint32_t kZero = 1;
  std::uint32_t packed = kUnknown;  // the digits, the point above them
};
NumberDigits numberDigits(Single x);
/// numberTextLength and formatNumberText from the digits of `x` (known).
std::size_t numberTextLength(NumberDigits digits);
/// With digits kUnknown, formatNumberText(x, out).
std::size_t formatNumberText(Single x, NumberDigits digits, char* out);

/// A blank or "-", then the decimal digits of n.
std::string integerText(std::int64_t n);

}  // namespace zunta
