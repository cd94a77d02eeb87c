#pragma once

#include <string>
#include <string_view>

#include "text/text_mode.h"

namespace zunta {

/// How text shows on today's terminals: as UTF-8, every character keeping the
/// columns it has, and no byte reaching the terminal as a control sequence.
/// Shift-JIS: one-byte text as ASCII, half-width katakana as U+FF61-U+FF9F,
/// two-byte characters through the C library's CP932 table, the axis glyph as
/// a blank and a vertical line, a byte without a mapping as "?" (one column
/// each), a two-byte character that is not wide followed by a blank. UTF-8:
/// the text as it is, C1 controls and bytes of no sequence as U+FFFD. In both,
/// controls as visible symbols.

/// Appends the screen form of one character (as charLength cuts it) and
/// returns its columns. BEL, TAB, CR and LF are the caller's.
int appendScreenChar(TextMode mode, std::string& out, std::string_view character);

/// The screen form of text, character by character: a character that comes
/// in pieces is shown once it is whole; BEL passes (unless silenced); TAB becomes blanks up to
/// the next multiple of 8. With a line width (the console), lines break at
/// that column, a wide character never starts in the last one, and CR and LF
/// end the line as CR LF. Without (a chart sent to a terminal), CR and LF
/// pass as they are.
class ScreenForm {
 public:
  /// `lineWidth` 0 is none (a chart sent to a terminal).
  ScreenForm(int lineWidth, TextMode mode) : lineWidth_(lineWidth), mode_(mode) {}
  void setMode(TextMode mode) { mode_ = mode; }
  void setLineWidth(int lineWidth) { lineWidth_ = lineWidth; }
  /// BEL shown as a symbol, as other controls are, instead of ringing.
  void silenceBell() { bellRings_ = false; }
  /// Appends the screen form of `bytes` to `out`; `column` is the column
  /// before them and after them.
  void append(std::string_view bytes, std::string& out, int& column);
  /// Appends what the bytes of a cut character left at the end show as.
  void finish(std::string& out, int& column);

 private:
  void lineBreak(std::string& out, int& column);
  void appendChar(std::string_view character, std::string& out, int& column);
  void appendByte(char c, std::string& out, int& column);

  int lineWidth_;
  TextMode mode_;
  bool bellRings_ = true;
  std::string held_;  // the start of a character cut by the end of a piece
};

}  // namespace zunta
