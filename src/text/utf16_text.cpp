/*
 * Turns UTF-16 bytes into UTF-8 across calls that may cut the text anywhere. decode() joins bytes
 * into units and unit() joins surrogates, each leaving an unfinished half in a member for the next
 * call. finish() must follow the last piece, or a waiting half is lost.
 */
#include "text/utf16_text.h"

#include <cstdint>
#include <cstring>

#include "machine/ascii_units.h"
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
      // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      p = putUtf8(p, 0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) + (code - 0xDC00));
      high_ = 0;
      return p;
    }
    p = putUtf8(p, kReplacement);  // a high surrogate without its low one
    high_ = 0;
  }
  // Reached also after a broken pair, so the unit that broke it still counts: a second high
  // surrogate now waits itself.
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
  // Eight or four ASCII units at a time, the common text; any other unit
  // alone. The order is kept in a local: the output bytes might alias it.
  const bool bigEndian = bigEndian_;
  while (pos + 1 < bytes.size()) {
    // With a high surrogate waiting, the quick paths would write ASCII ahead of its U+FFFD, so
    // unit() must take the next unit.
    if (high_ == 0 && pos + 16 <= bytes.size() &&
        machine::narrowEightAsciiUnits(bytes.data() + pos, bigEndian, p)) {
      p += 8;
      pos += 16;
      continue;
    }
    if (high_ == 0 && pos + 8 <= bytes.size() &&
        machine::narrowFourAsciiUnits(bytes.data() + pos, bigEndian, p)) {
      p += 4;
      pos += 8;
      continue;
    }
    auto a = static_cast<unsigned char>(bytes[pos]);
    auto b = static_cast<unsigned char>(bytes[pos + 1]);
    p = unit(static_cast<char16_t>(bigEndian ? a << 8 | b : b << 8 | a), p);
    pos += 2;
  }
  if (pos < bytes.size()) heldByte_ = static_cast<unsigned char>(bytes[pos]);
  return static_cast<std::size_t>(p - out);
}

void Utf16Decoder::decode(std::string_view bytes, std::string& out) {
  const std::size_t before = out.size();
  // Grown to the worst case first, as the pointer form checks no room, then cut to what was
  // written.
  out.resize(before + mostOutput(bytes.size()));
  out.resize(before + decode(bytes, out.data() + before));
}

std::size_t Utf16Decoder::finish(char* out) {
  char* p = out;
  // The surrogate came before the odd byte, so its U+FFFD goes first; both are cleared for a new
  // text.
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
