#include "data/value_syntax.h"

#include "number/decimal_comma.h"
#include "number/number_from_text.h"

namespace zunta {

namespace {

bool isDigitByte(char c) {
  return c >= '0' && c <= '9';
}

bool isBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

// A plain decimal followed by a comma and a digit, as "1,5" written for 1.5.
bool hasDecimalComma(std::string_view item) {
  std::size_t pos = item.find_first_not_of(' ');
  if (pos == std::string_view::npos) return false;
  if (item[pos] == '+' || item[pos] == '-') ++pos;
  const std::size_t digits = pos;
  while (pos < item.size() && isDigitByte(item[pos])) ++pos;
  return pos > digits && pos + 1 < item.size() && item[pos] == ',' && isDigitByte(item[pos + 1]);
}

// The whole of `text` is a decimal (blanks and TABs before it): a sign,
// digits with one point, and an E or D exponent when a digit, "+" or "-"
// follows the letter.
bool isWholeDecimal(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && isBlankOrTab(text[pos])) ++pos;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  bool digits = false, point = false;
  for (; pos < text.size(); ++pos) {
    if (isDigitByte(text[pos])) {
      digits = true;
    } else if (text[pos] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (pos < text.size() && std::string_view("EeDd").find(text[pos]) != std::string_view::npos) {
    ++pos;
    if (pos == text.size()) return false;  // "5E": the E is no exponent
    if (text[pos] == '+' || text[pos] == '-') {
      ++pos;
    } else if (!isDigitByte(text[pos])) {
      return false;
    }
    while (pos < text.size() && isDigitByte(text[pos])) ++pos;
  }
  return pos == text.size();
}

// The whole of `text` is a number read with a decimal comma.
bool isWholeCommaDecimal(std::string_view text, TextMode mode) {
  const CommaNumber number = readDecimalComma(text, mode, false);
  return !number.radix && number.mantissaDigits && number.end == text.size();
}

struct UnitAfterNumber {
  Unit unit;
  std::size_t numberEnd;  // the number's bytes are those before it
};

// The unit that ends `text` (blanks and TABs after it skipped) after a
// number that ends where it begins, or with `blankBefore` one blank before
// it. The longest unit is tried first, so "5EB" is exa and "1E3B" is bytes.
std::optional<UnitAfterNumber> unitAfterNumber(std::string_view text, bool blankBefore,
                                               const ValueSyntax& syntax) {
  std::size_t end = text.size();
  while (end > 0 && isBlankOrTab(text[end - 1])) --end;
  auto number = [&](std::size_t at) {
    const std::string_view before = text.substr(0, at);
    return syntax.decimalComma ? isWholeCommaDecimal(before, syntax.mode) : isWholeDecimal(before);
  };
  for (std::size_t length = 3; length >= 1; --length) {
    if (end <= length) continue;
    const std::size_t at = end - length;
    const std::optional<Unit> unit = readUnit(text.substr(at), false);
    if (!unit || unit->length != length) continue;
    if (number(at)) return UnitAfterNumber{*unit, at};
    if (blankBefore && at > 1 && text[at - 1] == ' ' && number(at - 1)) {
      Unit spaced = *unit;
      ++spaced.length;
      return UnitAfterNumber{spaced, at - 1};
    }
  }
  return std::nullopt;
}

double plainNumber(std::string_view text, const ValueSyntax& syntax, ValueRead& read) {
  if (!syntax.decimalComma)
    return numberFromText(text, syntax.mode, &read.heldNumber, !syntax.units, &read.written);
  const CommaNumber number = readDecimalComma(text, syntax.mode, true, !syntax.units);
  if (number.radix)
    return numberFromText(text, syntax.mode, &read.heldNumber, !syntax.units, &read.written);
  read.heldNumber = number.mantissaDigits;
  read.decimalComma = number.pointEndedBeforeDigit;
  read.written = {number.begin, number.end};
  return number.value;
}

}  // namespace

bool isNumberItem(std::string_view text, const ValueSyntax& syntax) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos || text[start] == '"') return false;
  text = text.substr(start, text.find_last_not_of(" \t") + 1 - start);
  if (syntax.units && unitAfterNumber(text, true, syntax)) return true;
  return syntax.decimalComma ? isWholeCommaDecimal(text, syntax.mode)
                             : readsAsWholeNumber(text, syntax.mode);
}

bool isNumberBlankUnit(std::string_view text, const ValueSyntax& syntax) {
  const std::optional<UnitAfterNumber> found = unitAfterNumber(text, true, syntax);
  return found && found->numberEnd + found->unit.length == text.size() &&
         text[found->numberEnd] == ' ';
}

ValueRead readValue(std::string_view text, const ValueSyntax& syntax) {
  ValueRead read;
  if (syntax.units) {
    if (const std::optional<UnitAfterNumber> found = unitAfterNumber(text, true, syntax)) {
      const double number = plainNumber(text.substr(0, found->numberEnd), syntax, read);
      // Beyond the single range it is error 6, as any value too large.
      read.number = toSingle(number * found->unit.multiplier());
      read.scaledBy = found->unit;
      read.written.end = found->numberEnd + found->unit.length;
      return read;
    }
  }
  read.number = toSingle(plainNumber(text, syntax, read));
  if (!syntax.decimalComma) read.decimalComma = syntax.delimiter != ',' && hasDecimalComma(text);
  if (!syntax.units) {
    const std::optional<UnitAfterNumber> found = unitAfterNumber(text, false, syntax);
    read.unit = found && hasLetterUnit(text.substr(found->numberEnd));
  }
  return read;
}

}  // namespace zunta
