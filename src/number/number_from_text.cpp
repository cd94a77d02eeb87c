#include "number/number_from_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "errors/run_error.h"
#include "platform/decimal_text.h"
#include "text/full_width_folding.h"

namespace zunta {

namespace {

constexpr std::size_t kMaxExamined = 255;
constexpr int kMaxExponentDigits = 32767;

// The examined text as folded, upper-cased characters, with where each
// starts; kNoFold stands for a character that is nothing to a number.
class Scan {
 public:
  Scan(std::string_view text, TextMode mode) {
    std::size_t pos = 0;
    while (pos < text.size()) {
      FoldedChar c = foldedCharAt(mode, text, pos);
      if (c.ch != ' ' && c.ch != '\t' && c.ch != '\n') break;
      pos += c.length;
    }
    while (pos < text.size() && size_ < kMaxExamined) {
      FoldedChar c = foldedCharAt(mode, text, pos);
      if (c.ch == ',') break;
      int ch = c.ch;
      if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
      starts_[size_] = pos;
      chars_[size_++] = ch;
      pos += c.length;
    }
    starts_[size_] = pos;
    examinedAll_ = pos == text.size();
  }

  /// Every character of the text is examined: no comma, not too long.
  bool examinedAll() const { return examinedAll_; }

  int peek() const { return at_ < size_ ? chars_[at_] : kNoFold; }
  /// Takes the character looked at into the number.
  void next() {
    if (at_ >= size_) return;
    if (!taken_) taken_.begin = starts_[at_];
    ++at_;
    taken_.end = starts_[at_];
  }
  bool atEnd() const { return at_ >= size_; }
  /// Takes the character looked at into the number's bytes without moving
  /// on: a type suffix, which decides the number's type (and a radix
  /// form's value) but ends no scan.
  void takeSuffix() {
    if (at_ >= size_) return;
    if (!taken_) taken_.begin = starts_[at_];
    taken_.end = starts_[at_ + 1];
  }
  void skip(bool alsoControls) {
    while (!atEnd()) {
      int c = peek();
      bool ignored = c == ' ' || (alsoControls && (c == '\t' || c == '\n' || c == '\r'));
      if (!ignored) break;
      ++at_;  // blanks are not the number's, unless taken characters follow
    }
  }
  /// The bytes the characters taken so far lie in.
  NumberBytes taken() const { return taken_; }

