#include "text/utf16_text.h"

#include "text/utf8_text.h"

namespace zunta {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

void Utf16Decoder::unit(char16_t code, std::string& out) {
  const bool high = code >= 0xD800 && code <= 0xDBFF;
  const bool low = code >= 0xDC00 && code <= 0xDFFF;
  if (high_ != 0) {
    if (low) {
      appendUtf8(out, 0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) + (code - 0xDC00));
      high_ = 0;
      return;
    }
    appendUtf8(out, kReplacement);  // a high surrogate without its low one
    high_ = 0;
  }
  if (high) {
    high_ = code;
  } else if (low) {
    appendUtf8(out, kReplacement);
  } else {
    appendUtf8(out, code);
  }
}

void Utf16Decoder::decode(std::string_view bytes, std::string& out) {
  std::size_t pos = 0;
  if (heldByte_ >= 0 && !bytes.empty()) {
    auto second = static_cast<unsigned char>(bytes[0]);
    auto first = static_cast<unsigned char>(heldByte_);
    unit(static_cast<char16_t>(bigEndian_ ? first << 8 | second : second << 8 | first), out);
    heldByte_ = -1;
    pos = 1;
  }
  for (; pos + 1 < bytes.size(); pos += 2) {
    auto a = static_cast<unsigned char>(bytes[pos]);
    auto b = static_cast<unsigned char>(bytes[pos + 1]);
    unit(static_cast<char16_t>(bigEndian_ ? a << 8 | b : b << 8 | a), out);
  }
  if (pos < bytes.size()) heldByte_ = static_cast<unsigned char>(bytes[pos]);
}

void Utf16Decoder::finish(std::string& out) {
  if (high_ != 0) appendUtf8(out, kReplacement);
  if (heldByte_ >= 0) appendUtf8(out, kReplacement);
  high_ = 0;
  heldByte_ = -1;
}

}  // namespace zunta
