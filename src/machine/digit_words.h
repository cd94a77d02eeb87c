#pragma once

// Reading ASCII digits a word or sixteen bytes at a time. Each vector routine
// stands beside its plain form; both give the same bits.

#include <cstdint>
#include <cstring>

#include "machine/byte_lanes.h"

namespace zunta::machine {

/// The eight bytes from `p` as one word, the first byte lowest.
[[gnu::always_inline]] inline std::uint64_t wordAt(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

/// 0x80 in each byte of `word` that is no ASCII digit, 0 in the others.
inline std::uint64_t nonDigitBytes(std::uint64_t word) {
  // Per byte, without carries between bytes: a high nibble other than 3, or
  // a low nibble above 9, marks a byte that is no digit.
  const std::uint64_t highNibbles = (word & 0xF0F0F0F0F0F0F0F0u) ^ 0x3030303030303030u;
  const std::uint64_t lowAboveNine =
      ((word & 0x0F0F0F0F0F0F0F0Fu) + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u;
  const std::uint64_t marks = highNibbles | lowAboveNine;
  // Any bit of a byte set: its top bit set.
  return (((marks & 0x7F7F7F7F7F7F7F7Fu) + 0x7F7F7F7F7F7F7F7Fu) | marks) & 0x8080808080808080u;
}

/// The bits set in `word`: the machine's instruction where the build may use
/// it, else a word at a time (no call into the compiler's runtime).
inline unsigned bitCount(std::uint64_t word) {
#if defined(__POPCNT__)
  return static_cast<unsigned>(__builtin_popcountll(word));
#else
  word -= (word >> 1) & 0x5555555555555555u;
  word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
  word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<unsigned>((word * 0x0101010101010101u) >> 56);
#endif
}

/// The top bits of a word's bytes gathered into eight bits, the first byte lowest.
inline std::uint32_t gatherTopBits(std::uint64_t tops) {
  // Each top bit moves to its own place in the highest byte; no two meet.
  return static_cast<std::uint32_t>(((tops >> 7) * 0x0102040810204080u) >> 56);
}

/// A bit for each of the sixteen bytes from `p` that is no ASCII digit, the
/// first byte lowest; the bits above the sixteen are set.
[[gnu::always_inline]] inline std::uint32_t nonDigitBits16(const char* p) {
#if ZUNTA_VECTOR
  return ~bits(digits(load16(p)));
#else
  return gatherTopBits(nonDigitBytes(wordAt(p))) |
         gatherTopBits(nonDigitBytes(wordAt(p + 8))) << 8 | 0xFFFF0000u;
#endif
}

}  // namespace zunta::machine
