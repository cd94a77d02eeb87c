#include "text/text_mode.h"

#include <optional>
#include <string>

#include "text/display_width.h"

namespace zunta {

bool isCutAtEnd(TextMode mode, std::string_view text, std::size_t pos) {
  auto b = static_cast<unsigned char>(text[pos]);
  if (mode == TextMode::kShiftJis) return isLeadByte(b) && pos + 1 == text.size();
  if (b < 0x80) return false;
  std::size_t length = utf8PrefixLength(text, pos);
  // The announced length goes past the text only when the end cuts the sequence: E3 81 at the end
  // gives 3 with 2 bytes left.
  return length > text.size() - pos;
}

int charWidth(TextMode mode, std::string_view character) {
  if (mode == TextMode::kShiftJis || character.size() == 1)
    return static_cast<int>(character.size());
  Utf8Char c = readUtf8(character, 0);
  return c.length == 0 ? 1 : displayWidth(c.code);
}

std::size_t textWidth(TextMode mode, std::string_view text) {
  if (mode == TextMode::kShiftJis) return textWidth(text);
  std::size_t width = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    Utf8Char c = readUtf8(text, pos);
    if (c.length <= 1) {
      ++width;  // ASCII, or a byte of no sequence
      ++pos;
      continue;
    }
    width += static_cast<std::size_t>(displayWidth(c.code));
    pos += c.length;
  }
  return width;
}

namespace {

// Where the lead byte of the sequence cut at the end of `bytes` stands; npos
// for none.
std::size_t cutLeadAt(std::string_view bytes) {
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    std::size_t pos = bytes.size() - back;
    if (static_cast<unsigned char>(bytes[pos]) >= 0xC0)
      return isCutAtEnd(TextMode::kUtf8, bytes, pos) ? pos : std::string_view::npos;
  }
  return std::string_view::npos;
}

}  // namespace

bool endsInsideUtf8Sequence(std::string_view bytes) {
  // A sequence has at most four bytes, so the lead byte of a cut one is among the last three. The
  // nearest byte from 0xC0 up decides.
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    std::size_t pos = bytes.size() - back;
    if (static_cast<unsigned char>(bytes[pos]) >= 0xC0)
      return isCutAtEnd(TextMode::kUtf8, bytes, pos);
  }
  return false;
}

std::size_t bytesToCompleteUtf8(std::string_view bytes) {
  const std::size_t lead = cutLeadAt(bytes);
  if (lead == std::string_view::npos) return 0;
  return utf8LengthOfLead(static_cast<unsigned char>(bytes[lead])) - (bytes.size() - lead);
}

bool completesUtf8Sequence(std::string_view bytes, std::size_t end) {
  const std::size_t lead = cutLeadAt(bytes.substr(0, end));
  return lead != std::string_view::npos && utf8SequenceLength(bytes, lead) > end - lead;
}

namespace {

// The line end that decides: the window's first, or with `header` the first
// after the header line's end (CR LF as one) where the window holds one.
std::size_t decidingLineEnd(std::string_view window, bool header) {
  std::size_t lineEndAt = window.find_first_of("\r\n");
  if (!header || lineEndAt == std::string_view::npos) return lineEndAt;
  std::size_t afterHeader = lineEndAt + 1;
  if (window[lineEndAt] == '\r' && afterHeader < window.size() && window[afterHeader] == '\n')
    ++afterHeader;
  std::size_t next = window.find_first_of("\r\n", afterHeader);
  return next != std::string_view::npos ? next : lineEndAt;
}

// Where the `index`-th byte that is not NUL stands in `bytes`.
std::size_t placeAmongNulBytes(std::string_view bytes, std::size_t index) {
  std::size_t at = 0;
  for (std::size_t kept = 0;; ++at) {
    if (bytes[at] == '\0') continue;
    if (kept++ == index) return at;
  }
}

// The UTF-8 rules on `window`: Shift-JIS for a byte of no sequence, UTF-8 for
// a whole sequence of three or four bytes, none when the line ends decide;
// `found` learns of the two-byte sequences.
std::optional<TextMode> modeOfSequences(std::string_view window, bool inputGoesOn,
                                        ModeDetection& found) {
  bool longSequence = false;
  for (std::size_t pos = 0; pos < window.size();) {
    if (static_cast<unsigned char>(window[pos]) < 0x80) {
      ++pos;
      continue;
    }
    std::size_t length =
        inputGoesOn ? utf8PrefixLength(window, pos) : utf8SequenceLength(window, pos);
    if (length == 0) return TextMode::kShiftJis;
    // Only a whole character counts: a lead byte cut by the window's end is none.
    const bool whole = pos + length <= window.size();
    longSequence = longSequence || (length >= 3 && whole);
    found.twoByteSequence = found.twoByteSequence || (length == 2 && whole);
    pos += length;
  }
  if (longSequence) return TextMode::kUtf8;
  return std::nullopt;
}

}  // namespace

ModeDetection detectTextModeFully(std::string_view bytes, bool inputGoesOn, bool header) {
  ModeDetection found;
  std::size_t end = bytes.find('\x1A');
  if (end != std::string_view::npos) {
    bytes = bytes.substr(0, end);
    inputGoesOn = false;  // the data ends there
  }
  // NUL bytes left out; most data has none, and is looked at where it lies.
  std::string withoutNul;
  std::string_view window = bytes;
  const bool nul = bytes.find('\0') != std::string_view::npos;
  if (nul) {
    withoutNul.reserve(bytes.size());
    for (char c : bytes)
      if (c != '\0') withoutNul += c;
    window = withoutNul;
  }
  if (window.starts_with(kByteOrderMark)) {
    found.mode = TextMode::kUtf8;
    return found;
  }
  if (std::optional<TextMode> mode = modeOfSequences(window, inputGoesOn, found)) {
    found.mode = *mode;
    if (*mode == TextMode::kShiftJis) found.twoByteSequence = false;
    return found;
  }
  found.byLineEnd = true;
  const std::size_t lineEndAt = decidingLineEnd(window, header);
  if (lineEndAt == std::string_view::npos) return found;
  found.lineEndAt = nul ? placeAmongNulBytes(bytes, lineEndAt) : lineEndAt;
  if (window[lineEndAt] == '\n') found.mode = TextMode::kUtf8;
  return found;
}

TextMode detectTextMode(std::string_view bytes, bool inputGoesOn, bool header) {
  return detectTextModeFully(bytes, inputGoesOn, header).mode;
}

}  // namespace zunta
