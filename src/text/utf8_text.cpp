#include "text/utf8_text.h"

namespace zunta {

namespace {

// The range the second byte must lie in after a lead byte; the bytes after
// it are always 0x80-0xBF.
struct SecondByte {
  unsigned char low, high;
};

constexpr SecondByte secondByteAfter(unsigned char lead) {
  switch (lead) {
    case 0xE0:
      return {0xA0, 0xBF};  // no overlong three-byte forms
    case 0xED:
      return {0x80, 0x9F};  // no surrogates
    case 0xF0:
      return {0x90, 0xBF};  // no overlong four-byte forms
    case 0xF4:
      return {0x80, 0x8F};  // nothing above U+10FFFF
    default:
      return {0x80, 0xBF};
  }
}

// The bytes of the sequence at `pos` that are right, up to its length or the
// text's end.
std::size_t rightBytes(std::string_view text, std::size_t pos, std::size_t length) {
  auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t right = 1;
  for (; right < length && pos + right < text.size(); ++right) {
    auto b = static_cast<unsigned char>(text[pos + right]);
    SecondByte range = right == 1 ? secondByteAfter(lead) : SecondByte{0x80, 0xBF};
    if (b < range.low || b > range.high) break;
  }
  return right;
}

}  // namespace

std::size_t utf8PrefixLength(std::string_view text, std::size_t pos) {
  std::size_t length = utf8LengthOfLead(static_cast<unsigned char>(text[pos]));
  if (length <= 1) return length;
  std::size_t right = rightBytes(text, pos, length);
  return right == length || pos + right == text.size() ? length : 0;
}

bool isWellFormedUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = utf8SequenceLength(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace zunta
