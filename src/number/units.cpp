#include "number/units.h"

#include "number/number_forms.h"

namespace zunta {

namespace {

constexpr std::string_view kLetters = "KMGTPE";

bool isBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

double Unit::multiplier() const {
  double m = 1.0;
  const double base = kind == UnitKind::kBinary ? 1024.0 : 1000.0;
  for (int i = 0; i < power; ++i) m *= base;  // exact: at most 2^60 or 10^18
  return m;
}

std::optional<Unit> readUnit(std::string_view rest, bool blankBefore) {
  std::size_t at = blankBefore && rest.starts_with(' ') ? 1 : 0;
  if (at >= rest.size()) return std::nullopt;
  Unit unit{UnitKind::kBytes, 0, 0, false, false, 0};
  const char c = rest[at++];
  auto next = [&](char wanted) {
    if (at < rest.size() && rest[at] == wanted) {
      ++at;
      return true;
    }
    return false;
  };
  if (c == '%') {
    unit.kind = UnitKind::kPercent;
  } else if (c == 'B') {
    unit.bytes = true;
  } else {
    const std::size_t letter = c == 'k' ? 0 : kLetters.find(c);
    if (letter == std::string_view::npos) return std::nullopt;
    unit.letter = c;
    unit.power = static_cast<int>(letter) + 1;
    unit.binaryMark = next('i');
    unit.bytes = next('B');
    // "5E" and "1E3" keep the exponent: E is exa only as "Ei" or "EB".
    if (c == 'E' && !unit.binaryMark && !unit.bytes) return std::nullopt;
    unit.kind = unit.bytes && !unit.binaryMark ? UnitKind::kDecimal : UnitKind::kBinary;
  }
  unit.length = at;
  while (at < rest.size() && isBlankOrTab(rest[at])) ++at;
  if (at != rest.size()) return std::nullopt;
  return unit;
}

bool hasLetterUnit(std::string_view rest) {
  const std::optional<Unit> unit = readUnit(rest, false);
  return unit && unit->letter != 0;
}

namespace {

// The unit after a scale of `power` thousands or 1,024s, written as the
// first value's unit was; how many bytes went to `out`.
std::size_t putUnitLetters(int power, bool binary, const Unit& first, char* out) {
  std::size_t n = 0;
  const char letter = kLetters[static_cast<std::size_t>(power - 1)];
  out[n++] = letter == 'K' && first.letter == 'k' ? 'k' : letter;
  if (binary && first.letter == 0) {
    out[n++] = 'i';  // bytes in 1,024s, without a doubt
    out[n++] = 'B';
  } else if (binary) {
    if (first.binaryMark) out[n++] = 'i';
    if (first.bytes) out[n++] = 'B';
  } else {
    out[n++] = 'B';
  }
  return n;
}

}  // namespace

std::size_t formatScaleWithUnit(Single s, UnitKind kind, const Unit& first, char* out) {
  if (s.isZero()) {
    out[0] = '0';
    return 1;
  }
  const Single magnitude = Single::fromBits(s.bits() & 0x7FFFFFFFu);
  std::size_t n = 0;
  if (kind == UnitKind::kPercent || kind == UnitKind::kBytes) {
    n = formatFourDigits(s, out);
    // At least 1 once rounded: the point stands after the first digit or later.
    if (detail::fourDigits(s).point >= 1) out[n++] = kind == UnitKind::kPercent ? '%' : 'B';
    return n;
  }
  const bool binary = kind == UnitKind::kBinary;
  const double base = binary ? 1024.0 : 1000.0;
  int power = 0;
  for (double size = base; power < 6 && magnitude.toDouble() >= size; size *= base) ++power;
  // S over the power, exactly: a power of two for the 1,024s (S is at
  // least the power, so the quotient stays normal); for the 1,000s the
  // same digits with the point moved.
  detail::FourDigits four{};
  if (binary) {
    const auto lower = static_cast<std::uint32_t>(10 * power) << 23;
    four = detail::fourDigits(Single::fromBits(magnitude.bits() - lower));
  } else {
    four = detail::fourDigits(magnitude);
    four.point -= 3 * power;
  }
  // Rounded up to the base itself (1024 or 1000, the only value at or above
  // it that rounding can reach), it is 1 of the next power. The four digits
  // stand for 0.dddd * 10^point.
  const bool reachesBase =
      four.point > 4 || (four.point == 4 && four.digits >= (binary ? 1024u : 1000u));
  if (power < 6 && reachesBase) {
    ++power;
    four = {1000, 1};
  }
  n = detail::writeForm(s.isNegative(), four.digits, four.point, out);
  if (power == 0) return n;
  return n + putUnitLetters(power, binary, first, out + n);
}

std::string scaleTextWithUnit(Single s, UnitKind kind, const Unit& first) {
  char out[kMaxScaleText];
  return std::string(out, formatScaleWithUnit(s, kind, first, out));
}

}  // namespace zunta
