#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "number/single.h"

namespace zunta {

// Numbers as Linux text writes them: no blank for the sign, a 0 before a
// leading point, "-" below 0, no trailing zeros or point, and an exponent
// form ("1.587e+10", "2.4e-07": mantissa, "e", sign, at least two digits)
// for a magnitude below 0.001 or from 1e9 on. The form follows the digits
// that are written, after their rounding: a value that rounds to 0.001 is
// "0.001", one that rounds to 1e9 is "1e+09". Zero is "0".

/// Room for a text of either form below, in bytes (each has at most 15:
/// "-1.23456789e+38").
inline constexpr std::size_t kMaxNumberForm = 16;

/// The shortest decimal that the load's reading (numberFromText, then
/// toSingle) reads back as x itself, in the forms above: the fewest
/// significant digits (at most nine), and of two such decimals of that many
/// digits the one nearer to x (on a tie, the even one). Into `out`, which
/// holds kMaxNumberForm bytes; returns the length.
std::size_t formatShortestNumber(Single x, char* out);
std::string shortestNumberText(Single x);

/// x with four significant digits, rounded half to even on its exact value,
/// in the forms above: 0.031746 is "0.03175", 9999.5 is "10000", 2.4e-7 is
/// "2.4e-07". Into `out` (kMaxNumberForm bytes); returns the length.
std::size_t formatFourDigits(Single x, char* out);
std::string fourDigitText(Single x);

namespace detail {

/// The first ten significant digits of a non-zero single's magnitude, cut
/// off (1000000000 to 9999999999), the place of its point (the value is
/// 0.d1d2... times 10^point), and whether any digit after the tenth is not 0.
struct LeadingDigits {
  std::uint64_t digits;
  int point;
  bool beyond;
};
LeadingDigits leadingDigits(Single x);

/// Four significant digits of a non-zero single's magnitude, rounded half
/// to even (1000 to 9999), and the place of their point (0.dddd * 10^point).
struct FourDigits {
  std::uint64_t digits;
  int point;
};
FourDigits fourDigits(Single x);

/// The value 0.d1d2...dk * 10^point, where d1 to dk are the decimal digits
/// of `digits` (not 0, at most nine; trailing zeros are dropped), written in
/// the forms above, with "-" first when `negative`; returns the length.
std::size_t writeForm(bool negative, std::uint64_t digits, int point, char* out);

}  // namespace detail

}  // namespace zunta
