#pragma once

#include <string>
#include <string_view>

namespace zunta {

/// UTF-16 code units, as they come in pieces, to UTF-8: a byte or a high
/// surrogate at the end of a piece waits for the next. An unpaired
/// surrogate, and an odd last byte, become U+FFFD.
class Utf16Decoder {
 public:
  explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

  /// Appends the UTF-8 form of `bytes` to `out`.
  void decode(std::string_view bytes, std::string& out);
  /// The same at `out`, which has room for mostOutput(bytes.size()); returns
  /// the bytes written.
  std::size_t decode(std::string_view bytes, char* out);
  /// The end of the text: what waits becomes U+FFFD (at most 6 bytes).
  void finish(std::string& out);
  std::size_t finish(char* out);

  /// The most bytes decode() appends for `count` bytes.
  static constexpr std::size_t mostOutput(std::size_t count) { return count * 3 / 2 + 8; }

 private:
  char* unit(char16_t code, char* p);

  bool bigEndian_;
  int heldByte_ = -1;  // the first byte of a unit cut by a piece's end
  char16_t high_ = 0;  // a high surrogate waiting for its low one
};

/// The byte-order marks of UTF-16.
inline constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

}  // namespace zunta