 private:
  std::array<int, kMaxExamined> chars_;
  std::array<std::size_t, kMaxExamined + 1> starts_;
  std::size_t size_ = 0;
  std::size_t at_ = 0;
  NumberBytes taken_;
  bool examinedAll_ = false;
};

bool isDigit(int c) {
  return c >= '0' && c <= '9';
}

// The parts of a decimal as written, before any value is worked out.
struct DecimalParts {
  bool negative = false;
  std::string digits;  // every digit but the leading zeros
  int scale = 0;       // the power of ten the digits stand at
  bool pointWritten = false;
  bool exponentWritten = false;
  bool mantissaDigits = false;  // a digit before the exponent, zeros too
};

// digits * 10^scale in one rounded operation, where that is exact: a whole
// number below 2^53 and a power of ten that doubles hold exactly.
std::optional<double> exactValue(const std::string& digits, int scale) {
  if (digits.size() > 15 || scale < -22 || scale > 22) return std::nullopt;
  std::uint64_t whole = 0;
  for (char d : digits) whole = whole * 10 + static_cast<std::uint64_t>(d - '0');
  double value = static_cast<double>(whole);
  return scale >= 0 ? value * detail::kExactPowersOfTen[scale]
                    : value / detail::kExactPowersOfTen[-scale];
}

// digits * 10^scale, correctly rounded whatever the locale; beyond the
// double range RunError 6, below it 0.
double correctlyRounded(const std::string& digits, int scale) {
  double value = posix::correctlyRoundedDecimal(digits + 'e' + std::to_string(scale));
  if (std::isinf(value)) throw RunError(err::kOverflow);
  return value;
}

double valueOf(const DecimalParts& parts) {
  if (parts.digits.empty()) return 0.0;  // a zero mantissa never overflows
  if (std::optional<double> exact = exactValue(parts.digits, parts.scale)) return *exact;
  return correctlyRounded(parts.digits, parts.scale);
}

int digitValue(int c, int radix) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < radix ? value : -1;
}

// A "%" suffix needs a whole number that fits 16 bits.
void checkIntegerSuffix(double value, bool whole) {
  if (!whole || value < -32768.0 || value > 32767.0) throw RunError(err::kTypeMismatch);
}

// A "&" suffix needs whole digits below 2^31, or 2^32 after a minus sign.
void checkLongSuffix(double digits, bool negative, bool whole) {
  double limit = negative ? 4294967296.0 : 2147483648.0;
  if (!whole || digits >= limit) throw RunError(err::kTypeMismatch);
}

// The exponent after its E or D: its sign and digits, capped at
// kMaxExponentDigits.
int scanExponent(Scan& scan) {
  scan.skip(true);
  bool negative = false;
  if (scan.peek() == '+' || scan.peek() == '-') {
    negative = scan.peek() == '-';
    scan.next();
  }
  int exponent = 0;
  for (;; scan.next()) {
    scan.skip(true);
    if (!isDigit(scan.peek())) break;
    exponent = exponent * 10 + (scan.peek() - '0');
    if (exponent > kMaxExponentDigits) exponent = kMaxExponentDigits;
  }
  return negative ? -exponent : exponent;
}

// The sign, the digits with one point, and the E or D exponent.
DecimalParts scanDecimal(Scan& scan) {
  DecimalParts parts;
  scan.skip(true);
  if (scan.peek() == '+' || scan.peek() == '-') {
    parts.negative = scan.peek() == '-';
    scan.next();
  }
  int fractionDigits = 0;
  for (;; scan.next()) {
    scan.skip(true);
    int c = scan.peek();
    if (isDigit(c)) {
      parts.mantissaDigits = true;
      if (!parts.digits.empty() || c != '0') parts.digits += static_cast<char>(c);
      if (parts.pointWritten) ++fractionDigits;
    } else if (c == '.' && !parts.pointWritten) {
      parts.pointWritten = true;
    } else {
      break;
    }
  }
  int exponent = 0;
  if (scan.peek() == 'E' || scan.peek() == 'D') {
    parts.exponentWritten = true;
    scan.next();
    exponent = scanExponent(scan);
  }
  parts.scale = exponent - fractionDigits;
  return parts;
}

// Scan, conversion, then the type suffix.
double decimalValue(Scan& scan, bool& mantissaDigits, bool percentSuffix = true) {
  DecimalParts parts = scanDecimal(scan);
  mantissaDigits = parts.mantissaDigits;
  double value = valueOf(parts);
  bool whole = !parts.pointWritten && !parts.exponentWritten;
  scan.skip(true);
  if (scan.peek() == '&') {
    checkLongSuffix(value, parts.negative, whole);
    scan.takeSuffix();
  }
  if (parts.negative && value != 0.0) value = -value;
  if (percentSuffix && scan.peek() == '%') {
    checkIntegerSuffix(value, whole);
    scan.takeSuffix();
  }
  return value;
}

// &J: two JIS X 0208 bytes in four hex digits; &K: row and cell in four decimal digits.
double codeValue(Scan& scan, bool jis) {
  int parts[2] = {0, 0};
  for (int i = 0; i < 4; ++i) {
    int digit = digitValue(scan.peek(), jis ? 16 : 10);
    if (digit < 0) throw RunError(err::kSyntaxError);
    parts[i / 2] = parts[i / 2] * (jis ? 16 : 10) + digit;
    scan.next();
  }
  int low = jis ? 0x21 : 1;
  int high = jis ? 0x7E : 94;
  for (int part : parts) {
    if (part < low || part > high) throw RunError(err::kSyntaxError);
  }
  return (parts[0] - low) * 94 + (parts[1] - low) + 256;
}

double radixValue(Scan& scan, bool& mantissaDigits, bool percentSuffix = true) {
  scan.next();  // the "&"
  int radix = 8;
  bool code = false;
  bool jis = false;
  switch (scan.peek()) {
    case 'H':
      radix = 16;
      scan.next();
      break;
    case 'O':
      scan.next();
      break;
    case 'J':
      code = jis = true;
      scan.next();
      break;
    case 'K':
      code = true;
      scan.next();
      break;
    default:
      break;
  }
  bool negative = false;
  if (scan.peek() == '+' || scan.peek() == '-') {
    negative = scan.peek() == '-';
    scan.next();
  }
  double digits = 0.0;
  mantissaDigits = code;
  if (code) {
    digits = codeValue(scan, jis);
  } else {
    std::uint64_t amount = 0;
    bool any = false;
    for (int d; (d = digitValue(scan.peek(), radix)) >= 0; scan.next()) {
      any = true;
      if (amount < (1ULL << 32))
        amount = amount * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
    }
    mantissaDigits = any;
    if (amount >= (1ULL << 32)) amount = 1ULL << 32;  // too large: worth 0, but counts as large
    digits = static_cast<double>(amount);
    if (!any) digits = 0.0;
  }
  scan.skip(false);
  int suffix = scan.peek();
  if (suffix == '&' || (percentSuffix && suffix == '%')) scan.takeSuffix();
  if (suffix == '&') checkLongSuffix(digits, negative, true);
  double value = digits >= 4294967296.0 ? 0.0 : digits;
  if (!negative && value < 65536.0 && suffix != '&' && value >= 32768.0) value -= 65536.0;
  if (negative && value != 0.0) value = -value;
  if (percentSuffix && suffix == '%') checkIntegerSuffix(value, true);
  return value;
}

}  // namespace

