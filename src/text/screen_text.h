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

/// The screen form of Shift-JIS text, character by character: a lead byte
/// and the byte after it are one character, also when they come in two
/// pieces; BEL passes; TAB becomes blanks up to the next multiple of 8.
/// With a line width (the console), lines break at that column, a two-byte
/// character never starts in the last one, and CR and LF end the line as CR
/// LF. Without (a chart sent to a terminal), CR and LF pass as they are.
class ScreenForm {
 public:
  explicit ScreenForm(int lineWidth = 0) : lineWidth_(lineWidth) {}
  /// Appends the screen form of `bytes` to `out`; `column` is the column
  /// before them and after them.
  void append(std::string_view bytes, std::string& out, int& column);
  /// Appends what a lead byte left alone at the end shows as.
  void finish(std::string& out, int& column);

 private:
  void lineBreak(std::string& out, int& column);

  int lineWidth_;
  bool held_ = false;
  char lead_ = 0;
};

}  // namespace zunta
