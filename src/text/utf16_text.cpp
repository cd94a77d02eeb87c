#include "text/utf16_text.h"

#include <cstdint>
#include <cstring>

#include "machine/vector.h"
#include "text/utf8_text.h"

namespace zunta {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

char* Utf16Decoder::unit(char16_t code, char* p) {
  const bool high = code >= 0xD800 && code <= 0xDBFF;
  const bool low = code >= 0xDC00 && code <= 0xDFFF;
  if (high_ != 0) {
    if (low) {
      p = putUtf8(p, 0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) + (code - 0xDC00));
      high_ = 0;
      return p;
    }
    p = putUtf8(p, kReplacement);  // a high surrogate without its low one
    high_ = 0;
  }
  if (high) {
    high_ = code;
    return p;
  }
  return putUtf8(p, low ? kReplacement : code);
}

std::size_t Utf16Decoder::decode(std::string_view bytes, char* out) {
  char* p = out;
  std::size_t pos = 0;
  if (heldByte_ >= 0 && !bytes.empty()) {
    auto second = static_cast<unsigned char>(bytes[0]);
    auto first = static_cast<unsigned char>(heldByte_);
    p = unit(static_cast<char16_t>(bigEndian_ ? first << 8 | second : second << 8 | first), p);
    heldByte_ = -1;
    pos = 1;
  }
  // Four ASCII units at a time, the common text; any other unit alone.
  const std::uint64_t notAscii = bigEndian_ ? 0x80FF80FF80FF80FFull : 0xFF80FF80FF80FF80ull;
  const int shift = bigEndian_ ? 8 : 0;
  while (pos + 1 < bytes.size()) {
#if ZUNTA_VECTOR
    // Eight at a time where the machine can.
    if (high_ == 0 && pos + 16 <= bytes.size()) {
      __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + pos));
      if (bigEndian_) units = _mm_or_si128(_mm_slli_epi16(units, 8), _mm_srli_epi16(units, 8));
      const __m128i beyondAscii = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80)));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyondAscii, _mm_setzero_si128())) == 0xFFFF) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(units, units));
        p += 8;
        pos += 16;
        continue;
      }
    }
#endif
    if (high_ == 0 && pos + 8 <= bytes.size()) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + pos, 8);  // little-endian targets
      if ((word & notAscii) == 0) {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((word >> (16 * i + shift)) & 0x7F);
        p += 4;
        pos += 8;
        continue;
      }
    }
    auto a = static_cast<unsigned char>(bytes[pos]);
    auto b = static_cast<unsigned char>(bytes[pos + 1]);
    p = unit(static_cast<char16_t>(bigEndian_ ? a << 8 | b : b << 8 | a), p);
    pos += 2;
  }
  if (pos < bytes.size()) heldByte_ = static_cast<unsigned char>(bytes[pos]);
  return static_cast<std::size_t>(p - out);
}

void Utf16Decoder::decode(std::string_view bytes, std::string& out) {
  const std::size_t before = out.size();
  out.resize(before + mostOutput(bytes.size()));
  out.resize(before + decode(bytes, out.data() + before));
}

std::size_t Utf16Decoder::finish(char* out) {
  char* p = out;
  if (high_ != 0) p = putUtf8(p, kReplacement);
  if (heldByte_ >= 0) p = putUtf8(p, kReplacement);
  high_ = 0;
  heldByte_ = -1;
  return static_cast<std::size_t>(p - out);
}

void Utf16Decoder::finish(std::string& out) {
  char tail[8];
  out.append(tail, finish(tail));
}

}  // namespace zunta