namespace detail {

bool plainDecimalPrefixByBytes(std::string_view text, std::size_t& length, double& value) {
  const char* const begin = text.data();
  // Nineteen bytes hold no more digits than 64 bits take; longer runs take the full scan.
  const char* const end = begin + (text.size() < 20 ? text.size() : 20);
  const char* p = begin;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  std::uint64_t whole = 0;
  while (p < end && static_cast<unsigned char>(*p - '0') < 10)
    whole = whole * 10 + static_cast<unsigned char>(*p++ - '0');
  int fractionDigits = 0;
  if (p < end && *p == '.') {
    const char* fraction = ++p;
    while (p < end && static_cast<unsigned char>(*p - '0') < 10)
      whole = whole * 10 + static_cast<unsigned char>(*p++ - '0');
    fractionDigits = static_cast<int>(p - fraction);
  }
  length = static_cast<std::size_t>(p - begin);
  // The rule of plainDecimalPrefix: w of at most 2^53, one rounded division.
  if (length > 19 || whole > (std::uint64_t{1} << 53)) return false;
  value = static_cast<double>(whole) / kExactPowersOfTen[fractionDigits];
  if (negative && value != 0.0) value = -value;
  return true;
}

}  // namespace detail

double numberFromText(std::string_view text, TextMode mode, bool* mantissaDigits,
                      bool percentSuffix, NumberBytes* taken) {
  bool digits = false;
#ifndef ZUNTA_CAREFUL_ONLY
  double quick = 0.0;
  std::size_t length = 0;
  // A plain decimal worth 0 may be "." or "-": the full scan tells.
  if (plainDecimalPrefix(text, length, quick) && length == text.size() && quick != 0.0) {
    if (mantissaDigits != nullptr) *mantissaDigits = true;
    if (taken != nullptr) *taken = {0, length};
    return quick;
  }
#endif
  Scan scan(text, mode);
  double value = scan.peek() == '&' ? radixValue(scan, digits, percentSuffix)
                                    : decimalValue(scan, digits, percentSuffix);
  if (mantissaDigits != nullptr) *mantissaDigits = digits;
  if (taken != nullptr) *taken = scan.taken();
  return value;
}

bool readsAsWholeNumber(std::string_view text, TextMode mode) {
  Scan scan(text, mode);
  if (!scan.examinedAll()) return false;
  bool digits = false;
  try {
    if (scan.peek() == '&') {
      radixValue(scan, digits);
    } else {
      decimalValue(scan, digits);
    }
  } catch (const RunError&) {
    return false;  // no value item reads it
  }
  scan.skip(true);
  return digits && scan.atEnd();
}

}  // namespace zunta
