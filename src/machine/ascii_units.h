#pragma once

// UTF-16 code units that are all ASCII, narrowed to bytes several at a time:
// eight with SSE2, four a word at a time.

#include <cstdint>
#include <cstring>

#include "machine/vector.h"

namespace zunta::machine {

/// Narrows the four units of the eight bytes from `in` (big-endian units
/// when `bigEndian`) to four bytes at `out` when all four are ASCII; false,
/// with nothing written, when one is not.
inline bool narrowFourAsciiUnits(const char* in, bool bigEndian, char* out) {
  std::uint64_t word;
  std::memcpy(&word, in, sizeof word);
  const std::uint64_t notAscii = bigEndian ? 0x80FF80FF80FF80FFull : 0xFF80FF80FF80FF80ull;
  if ((word & notAscii) != 0) return false;
  const int shift = bigEndian ? 8 : 0;
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((word >> (16 * i + shift)) & 0x7F);
  return true;
}

/// The same for the eight units of the sixteen bytes from `in`.
inline bool narrowEightAsciiUnits(const char* in, bool bigEndian, char* out) {
#if ZUNTA_VECTOR
  __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  if (bigEndian) units = _mm_or_si128(_mm_slli_epi16(units, 8), _mm_srli_epi16(units, 8));
  const __m128i beyondAscii = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyondAscii, _mm_setzero_si128())) != 0xFFFF) return false;
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
  return true;
#else
  char narrowed[8];
  if (!narrowFourAsciiUnits(in, bigEndian, narrowed) ||
      !narrowFourAsciiUnits(in + 8, bigEndian, narrowed + 4))
    return false;
  std::memcpy(out, narrowed, sizeof narrowed);
  return true;
#endif
}

}  // namespace zunta::machine
