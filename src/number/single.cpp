#include "number/single.h"

#include <bit>
#include <cfloat>
#include <cmath>

#include "errors/run_error.h"

namespace zunta {

namespace detail {

// Rounds to 24 bits as if the exponent had no lower bound, so a result just
// below 2^-126 can still round up to it; what stays below it becomes +0.
Single toSingleOutsideNormalRange(double d) {
  if (!std::isfinite(d)) throw RunError(err::kOverflow);
  double magnitude = d < 0 ? -d : d;
  if (magnitude >= 0x1p-126) {
    float f = static_cast<float>(d);
    if (std::isinf(f)) throw RunError(err::kOverflow);
    return Single(f, Single::Raw{});
  }
  // Just below 2^-126 the 24-bit units are 2^-150: what lies within half a
  // unit of it rounds up to it, the tie too (2^-126 is the even neighbour).
  if (magnitude >= 0x1p-126 - 0x1p-151) return Single(d < 0 ? -FLT_MIN : FLT_MIN, Single::Raw{});
  return Single();
}

}  // namespace detail

Single Single::fromBits(std::uint32_t bits) {
  float f = std::bit_cast<float>(bits);
  if (!std::isfinite(f)) throw RunError(err::kOverflow);
  return toSingle(f);
}

}  // namespace zunta
