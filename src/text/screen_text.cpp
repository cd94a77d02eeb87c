#include "text/screen_text.h"

#include <array>
#include <cstdint>
#include <memory>

#include "platform/code_page.h"
#include "text/sjis_text.h"

namespace zunta {

namespace {

constexpr char32_t kUnmapped = 0xFFFFFFFF;
constexpr char32_t kNotLooked = 0;

// Code points of the two-byte characters, looked up once each.
class Cp932Table {
 public:
  char32_t codeOf(unsigned char lead, unsigned char trail) {
    std::size_t index = static_cast<std::size_t>(lead) << 8 | trail;
    if (codes_[index] == kNotLooked) codes_[index] = convert(lead, trail);
    return codes_[index];
  }

 private:
  static char32_t convert(unsigned char lead, unsigned char trail) {
    char32_t code = posix::cp932CodePoint(lead, trail);
    return code == 0 ? kUnmapped : code;
  }

  std::array<char32_t, 1 << 16> codes_{};
};

Cp932Table& table() {
  static std::unique_ptr<Cp932Table> instance = std::make_unique<Cp932Table>();
  return *instance;
}

struct Range {
  char32_t first, last;
};

// East Asian Width W and F in the planes a CP932 character can reach.
constexpr Range kWide[] = {
    {0x1100, 0x115F}, {0x231A, 0x231B}, {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3}, {0x25FD, 0x25FE}, {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C}, {0x274E, 0x274E}, {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0}, {0x27BF, 0x27BF}, {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF01, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
};

}  // namespace

bool isWideCodePoint(char32_t code) {
  for (const Range& r : kWide) {
    if (code < r.first) return false;
    if (code <= r.last) return true;
  }
  return false;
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

int appendScreenChar(std::string& out, std::string_view character) {
  auto first = static_cast<unsigned char>(character[0]);
  if (character.size() == 2) {
    auto second = static_cast<unsigned char>(character[1]);
    if (first == 0x86 && second == 0xA5) {
      out += " \xE2\x94\x82";  // the axis: a blank, then U+2502, so bars grow from the line
      return 2;
    }
    char32_t code = table().codeOf(first, second);
    if (code == kUnmapped || code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) {
      out += "??";
      return 2;
    }
    appendUtf8(out, code);
    if (!isWideCodePoint(code)) out += ' ';
    return 2;
  }
  if (first < 0x20) {
    appendUtf8(out, 0x2400 + first);
  } else if (first == 0x7F) {
    appendUtf8(out, 0x2421);
  } else if (first < 0x80) {
    out += static_cast<char>(first);
  } else if (first >= 0xA1 && first <= 0xDF) {
    appendUtf8(out, static_cast<char32_t>(0xFF61 + (first - 0xA1)));
  } else {
    out += '?';
  }
  return 1;
}

void ScreenForm::lineBreak(std::string& out, int& column) {
  out += "\r\n";
  column = 0;
}

void ScreenForm::append(std::string_view bytes, std::string& out, int& column) {
  const bool wraps = lineWidth_ > 0;
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (held_) {
      held_ = false;
      // A two-byte character that would start in the last column moves whole.
      if (wraps && column >= lineWidth_ - 1) lineBreak(out, column);
      char pair[2] = {lead_, c};
      column += appendScreenChar(out, std::string_view(pair, 2));
    } else if (isLeadByte(b)) {
      lead_ = c;
      held_ = true;
    } else if (b == '\r' || b == '\n') {
      if (wraps) {
        lineBreak(out, column);
      } else {
        out += c;
        column = 0;
      }
    } else if (b == 0x07) {
      out += c;
    } else if (b == '\t') {
      if (wraps && column >= lineWidth_) lineBreak(out, column);
      int next = (column / 8 + 1) * 8;
      if (wraps && next > lineWidth_) next = lineWidth_;
      out.append(static_cast<std::size_t>(next - column), ' ');
      column = next;
    } else {
      if (wraps && column >= lineWidth_) lineBreak(out, column);
      column += appendScreenChar(out, std::string_view(&c, 1));
    }
  }
}

void ScreenForm::finish(std::string& out, int& column) {
  if (!held_) return;
  held_ = false;
  if (lineWidth_ > 0 && column >= lineWidth_) lineBreak(out, column);
  column += appendScreenChar(out, std::string_view(&lead_, 1));
}

}  // namespace zunta
