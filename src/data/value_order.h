#pragma once

#include <cstdint>

#include "number/single.h"

namespace zunta {

/// The value's bits turned so that unsigned order is numeric order (+0 is the
/// only zero, so no two keys compare equal as numbers but differ here).
inline std::uint32_t valueOrderKey(Single value) {
  // A negative value has all its bits turned, any other its sign bit alone.
  const std::uint32_t bits = value.bits();
  const auto negative = static_cast<std::uint32_t>(static_cast<std::int32_t>(bits) >> 31);
  return bits ^ (negative | 0x80000000u);
}

}  // namespace zunta
