#pragma once

#include <string>
#include <string_view>

namespace zunta {

/// How Shift-JIS text shows on today's terminals: as UTF-8, every character
/// keeping the columns it had. One-byte text as ASCII, half-width katakana as
/// U+FF61-U+FF9F, two-byte characters through the C library's CP932 table,
/// the axis glyph as a blank and a vertical line, a byte without a mapping as
/// "?" (one column each), a two-byte character that is not wide followed by a
/// blank, controls as visible symbols. No byte reaches the terminal as a
/// control sequence.

/// Appends the screen form of one character (one byte, or a lead byte and its
/// second byte) and returns its columns. BEL, TAB, CR and LF are the caller's.
int appendScreenChar(std::string& out, std::string_view character);

/// True for a code point of East Asian Width W or F (a fixed table).
bool isWideCodePoint(char32_t code);

/// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t code);

/// The screen form of a byte stream without a line width (a chart sent to a
/// terminal): a lead byte and the byte after it are one character even when
/// they come in two pieces; CR, LF and BEL pass; TAB becomes blanks up to the
/// next multiple of 8; 0x1A is left out.
class UnwrappedScreenText {
 public:
  /// Appends the screen form of `bytes` to `out`.
  void append(std::string_view bytes, std::string& out);
  /// Appends what a lead byte left alone at the end shows as.
  void finish(std::string& out);

 private:
  bool held_ = false;
  char lead_ = 0;
  long column_ = 0;
};

}  // namespace zunta
