/*
 * Checks and writes UTF-8 on top of the header's readers. The two whole-text checks step from
 * sequence to sequence and stop at the first bad one; an empty text passes both.
 */
#include "text/utf8_text.h"

namespace zunta {

std::size_t utf8PrefixLength(std::string_view text, std::size_t pos) {
  std::size_t length = utf8LengthOfLead(static_cast<unsigned char>(text[pos]));
  if (length <= 1) return length;
  std::size_t right = utf8RightBytes(text, pos, length);
  // E3 81 at the text's end gives 3, since a third byte may still come; E3 81 41 gives 0, as the
  // 41 breaks it.
  return right == length || pos + right == text.size() ? length : 0;
}

bool isWellFormedUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = utf8SequenceLength(text, pos);
    // Length 0 must leave the loop, since pos would never advance.
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

bool isPrintableUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char c = readUtf8(text, pos);
    if (c.length == 0 || c.code < 0x20 || c.code == 0x7F || isUnsafeOnATerminal(c.code))
      return false;
    pos += c.length;
  }
  return true;
}

// Does not check the code: surrogates and values above U+10FFFF are the caller's to keep out.
// 0x20AC takes the three-byte branch and becomes E2 82 AC.
char* putUtf8(char* p, char32_t code) {
  if (code < 0x80) {
    *p++ = static_cast<char>(code);
  } else if (code < 0x800) {
    *p++ = static_cast<char>(0xC0 | code >> 6);
    *p++ = static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *p++ = static_cast<char>(0xE0 | code >> 12);
    *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | code >> 18);
    *p++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (code & 0x3F));
  }
  return p;
}

void appendUtf8(std::string& out, char32_t code) {
  char bytes[4];
  out.append(bytes, static_cast<std::size_t>(putUtf8(bytes, code) - bytes));
}

}  // namespace zunta
