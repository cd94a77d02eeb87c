#include "textio/single.h"

#include <bit>
#include <cfloat>
#include <cmath>

#include "textio/run_error.h"

namespace zunta {

namespace {

constexpr double kSmallestNormal = 0x1p-126;

// Rounds to 24 bits as if the exponent had no lower bound, so a result just
// below 2^-126 can still round up to it; what stays below it becomes +0.
float roundToSingleValue(double d) {
  if (!std::isfinite(d)) throw RunError(err::kOverflow);
  double magnitude = std::fabs(d);
  if (magnitude >= kSmallestNormal) {
    float f = static_cast<float>(d);
    if (std::isinf(f)) throw RunError(err::kOverflow);
    return f;
  }
  if (magnitude == 0.0) return 0.0f;
  int exponent = 0;
  double mantissa = std::frexp(magnitude, &exponent);
  double rounded = std::ldexp(std::nearbyint(std::ldexp(mantissa, 24)), exponent - 24);
  if (rounded < kSmallestNormal) return 0.0f;
  return std::copysign(FLT_MIN, static_cast<float>(d));
}

}  // namespace

Single toSingle(double d) { return Single(roundToSingleValue(d), Single::Raw{}); }

Single Single::fromBits(std::uint32_t bits) {
  float f = std::bit_cast<float>(bits);
  if (!std::isfinite(f)) throw RunError(err::kOverflow);
  return toSingle(f);
}

std::uint32_t Single::bits() const { return std::bit_cast<std::uint32_t>(value_); }

Single Single::operator-() const {
  if (value_ == 0.0f) return Single();
  return Single(-value_, Raw{});
}

Single operator+(Single a, Single b) {
  if (a.isZero()) return b;
  if (b.isZero()) return a;
  // Operands whose powers of two lie more than 24 apart leave the larger one as it is.
  int ea = std::ilogb(a.value_);
  int eb = std::ilogb(b.value_);
  if (ea - eb > 24) return a;
  if (eb - ea > 24) return b;
  // Otherwise the double sum is exact, so one rounding gives the single result.
  double sum = static_cast<double>(a.value_) + static_cast<double>(b.value_);
  if (sum == 0.0) return Single();
  return toSingle(sum);
}

Single operator-(Single a, Single b) { return a + (-b); }

Single operator*(Single a, Single b) {
  if (a.isZero() || b.isZero()) return Single();
  return toSingle(static_cast<double>(a.value_) * static_cast<double>(b.value_));
}

Single operator/(Single a, Single b) {
  if (b.isZero()) throw RunError(err::kDivisionByZero);
  if (a.isZero()) return Single();
  // A double quotient has more than twice the bits, so rounding it again is exact.
  return toSingle(static_cast<double>(a.value_) / static_cast<double>(b.value_));
}

int roundToInteger(Single x) {
  double r = std::nearbyint(x.toDouble());
  if (r < -32768.0 || r > 32767.0) throw RunError(err::kOverflow);
  return static_cast<int>(r);
}

Single floorValue(Single x) {
  if (std::fabs(x.value()) >= 0x1p23f) return x;
  double f = std::floor(x.toDouble());
  return f == 0.0 ? Single() : toSingle(f);
}

}  // namespace zunta
