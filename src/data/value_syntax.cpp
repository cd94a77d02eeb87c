#include "data/value_syntax.h"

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

// Where the decimal number at the start of `item` ends (blanks before it
// skipped: a sign, digits with one point, an E or D exponent with digits),
// npos for none.
std::size_t decimalEnd(std::string_view item) {
  std::size_t pos = 0;
  while (pos < item.size() && isBlankOrTab(item[pos])) ++pos;
  if (pos < item.size() && (item[pos] == '+' || item[pos] == '-')) ++pos;
  bool digits = false, point = false;
  for (; pos < item.size(); ++pos) {
    if (isDigitByte(item[pos])) {
      digits = true;
    } else if (item[pos] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return std::string_view::npos;
  if (pos == item.size() || std::string_view("EeDd").find(item[pos]) == std::string_view::npos)
    return pos;
  std::size_t exponent = pos + 1;
  if (exponent < item.size() && (item[exponent] == '+' || item[exponent] == '-')) ++exponent;
  if (exponent == item.size() || !isDigitByte(item[exponent])) return std::string_view::npos;
  while (exponent < item.size() && isDigitByte(item[exponent])) ++exponent;
  return exponent;
}

// A unit letter, alone or with "i", "B" or "iB", then blanks and TABs only.
bool isUnit(std::string_view rest) {
  constexpr std::string_view kUnits = "KMGTPkmgtp";
  if (rest.empty() || kUnits.find(rest.front()) == std::string_view::npos) return false;
  rest.remove_prefix(1);
  for (std::string_view suffix : {"iB", "i", "B"}) {
    if (rest.starts_with(suffix)) {
      rest.remove_prefix(suffix.size());
      break;
    }
  }
  while (!rest.empty() && isBlankOrTab(rest.front())) rest.remove_prefix(1);
  return rest.empty();
}

}  // namespace

bool hasUnitAfterNumber(std::string_view item) {
  const std::size_t end = decimalEnd(item);
  return end != std::string_view::npos && isUnit(item.substr(end));
}

ValueRead readValue(std::string_view text, const ValueSyntax& syntax) {
  ValueRead read;
  read.number = toSingle(numberFromText(text, syntax.mode, &read.heldNumber));
  read.decimalComma = syntax.delimiter != ',' && hasDecimalComma(text);
  read.unit = hasUnitAfterNumber(text);
  return read;
}

}  // namespace zunta
