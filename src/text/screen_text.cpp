/*
 * Turns Shift-JIS or UTF-8 text, arriving in pieces, into UTF-8 for a terminal while keeping track
 * of the cursor column. ScreenForm splits the bytes into characters, breaks lines when a line
 * width is set, and has each character written in a displayable form that reports its columns. A
 * character cut off at the end of one piece waits in held_ for the next, so finish has to follow
 * the last append. The caller keeps the output and the column between calls.
 */
#include "text/screen_text.h"

#include <cstdint>

#include "text/code_page.h"
#include "text/display_width.h"
#include "text/sjis_text.h"
#include "text/utf8_text.h"

namespace zunta {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

int appendControl(std::string& out, unsigned char b) {
  // Controls are shown as their control pictures: 0x07 becomes U+2407.
  appendUtf8(out, b == 0x7F ? char32_t{0x2421} : char32_t{0x2400} + b);
  return 1;
}

int appendShiftJisChar(std::string& out, std::string_view character) {
  auto first = static_cast<unsigned char>(character[0]);
  if (character.size() == 2) {
    auto second = static_cast<unsigned char>(character[1]);
    if (first == 0x86 && second == 0xA5) {
      out += " \xE2\x94\x82";  // the axis: a blank, then U+2502, so bars grow from the line
      return 2;
    }
    // 0 for a pair CP932 does not map.
    const char32_t code = cp932CodePoint(first, second);
    // An unmapped pair arrives as 0 and is caught here too; two question marks keep its two
    // columns.
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) {
      out += "??";
      return 2;
    }
    appendUtf8(out, code);
    // A one-column character gets a blank after it, so the pair still fills the two columns
    // reported.
    if (displayWidth(code) != 2) out += ' ';
    return 2;
  }
  if (first < 0x20 || first == 0x7F) {
    appendControl(out, first);
  } else if (first < 0x80) {
    out += static_cast<char>(first);
  } else if (first >= 0xA1 && first <= 0xDF) {
    // Half-width katakana lie in the same order in both codes: 0xB1 becomes U+FF71.
    appendUtf8(out, static_cast<char32_t>(0xFF61 + (first - 0xA1)));
  } else {
    out += '?';
  }
  return 1;
}

int appendUtf8Char(std::string& out, std::string_view character) {
  auto first = static_cast<unsigned char>(character[0]);
  if (first < 0x20 || first == 0x7F) return appendControl(out, first);
  if (first < 0x80) {
    out += static_cast<char>(first);
    return 1;
  }
  Utf8Char read = readUtf8(character, 0);
  if (read.length != character.size()) {
    out += kReplacement;  // a byte of no sequence
    return 1;
  }
  char32_t code = read.code;
  if (isUnsafeOnATerminal(code)) {
    out += kReplacement;  // a C1 control, or one that reorders or breaks the line
    return 1;
  }
  out += character;
  // A combining mark gives 0, so the column stays where it is.
  return displayWidth(code);
}

}  // namespace

int appendScreenChar(TextMode mode, std::string& out, std::string_view character) {
  return mode == TextMode::kShiftJis ? appendShiftJisChar(out, character)
                                     : appendUtf8Char(out, character);
}

void ScreenForm::lineBreak(std::string& out, int& column) {
  out += "\r\n";
  column = 0;
}

void ScreenForm::appendChar(std::string_view character, std::string& out, int& column) {
  if (lineWidth_ > 0) {
    // A wide character that would start in the last column moves whole.
    int width = character.size() == 1 ? 1 : charWidth(mode_, character);
    // With a width of 80, a wide character fits at column 78 but breaks at 79. A full line breaks
    // only when the next character comes, and a zero-width one never causes a break.
    if (width > 0 && column > lineWidth_ - width) lineBreak(out, column);
  }
  column += appendScreenChar(mode_, out, character);
}

void ScreenForm::appendByte(char c, std::string& out, int& column) {
  const bool wraps = lineWidth_ > 0;
  auto b = static_cast<unsigned char>(c);
  if (b == '\r' || b == '\n') {
    if (wraps) {
      lineBreak(out, column);
    } else {
      out += c;
      column = 0;
    }
  } else if (b == 0x07 && bellRings_) {
    out += c;
  } else if (b == '\t') {
    if (wraps && column >= lineWidth_) lineBreak(out, column);
    // Tab stops lie every 8 columns: column 3 goes to 8, and 8 to 16. With a width of 20, column
    // 17 stops at 20.
    int next = (column / 8 + 1) * 8;
    if (wraps && next > lineWidth_) next = lineWidth_;
    out.append(static_cast<std::size_t>(next - column), ' ');
    column = next;
  } else {
    appendChar(std::string_view(&c, 1), out, column);
  }
}

void ScreenForm::append(std::string_view bytes, std::string& out, int& column) {
  // Declared out here because bytes may view it until the loop ends.
  std::string joined;
  if (!held_.empty()) {
    joined = std::move(held_);
    held_.clear();
    joined.append(bytes);
    bytes = joined;
  }
  for (std::size_t pos = 0; pos < bytes.size();) {
    auto b = static_cast<unsigned char>(bytes[pos]);
    if (b < 0x80) {
      appendByte(bytes[pos++], out, column);
      continue;
    }
    if (isCutAtEnd(mode_, bytes, pos)) {
      held_.assign(bytes.substr(pos));
      return;
    }
    std::size_t length = charLength(mode_, bytes, pos);
    if (length == 1) {
      appendByte(bytes[pos], out, column);
    } else {
      appendChar(bytes.substr(pos, length), out, column);
    }
    pos += length;
  }
}

void ScreenForm::finish(std::string& out, int& column) {
  // What is left stands alone: each byte one character.
  std::string rest = std::move(held_);
  held_.clear();
  // A lone Shift-JIS lead byte such as 0x82 comes out as a question mark.
  for (char c : rest) appendChar(std::string_view(&c, 1), out, column);
}

}  // namespace zunta
