#pragma once

// Sixteen bytes compared at once: SSE2 where the machine has it, a plain loop
// over the bytes in the portable build. Callers build a mask of the bytes
// they look for and take its bits; neither form is visible to them.

#include <cstdint>

#include "machine/vector.h"

namespace zunta::machine {

#if ZUNTA_VECTOR

/// Sixteen bytes as loaded from memory.
struct Lanes16 {
  __m128i v;
};

/// A mark for each of sixteen bytes.
struct LaneMask {
  __m128i v;
};

/// The sixteen bytes from `p` (no alignment needed).
[[gnu::always_inline]] inline Lanes16 load16(const char* p) {
  return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))};
}

/// The bytes equal to `c`.
[[gnu::always_inline]] inline LaneMask equalTo(Lanes16 lanes, char c) {
  return {_mm_cmpeq_epi8(lanes.v, _mm_set1_epi8(c))};
}

/// The bytes below `c` as signed bytes: below a blank, the controls and every
/// byte from 0x80 on.
[[gnu::always_inline]] inline LaneMask belowSigned(Lanes16 lanes, char c) {
  return {_mm_cmplt_epi8(lanes.v, _mm_set1_epi8(c))};
}

/// The bytes from `low` to `high`, as unsigned bytes.
[[gnu::always_inline]] inline LaneMask inRange(Lanes16 lanes, unsigned char low,
                                               unsigned char high) {
  const __m128i offsets = _mm_sub_epi8(lanes.v, _mm_set1_epi8(static_cast<char>(low)));
  const __m128i span = _mm_set1_epi8(static_cast<char>(high - low));
  return {_mm_cmpeq_epi8(_mm_min_epu8(offsets, span), offsets)};
}

/// The ASCII digits.
[[gnu::always_inline]] inline LaneMask digits(Lanes16 lanes) {
  const __m128i offsets = _mm_sub_epi8(lanes.v, _mm_set1_epi8('0'));
  return {_mm_cmpeq_epi8(_mm_min_epu8(offsets, _mm_set1_epi8(9)), offsets)};
}

[[gnu::always_inline]] inline LaneMask operator|(LaneMask a, LaneMask b) {
  return {_mm_or_si128(a.v, b.v)};
}

/// The marks of `a` that `b` lacks.
[[gnu::always_inline]] inline LaneMask without(LaneMask a, LaneMask b) {
  return {_mm_andnot_si128(b.v, a.v)};
}

/// A bit for each marked byte, the first byte lowest.
[[gnu::always_inline]] inline std::uint32_t bits(LaneMask mask) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(mask.v));
}

/// A bit for each byte from 0x80 on.
[[gnu::always_inline]] inline std::uint32_t highBits(Lanes16 lanes) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(lanes.v));
}

#else

struct Lanes16 {
  unsigned char b[16];
};

struct LaneMask {
  std::uint32_t bits;
};

template <typename Test>
inline LaneMask marked(Lanes16 lanes, Test test) {
  std::uint32_t out = 0;
  for (unsigned i = 0; i < 16; ++i)
    if (test(lanes.b[i])) out |= 1u << i;
  return {out};
}

inline Lanes16 load16(const char* p) {
  Lanes16 lanes;
  for (unsigned i = 0; i < 16; ++i) lanes.b[i] = static_cast<unsigned char>(p[i]);
  return lanes;
}

inline LaneMask equalTo(Lanes16 lanes, char c) {
  return marked(lanes, [c](unsigned char b) { return b == static_cast<unsigned char>(c); });
}

inline LaneMask belowSigned(Lanes16 lanes, char c) {
  return marked(lanes, [c](unsigned char b) {
    return static_cast<signed char>(b) < static_cast<signed char>(c);
  });
}

inline LaneMask inRange(Lanes16 lanes, unsigned char low, unsigned char high) {
  return marked(lanes, [low, high](unsigned char b) { return b >= low && b <= high; });
}

inline LaneMask digits(Lanes16 lanes) {
  return marked(lanes, [](unsigned char b) { return b >= '0' && b <= '9'; });
}

inline LaneMask operator|(LaneMask a, LaneMask b) {
  return {a.bits | b.bits};
}

inline LaneMask without(LaneMask a, LaneMask b) {
  return {a.bits & ~b.bits};
}

inline std::uint32_t bits(LaneMask mask) {
  return mask.bits;
}

inline std::uint32_t highBits(Lanes16 lanes) {
  return bits(marked(lanes, [](unsigned char b) { return b >= 0x80; }));
}

#endif

}  // namespace zunta::machine
