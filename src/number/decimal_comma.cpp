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

// The number as numberFromText writes it, built while the characters are
// taken: one byte for each, so it fits the examined characters' count.
class CommaScan {
 public:
  CommaScan(const Examined& text, CommaNumber& number) : text_(text), number_(number) {}

  void sign() {
    skipIgnored();
    if (at() == '+' || at() == '-') take(static_cast<char>(at()));
  }

  // The digits with the comma and the grouping points; false when a point
  // or a second comma ended the number, which leaves no suffix.
  bool mantissa() {
    bool comma = false;
    for (;;) {
      skipIgnored();
      const int c = at();
      if (isDigit(c)) {
        take(static_cast<char>(c));
      } else if (c == ',' && !comma) {
        comma = true;
        take('.');
      } else if (c == '.' && !comma && groupsThousands()) {
        take(0);
      } else if (c == '.') {
        endAtPoint();
        return false;
      } else {
        return c != ',';
      }
    }
  }

  // The E or D exponent; false when a point ended it.
  bool exponent() {
    if (at() != 'E' && at() != 'D') return true;
    take('E');
    sign();
    for (skipIgnored(); isDigit(at()); skipIgnored()) take(static_cast<char>(at()));
    if (at() != '.') return true;
    endAtPoint();
    return false;
  }

  // A "%" or "&" after the number, for numberFromText to judge; it is the
  // number's last byte.
  void suffix(bool percent) {
    if ((percent && at() == '%') || at() == '&') {
      plain_[length_++] = static_cast<char>(at());
      number_.end = text_.at[i_ + 1];
    }
  }

  std::string_view plain() const { return {plain_, length_}; }

 private:
  int at() const { return text_[i_]; }

  void skipIgnored() {
    while (isIgnored(at())) ++i_;
  }

  void take(char c) {
    if (c != 0) plain_[length_++] = c;
    if (!taken_) number_.begin = text_.at[i_];
    taken_ = true;
    number_.end = text_.at[i_ + 1];
    ++i_;
  }

  // The point at i_ stands right after a digit, before exactly three
  // digits and then a point, the comma, a blank or the text's end.
  bool groupsThousands() const {
    if (i_ == 0 || !text_.digitAt(i_ - 1)) return false;
    for (std::size_t k = 1; k <= 3; ++k)
      if (!text_.digitAt(i_ + k)) return false;
    const int after = text_[i_ + 4];
    return i_ + 4 >= text_.count || after == '.' || after == ',' || isIgnored(after);
  }

  void endAtPoint() { number_.pointEndedBeforeDigit = text_.digitAt(i_ + 1); }

  const Examined& text_;
  CommaNumber& number_;
  char plain_[kMaxExamined + 1];
  std::size_t length_ = 0;
  std::size_t i_ = 0;
  bool taken_ = false;
};

}  // namespace

CommaNumber readDecimalComma(std::string_view item, TextMode mode, bool typeSuffixes,
                             bool percentSuffix) {
  const Examined text(item, mode);
  CommaNumber number;
  number.begin = number.end = text.at[0];
  if (text[0] == '&') {
    number.radix = true;
    return number;
  }
  CommaScan scan(text, number);
  scan.sign();
  const bool open = scan.mantissa() && scan.exponent();
  if (typeSuffixes && open) scan.suffix(percentSuffix);
  number.value = numberFromText(scan.plain(), mode, &number.mantissaDigits);
  return number;
}

}  // namespace zunta
