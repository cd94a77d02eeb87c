#pragma once

#include <cstdint>

namespace zunta {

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
  std::uint32_t bits() const;
  bool isZero() const { return value_ == 0.0f; }
  bool isNegative() const { return value_ < 0.0f; }

  friend Single operator+(Single a, Single b);
  friend Single operator-(Single a, Single b);
  friend Single operator*(Single a, Single b);
  friend Single operator/(Single a, Single b);
  Single operator-() const;

  friend bool operator==(Single a, Single b) { return a.value_ == b.value_; }
  friend bool operator!=(Single a, Single b) { return a.value_ != b.value_; }
  friend bool operator<(Single a, Single b) { return a.value_ < b.value_; }
  friend bool operator<=(Single a, Single b) { return a.value_ <= b.value_; }
  friend bool operator>(Single a, Single b) { return a.value_ > b.value_; }
  friend bool operator>=(Single a, Single b) { return a.value_ >= b.value_; }

 private:
  friend Single toSingle(double d);
  struct Raw {};
  constexpr Single(float v, Raw) : value_(v) {}
  float value_ = 0.0f;
};

/// The double rounded to a single: RunError 6 at 2^128 or beyond, +0 below 2^-126.
Single toSingle(double d);

/// The nearest integer, ties to even; RunError 6 outside -32768..32767.
int roundToInteger(Single x);

/// The greatest whole number not above x; never raises.
Single floorValue(Single x);

}  // namespace zunta
