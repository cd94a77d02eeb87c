#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/sjis_text.h"
#include "text/utf8_text.h"

namespace zunta {

/// The two ways a run's text is cut into characters and measured: Shift-JIS
/// (the old bytes, a column a byte, CR LF line ends) and UTF-8 (a character a
/// well-formed sequence, display widths, LF line ends). Everything that cuts
/// or measures text asks here.
enum class TextMode : std::uint8_t { kShiftJis, kUtf8 };

/// The length in bytes of the character at `pos` of `text`; in UTF-8 a byte
/// that starts no well-formed sequence is a character of its own.
inline std::size_t charLength(TextMode mode, std::string_view text, std::size_t pos) {
  if (mode == TextMode::kShiftJis) return charLength(text, pos);
  auto b = static_cast<unsigned char>(text[pos]);
  if (b < 0x80) return 1;
  std::size_t length = utf8SequenceLength(text, pos);
  return length == 0 ? 1 : length;
}

/// True when the character at `pos` is cut by the end of `text` and may go
/// on in bytes still to come: a lone lead byte, or the right start of a UTF-8
/// sequence.
bool isCutAtEnd(TextMode mode, std::string_view text, std::size_t pos);

/// The columns of one character, as charLength cuts it.
int charWidth(TextMode mode, std::string_view character);

/// The columns a text takes.
std::size_t textWidth(TextMode mode, std::string_view text);

/// The line end the mode writes.
constexpr std::string_view lineEndBytes(TextMode mode) {
  return mode == TextMode::kShiftJis ? std::string_view("\r\n") : std::string_view("\n");
}

/// The chart's axis: two columns, a box-drawing line in UTF-8.
constexpr std::string_view axisGlyph(TextMode mode) {
  return mode == TextMode::kShiftJis ? std::string_view("\x86\xA5")
                                     : std::string_view(" \xE2\x94\x82");
}

/// How many bytes of a data file decide its mode.
inline constexpr std::size_t kDetectionWindow = 4096;

/// The mode of a data file from its first bytes: `bytes` as read (up to
/// kDetectionWindow), `inputGoesOn` when more may follow them. Only what
/// comes before the first 0x1A counts, NUL bytes left out. A byte-order mark
/// gives UTF-8; a byte that is not well-formed UTF-8 (a sequence cut by the
/// window's end is, one cut by the data's end is not) Shift-JIS; a sequence
/// of three or four bytes UTF-8; else the first line end: an LF not after a
/// CR gives UTF-8, anything else Shift-JIS.
/// With `header`, the line end that decides is the first after the first
/// line's end, where the window holds one.
TextMode detectTextMode(std::string_view bytes, bool inputGoesOn, bool header = false);

/// How detectTextMode came to its mode, for the warning that a file read as
/// Shift-JIS may be UTF-8.
struct ModeDetection {
  TextMode mode = TextMode::kShiftJis;
  /// The line-end rule decided: every byte before it was well-formed UTF-8.
  bool byLineEnd = false;
  /// The bytes hold a whole two-byte UTF-8 sequence.
  bool twoByteSequence = false;
  /// Where the deciding line end stands in `bytes`; npos for none.
  std::size_t lineEndAt = std::string_view::npos;
};
ModeDetection detectTextModeFully(std::string_view bytes, bool inputGoesOn, bool header = false);

/// True when `bytes` end inside a UTF-8 sequence that more bytes could complete.
bool endsInsideUtf8Sequence(std::string_view bytes);
/// How many more bytes the sequence that ends `bytes` needs (0 for none).
std::size_t bytesToCompleteUtf8(std::string_view bytes);
/// True when the sequence cut at `end` of `bytes` is whole and well-formed
/// in the bytes that follow it there.
bool completesUtf8Sequence(std::string_view bytes, std::size_t end);

/// The byte-order mark, which the UTF-8 mode skips at the data's start.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace zunta
