#include "number/number_text.h"

#include <array>
#include <cstring>

namespace zunta {

namespace {

constexpr std::uint64_t kPow10[] = {1ULL,
                                    10ULL,
                                    100ULL,
                                    1000ULL,
                                    10000ULL,
                                    100000ULL,
                                    1000000ULL,
                                    10000000ULL,
                                    100000000ULL,
                                    1000000000ULL,
                                    10000000000ULL,
                                    100000000000ULL,
                                    1000000000000ULL,
                                    10000000000000ULL,
                                    100000000000000ULL,
                                    1000000000000000ULL,
                                    10000000000000000ULL,
                                    100000000000000000ULL};

constexpr std::uint32_t kPow5[] = {1,       5,        25,        125,       625,
                                   3125,    15625,    78125,     390625,    1953125,
                                   9765625, 48828125, 244140625, 1220703125};

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr auto kPow5Wide = [] {
  std::array<unsigned __int128, 41> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

// A small unsigned big number, enough for a 24-bit significand times 5^60.
struct BigNumber {
  std::uint32_t limb[8] = {};
  int used = 1;

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < used; ++i) {
      std::uint64_t product = static_cast<std::uint64_t>(limb[i]) * factor + carry;
      limb[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limb[used++] = static_cast<std::uint32_t>(carry);
  }

  // The number shifted right by `shift` bits; the caller knows it fits 64 bits.
  std::uint64_t shiftedRight(int shift) const {
    std::uint64_t result = 0;
    for (int bit = 0; bit < 64; bit += 32) {
      int from = shift + bit;
      int index = from / 32;
      int offset = from % 32;
      std::uint64_t word = 0;
      if (index < used) word = limb[index] >> offset;
      if (offset != 0 && index + 1 < used)
        word |= static_cast<std::uint64_t>(limb[index + 1]) << (32 - offset);
      result |= (word & 0xFFFFFFFFULL) << bit;
    }
    return result;
  }
};

// floor(m * 2^e * 10^s), exactly, for a result below 2^64.
std::uint64_t scaledFloor(std::uint32_t m, int e, int s) {
  if (s >= 0 && s <= 40) {
    // 5^40 times a 24-bit significand stays below 2^118.
    unsigned __int128 product =
        static_cast<unsigned __int128>(m) * kPow5Wide[static_cast<std::size_t>(s)];
    int t = e + s;
    if (t >= 0) return static_cast<std::uint64_t>(product << t);
    return static_cast<std::uint64_t>(product >> -t);
  }
  if (s >= 0) {
    BigNumber product;
    product.limb[0] = m;
    for (int left = s; left > 0; left -= 13) product.multiply(kPow5[left < 13 ? left : 13]);
    int t = e + s;
    if (t >= 0) return product.shiftedRight(0) << t;
    return product.shiftedRight(-t);
  }
  // A number this large has an exponent of at least its decimal shift, so the
  // numerator is a whole number below 2^128.
  int r = -s;
  unsigned __int128 numerator = static_cast<unsigned __int128>(m) << (e - r);
  unsigned __int128 five = 1;
  for (int i = 0; i < r; ++i) five *= 5;
  return static_cast<std::uint64_t>(numerator / five);
}

// The seven significant digits of a non-zero single after both roundings,
// and the number of digits that stand before the decimal point.
struct SevenDigits {
  std::uint32_t digits;  // 1000000 to 9999999
  int point;
};

// The decimal digits of n, from 1 on.
int digitCount(std::uint32_t n) {
  const int guess = ((32 - __builtin_clz(n)) * 1233) >> 12;  // the bits' digits, or one less
  return guess + (n >= kPow10[guess] ? 1 : 0);
}

// The seven digits of any single, the long way: through seventeen of them.
[[gnu::noinline]] SevenDigits sevenDigitsOfAny(std::uint32_t m, int e) {
  // Seventeen significant digits, cut off: enough for the half-up rounding to 16.
  // The power of two gives the power of ten to within one, put right below.
  int binaryExponent = e + 23;
  int s = 16 - ((binaryExponent * 1233) >> 12);
  // The estimate is never above the true power, so q has 17 or 18 digits.
  std::uint64_t q = scaledFloor(m, e, s);
  if (q >= kPow10[17]) {
    q /= 10;
    --s;
  }
  int point = 17 - s;

  // Half up to 16 digits, then half up to 7, in one step: the ten digits cut
  // off carry into the seventh exactly when they are 4999999995 or more.
  std::uint64_t digits7 = q / kPow10[10];
  if (q - digits7 * kPow10[10] >= 4999999995u) ++digits7;
  if (digits7 == kPow10[7]) {
    digits7 = kPow10[6];
    ++point;
  }
  return {static_cast<std::uint32_t>(digits7), point};
}

inline SevenDigits sevenDigits(Single x) {
  // The magnitude as m * 2^e with a whole m.
  std::uint32_t bits = x.bits();
  std::uint32_t m = (bits & 0x7FFFFFu) | 0x800000u;
  int e = static_cast<int>((bits >> 23) & 0xFF) - 150;

  // From 1 to below 10^7, the common values: m times the power of ten that
  // gives seven digits before the point is exact in 64 bits, and so is the
  // test of the fraction below them.
  if (e >= -23 && e <= 0) {
    const int shift = -e;
    int point = digitCount(m >> shift);
    if (point <= 7) {
      const std::uint64_t scaled = m * kPow10[7 - point];  // below 2^44
      std::uint64_t digits7 = scaled >> shift;
      const std::uint64_t fraction = scaled & ((std::uint64_t{1} << shift) - 1);
      // Half up to 16 digits, then to 7: the ten digits after the seventh,
      // fraction * 10^10 / 2^shift, are 4999999995 or more.
      if (fraction * kPow10[10] >= std::uint64_t{4999999995} << shift) ++digits7;
      if (digits7 == kPow10[7]) {
        digits7 = kPow10[6];
        ++point;
      }
      return {static_cast<std::uint32_t>(digits7), point};
    }
  }
  return sevenDigitsOfAny(m, e);
}

// Seven digits without their trailing zeros, at most six of them: halving
// the zeros looked for, not one at a time.
int significantDigits(std::uint32_t digits) {
  int zeros = 0;
  if (digits % 10000 == 0) {
    digits /= 10000;
    zeros = 4;
  }
  if (digits % 100 == 0) {
    digits /= 100;
    zeros += 2;
  }
  if (digits % 10 == 0) ++zeros;
  return 7 - zeros;
}

// The digits and the point in one word: the point, offset to be positive,
// above the 24 bits the digits take.
constexpr int kPointOffset = 128;
static_assert(9999999 < (1 << 24), "seven digits fit 24 bits");

SevenDigits unpacked(NumberDigits digits) {
  return {digits.packed & 0xFFFFFFu, static_cast<int>(digits.packed >> 24) - kPointOffset};
}

}  // namespace

NumberDigits numberDigits(Single x) {
  if (x.isZero()) return {NumberDigits::kZero};
  const SevenDigits seven = sevenDigits(x);
  return {seven.digits | static_cast<std::uint32_t>(seven.point + kPointOffset) << 24};
}

std::size_t numberTextLength(Single x) {
  return numberTextLength(numberDigits(x));
}

std::size_t numberTextLength(NumberDigits digits) {
  if (digits.packed == NumberDigits::kZero) return 2;
  SevenDigits seven = unpacked(digits);
  int k = significantDigits(seven.digits);
  int point = seven.point;
  if (point <= 7 && point - k >= -7) {
    if (point <= 0) return static_cast<std::size_t>(2 - point + k);
    if (point < k) return static_cast<std::size_t>(2 + k);
    return static_cast<std::size_t>(1 + point);
  }
  return static_cast<std::size_t>(k > 1 ? k + 6 : 6);
}

namespace {

// The text of a single that is not zero, from its seven digits.
inline std::size_t formatSevenDigits(Single x, SevenDigits seven, char* out) {
  const int point = seven.point;
  out[0] = x.isNegative() ? '-' : ' ';

  // The seven digits, two at a time, right after the sign; then without
  // their trailing zeros, which a whole number keeps up to its point.
  char* const digits = out + 1;
  std::uint32_t d = seven.digits;
  std::memcpy(digits + 5, kDigitPairs + 2 * (d % 100), 2);
  d /= 100;
  std::memcpy(digits + 3, kDigitPairs + 2 * (d % 100), 2);
  d /= 100;
  std::memcpy(digits + 1, kDigitPairs + 2 * (d % 100), 2);
  digits[0] = static_cast<char>('0' + d / 100);
  int k = 7;
  while (digits[k - 1] == '0') --k;

  // Eight bytes move whatever the count: out has room to spare, and only
  // the text's length counts.
  auto moveRight = [](char* from, int by) {
    char eight[8];
    std::memcpy(eight, from, 8);
    std::memcpy(from + by, eight, 8);
  };
  if (point <= 7 && point - k >= -7) {
    if (point >= k) return static_cast<std::size_t>(1 + point);
    if (point > 0) {
      moveRight(digits + point, 1);
      digits[point] = '.';
      return static_cast<std::size_t>(2 + k);
    }
    // A point, then zeros up to the digits.
    char eight[8];
    std::memcpy(eight, digits, 8);
    constexpr char kZeros[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};
    std::memcpy(digits + 1, kZeros, sizeof kZeros);
    std::memcpy(digits + 1 - point, eight, 8);
    digits[0] = '.';
    return static_cast<std::size_t>(2 - point + k);
  }
  std::size_t n = 2;
  if (k > 1) {
    moveRight(digits + 1, 1);
    digits[1] = '.';
    n += static_cast<std::size_t>(k);
  }
  int exponent = point - 1;
  int magnitudeExponent = exponent >= 0 ? exponent : -exponent;
  out[n++] = 'E';
  out[n++] = exponent >= 0 ? '+' : '-';
  out[n++] = static_cast<char>('0' + magnitudeExponent / 10);
  out[n++] = static_cast<char>('0' + magnitudeExponent % 10);
  return n;
}

std::size_t formatZero(char* out) {
  out[0] = ' ';
  out[1] = '0';
  return 2;
}

}  // namespace

std::size_t formatNumberText(Single x, char* out) {
  if (x.isZero()) return formatZero(out);
  return formatSevenDigits(x, sevenDigits(x), out);
}

std::size_t formatNumberText(Single x, NumberDigits digits, char* out) {
  if (digits.packed == NumberDigits::kUnknown) return formatNumberText(x, out);
  if (digits.packed == NumberDigits::kZero) return formatZero(out);
  return formatSevenDigits(x, unpacked(digits), out);
}

std::string numberText(Single x) {
  char out[kMaxNumberText];
  return std::string(out, formatNumberText(x, out));
}

std::string integerText(std::int64_t n) {
  std::string text(1, n < 0 ? '-' : ' ');
  std::uint64_t magnitude =
      n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  char buffer[24];
  int length = 0;
  do {
    buffer[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (length > 0) text += buffer[--length];
  return text;
}

}  // namespace zunta
