#include "textio/single.h"

#include <bit>
#include <cfloat>
#include <cmath>

#include "textio/run_error.h"

namespace zunta {

namespace detail {

// Rounds to 24 bits as if the exponent had no lower bound, so a result just
// below 2^-126 can still round up to it; what stays below it becomes +0.
Single toSingleOutsideNormalRange(double d) {
  if (!std::isfinite(d)) throw RunError(err::kOverflow);
  double magnitude = std::fabs(d);
  if (magnitude >= 0x1p-126) {
    float f = static_cast<float>(d);
    if (std::isinf(f)) throw RunError(err::kOverflow);
    return Single(f, Single::Raw{});
  }
  if (magnitude == 0.0) return Single();
  int exponent = 0;
  double mantissa = std::frexp(magnitude, &exponent);
  double rounded = std::ldexp(std::nearbyint(std::ldexp(mantissa, 24)), exponent - 24);
  if (rounded < 0x1p-126) return Single();
  return Single(std::copysign(FLT_MIN, static_cast<float>(d)), Single::Raw{});
}

}  // namespace detail

Single Single::fromBits(std::uint32_t bits) {
  float f = std::bit_cast<float>(bits);
  if (!std::isfinite(f)) throw RunError(err::kOverflow);
  return toSingle(f);
}

}  // namespace zunta
