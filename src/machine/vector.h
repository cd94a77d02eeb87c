#pragma once

// The one switch for the machine-specific code. Each routine that reads
// sixteen bytes at a time with SSE2 stands beside its plain form under
// `#if ZUNTA_VECTOR`; the portable build (ZUNTA_PORTABLE, `make
// test-portable`) leaves every one of them out, so that the tests check the
// plain forms as well.

#include <bit>

#if defined(__SSE2__) && !defined(ZUNTA_PORTABLE)
#define ZUNTA_VECTOR 1
#include <emmintrin.h>
#else
#define ZUNTA_VECTOR 0
#endif

namespace zunta::machine {

// The word-at-a-time code, vector or plain, reads a word's first byte as its
// lowest: masks of a word's first bytes, the digits' places, the bits of a
// movemask.
static_assert(std::endian::native == std::endian::little,
              "the word-at-a-time code takes the first byte as the lowest");

}  // namespace zunta::machine
