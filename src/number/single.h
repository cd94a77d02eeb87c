#pragma once

#include <bit>
#include <cstdint>

#include "errors/run_error.h"

namespace zunta {

class Single;
namespace detail {
Single toSingleOutsideNormalRange(double d);
}

/// A single-precision number as the program computes with it: only +0 and
/// normal values exist. Every operation rounds its exact result to 24 bits
/// (to nearest, ties to even), gives +0 below 2^-126 and raises RunError 6 at
/// 2^128 or beyond; division by zero raises RunError 11.
class Single {
 public:
  constexpr Single() = default;
  /// An integer; exact for magnitudes up to 2^24.
  constexpr explicit Single(int n) : value_(static_cast<float>(n)) {}

  /// The single of a bit pattern; subnormals, infinities and NaNs are not values
  /// of this type and come out as +0 (subnormals) or raise RunError 6.
  static Single fromBits(std::uint32_t bits);

  float value() const { return value_; }
  double toDouble() const { return value_; }
  std::uint32_t bits() const { return std::bit_cast<std::uint32_t>(value_); }
  bool isZero() const { return value_ == 0.0f; }
  bool isNegative() const { return value_ < 0.0f; }

  friend Single operator+(Single a, Single b);
  friend Single operator-(Single a, Single b);
  friend Single operator*(Single a, Single b);
  friend Single operator/(Single a, Single b);
  Single operator-() const { return value_ == 0.0f ? Single() : Single(-value_, Raw{}); }

  friend bool operator==(Single a, Single b) { return a.value_ == b.value_; }
  friend bool operator!=(Single a, Single b) { return a.value_ != b.value_; }
  friend bool operator<(Single a, Single b) { return a.value_ < b.value_; }
  friend bool operator<=(Single a, Single b) { return a.value_ <= b.value_; }
  friend bool operator>(Single a, Single b) { return a.value_ > b.value_; }
  friend bool operator>=(Single a, Single b) { return a.value_ >= b.value_; }

 private:
  friend Single toSingle(double d);
  friend Single toSingleWithinRange(double d);
  friend Single detail::toSingleOutsideNormalRange(double d);
  struct Raw {};
  constexpr Single(float v, Raw) : value_(v) {}
  float value_ = 0.0f;
};

/// The double rounded to a single: RunError 6 at 2^128 or beyond, +0 below 2^-126.
inline Single toSingle(double d);

/// toSingle for a double known to be +0 or to round to a normal single (a
/// short plain decimal, from 10^-7 to below 10^8): the one rounding alone.
inline Single toSingleWithinRange(double d);

namespace detail {
/// toSingle for the values outside the normal range of singles.
Single toSingleOutsideNormalRange(double d);
}  // namespace detail

inline Single toSingle(double d) {
  double magnitude = d < 0 ? -d : d;
  // A double in the normal range converts as the rule says; the rest (tiny,
  // huge, infinite or not a number) takes the long way.
  if (magnitude >= 0x1p-126 && magnitude < 0x1.fffffefffffffp127)
    return Single(static_cast<float>(d), Single::Raw{});
  return detail::toSingleOutsideNormalRange(d);
}

inline Single toSingleWithinRange(double d) {
  return Single(static_cast<float>(d), Single::Raw{});
}

inline Single operator+(Single a, Single b) {
  if (a.isZero()) return b;
  if (b.isZero()) return a;
  // Operands whose powers of two lie more than 24 apart leave the larger one as it is.
  int ea = static_cast<int>((a.bits() >> 23) & 0xFF);
  int eb = static_cast<int>((b.bits() >> 23) & 0xFF);
  if (ea - eb > 24) return a;
  if (eb - ea > 24) return b;
  // Otherwise the double sum is exact, so one rounding gives the single result.
  double sum = static_cast<double>(a.value_) + static_cast<double>(b.value_);
  if (sum == 0.0) return Single();
  return toSingle(sum);
}

inline Single operator-(Single a, Single b) {
  return a + (-b);
}

namespace detail {
// True for a float result in the normal range, away from both of its ends,
// where the hardware's one rounding is the rule's.
inline bool wellInsideNormalRange(float result) {
  // The magnitude's bits: above those of 2^-126 and below those of the
  // largest single, in one unsigned comparison.
  const std::uint32_t magnitude = std::bit_cast<std::uint32_t>(result) & 0x7FFFFFFFu;
  return magnitude - 0x00800001u < 0x7F7FFFFFu - 0x00800001u;
}
}  // namespace detail

inline Single operator/(Single a, Single b) {
  if (b.isZero()) throw RunError(err::kDivisionByZero);
  float quick = a.value_ / b.value_;
  if (detail::wellInsideNormalRange(quick)) return Single(quick, Single::Raw{});
  if (a.isZero()) return Single();
  // A double quotient has more than twice the bits, so rounding it again is exact.
  return toSingle(static_cast<double>(a.value_) / static_cast<double>(b.value_));
}

inline Single operator*(Single a, Single b) {
  float quick = a.value_ * b.value_;
  if (detail::wellInsideNormalRange(quick)) return Single(quick, Single::Raw{});
  if (a.isZero() || b.isZero()) return Single();
  return toSingle(static_cast<double>(a.value_) * static_cast<double>(b.value_));
}

/// The nearest integer, ties to even; RunError 6 outside -32768..32767.
inline int roundToInteger(Single x) {
  float v = x.value();
  if (!(v > -32768.5f && v < 32767.5f)) {
    if (v == -32768.5f) return -32768;  // ties to even: -32768
    throw RunError(err::kOverflow);
  }
  // Adding and taking away 1.5 * 2^23 rounds to a whole number, ties to even.
  return static_cast<int>((v + 0x1.8p23f) - 0x1.8p23f);
}

/// The greatest whole number not above x; never raises.
inline Single floorValue(Single x) {
  float v = x.value();
  if (!(v > -0x1p23f && v < 0x1p23f)) return x;  // already whole
  float whole = static_cast<float>(static_cast<std::int32_t>(v));
  if (whole > v) whole -= 1.0f;
  return toSingle(whole == 0.0f ? 0.0 : static_cast<double>(whole));
}

}  // namespace zunta
