#include "number/decimal_comma.h"

#include <cstdint>

#include "number/number_from_text.h"
#include "text/full_width_folding.h"

namespace zunta {

namespace {

constexpr std::size_t kMaxExamined = 255;

bool isDigit(int c) {
  return c >= '0' && c <= '9';
}

bool isIgnored(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The examined characters, folded and upper-cased, with where each starts.
struct Examined {
  int ch[kMaxExamined];
  std::size_t at[kMaxExamined + 1];
  std::size_t count = 0;

  Examined(std::string_view text, TextMode mode) {
    std::size_t pos = 0;
    while (pos < text.size()) {
      const FoldedChar c = foldedCharAt(mode, text, pos);
      if (c.ch != ' ' && c.ch != '\t' && c.ch != '\n') break;
      pos += c.length;
    }
    while (pos < text.size() && count < kMaxExamined) {
      const FoldedChar c = foldedCharAt(mode, text, pos);
      at[count] = pos;
      ch[count++] = c.ch >= 'a' && c.ch <= 'z' ? c.ch - ('a' - 'A') : c.ch;
      pos += c.length;
    }
    at[count] = pos;
  }

  int operator[](std::size_t i) const { return i < count ? ch[i] : kNoFold; }
  bool digitAt(std::size_t i) const { return isDigit((*this)[i]); }
};

}  // namespace

CommaNumber readDecimalComma(std::string_view item, TextMode mode, bool typeSuffixes) {
  const Examined text(item, mode);
  CommaNumber number;
  number.begin = number.end = text.at[0];
  if (text[0] == '&') {
    number.radix = true;
    return number;
  }
  // The same number as numberFromText writes it, one byte for each
  // character taken, so it fits the examined characters' count.
  char plain[kMaxExamined + 1];
  std::size_t length = 0;
  bool taken = false;
  std::size_t i = 0;
  auto take = [&](char c) {
    if (c != 0) plain[length++] = c;
    if (!taken) number.begin = text.at[i];
    taken = true;
    number.end = text.at[i + 1];
    ++i;
  };
  auto skipIgnored = [&] {
    while (isIgnored(text[i])) ++i;
  };
  bool endedEarly = false;  // by a point or a second comma: no suffix then
  auto endAtPoint = [&] {
    endedEarly = true;
    number.pointEndedBeforeDigit = text.digitAt(i + 1);
  };

  skipIgnored();
  if (text[i] == '+' || text[i] == '-') take(static_cast<char>(text[i]));
  bool comma = false;
  for (;;) {
    skipIgnored();
    const int c = text[i];
    if (isDigit(c)) {
      take(static_cast<char>(c));
    } else if (c == ',' && !comma) {
      comma = true;
      take('.');
    } else if (c == ',') {
      endedEarly = true;
      break;
    } else if (c == '.') {
      const int after = text[i + 4];
      const bool grouping =
          !comma && i > 0 && text.digitAt(i - 1) && text.digitAt(i + 1) && text.digitAt(i + 2) &&
          text.digitAt(i + 3) &&
          (i + 4 >= text.count || after == '.' || after == ',' || isIgnored(after));
      if (!grouping) {
        endAtPoint();
        break;
      }
      take(0);
    } else {
      break;
    }
  }
  if (!endedEarly && (text[i] == 'E' || text[i] == 'D')) {
    take('E');
    skipIgnored();
    if (text[i] == '+' || text[i] == '-') take(static_cast<char>(text[i]));
    for (skipIgnored(); text.digitAt(i); skipIgnored()) take(static_cast<char>(text[i]));
    if (text[i] == '.') endAtPoint();
  }
  if (typeSuffixes && !endedEarly && (text[i] == '%' || text[i] == '&'))
    plain[length++] = static_cast<char>(text[i]);
  number.value = numberFromText(std::string_view(plain, length), mode, &number.mantissaDigits);
  return number;
}

}  // namespace zunta
