#include "number/number_forms.h"

#include <cstdint>

#include "number/number_from_text.h"

namespace zunta {

namespace detail {

LeadingDigits leadingDigits(Single x) {
  // The magnitude as m * 2^e with a whole m, split into its whole part and
  // a fraction of 160 bits, which holds the 149 bits a single can have.
  const std::uint32_t bits = x.bits();
  const std::uint32_t m = (bits & 0x7FFFFFu) | 0x800000u;
  const int e = static_cast<int>((bits >> 23) & 0xFF) - 150;
  unsigned __int128 whole = 0;
  std::uint32_t fraction[5] = {};  // the lowest 32 bits first
  auto placeFraction = [&](std::uint32_t part) {
    const int at = 160 + e;  // the bit where the part's lowest bit lands
    const std::uint64_t shifted = static_cast<std::uint64_t>(part) << (at % 32);
    const auto limb = static_cast<std::size_t>(at / 32);
    fraction[limb] |= static_cast<std::uint32_t>(shifted);
    if (limb + 1 < 5) fraction[limb + 1] |= static_cast<std::uint32_t>(shifted >> 32);
  };
  if (e >= 0) {
    whole = static_cast<unsigned __int128>(m) << e;
  } else if (e > -24) {
    whole = m >> -e;
    placeFraction(m & ((1u << -e) - 1));
  } else {
    placeFraction(m);
  }

  LeadingDigits out{0, 0, false};
  int count = 0;
  auto take = [&](unsigned digit) {
    if (count < 10) {
      out.digits = out.digits * 10 + digit;
      ++count;
    } else if (digit != 0) {
      out.beyond = true;
    }
  };
  // The whole part's digits, lowest first, then taken from the highest.
  unsigned char wholeDigits[40];
  int wholeCount = 0;
  for (; whole != 0; whole /= 10)
    wholeDigits[wholeCount++] = static_cast<unsigned char>(whole % 10);
  out.point = wholeCount;
  for (int i = wholeCount; i-- > 0;) take(wholeDigits[i]);
  // The fraction's digits: each is what a multiplication by ten carries out.
  auto fractionLeft = [&] {
    return (fraction[0] | fraction[1] | fraction[2] | fraction[3] | fraction[4]) != 0;
  };
  while (count < 10 && fractionLeft()) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : fraction) {
      const std::uint64_t product = static_cast<std::uint64_t>(limb) * 10 + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (count == 0 && carry == 0) {
      --out.point;  // a zero before the first significant digit
    } else {
      take(static_cast<unsigned>(carry));
    }
  }
  if (fractionLeft()) out.beyond = true;
  for (; count < 10; ++count) out.digits *= 10;
  return out;
}

}  // namespace detail

namespace {

// The significant digits of `digits` (its zeros at the end dropped) into
// `d`, the first first; how many there are.
int significantDigits(std::uint64_t digits, char (&d)[10]) {
  while (digits % 10 == 0) digits /= 10;
  int k = 0;
  for (std::uint64_t rest = digits; rest != 0; rest /= 10)
    d[k++] = static_cast<char>('0' + rest % 10);
  for (int i = 0; i < k / 2; ++i) {
    const char c = d[i];
    d[i] = d[k - 1 - i];
    d[k - 1 - i] = c;
  }
  return k;
}

// The exponent form of 0.d * 10^point, of the `k` digits `d`, at `out`:
// the first digit, the rest after a point, "e", the sign and the
// exponent's two or three digits; its length.
std::size_t writeExponentForm(const char* d, int k, int point, char* out) {
  std::size_t n = 0;
  out[n++] = d[0];
  if (k > 1) {
    out[n++] = '.';
    for (int i = 1; i < k; ++i) out[n++] = d[i];
  }
  const int exponent = point - 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  out[n++] = 'e';
  out[n++] = exponent < 0 ? '-' : '+';
  if (magnitude >= 100) out[n++] = static_cast<char>('0' + magnitude / 100);
  out[n++] = static_cast<char>('0' + magnitude / 10 % 10);
  out[n++] = static_cast<char>('0' + magnitude % 10);
  return n;
}

}  // namespace

namespace detail {

std::size_t writeForm(bool negative, std::uint64_t digits, int point, char* out) {
  char d[10];
  const int k = significantDigits(digits, d);
  std::size_t n = 0;
  if (negative) out[n++] = '-';
  if (point >= 10 || point <= -3) return n + writeExponentForm(d, k, point, out + n);
  auto put = [&](char c, int times = 1) {
    for (int i = 0; i < times; ++i) out[n++] = c;
  };
  if (point <= 0) {
    put('0');
    put('.');
    put('0', -point);
    for (int i = 0; i < k; ++i) put(d[i]);
  } else {
    for (int i = 0; i < k; ++i) {
      if (i == point) put('.');
      put(d[i]);
    }
    put('0', point - k);
  }
  return n;
}

}  // namespace detail

namespace {

constexpr std::uint64_t kPow10[] = {1,       10,       100,       1000,       10000,      100000,
                                    1000000, 10000000, 100000000, 1000000000, 10000000000};

// The digits q (p of them, 0.q * 10^point) after a unit more in their
// last place: a carry out of the first leaves 1 and moves the point.
struct Rounded {
  std::uint64_t digits;
  int point;
};
Rounded upOne(std::uint64_t q, int p, int point) {
  if (q + 1 == kPow10[p]) return {kPow10[p - 1], point + 1};
  return {q + 1, point};
}

// What the load reads the text of 0.digits * 10^point as is `magnitude`.
bool readsBackAs(Rounded r, Single magnitude) {
  char text[kMaxNumberForm];
  const std::size_t length = detail::writeForm(false, r.digits, r.point, text);
  const double value = numberFromText(std::string_view(text, length), TextMode::kUtf8);
  // At the midpoint below 2^128 or beyond, toSingle raises: no single reads so.
  if (!(value < 0x1.ffffffp127)) return false;
  return toSingle(value).bits() == magnitude.bits();
}

}  // namespace

namespace detail {

FourDigits fourDigits(Single x) {
  const LeadingDigits lead = leadingDigits(x);
  const std::uint64_t unit = kPow10[6];
  const std::uint64_t q = lead.digits / unit;
  const std::uint64_t r = lead.digits % unit;
  const bool up = 2 * r > unit || (2 * r == unit && (lead.beyond || q % 2 == 1));
  const Rounded chosen = up ? upOne(q, 4, lead.point) : Rounded{q, lead.point};
  return {chosen.digits, chosen.point};
}

}  // namespace detail

std::size_t formatShortestNumber(Single x, char* out) {
  if (x.isZero()) {
    out[0] = '0';
    return 1;
  }
  const Single magnitude = Single::fromBits(x.bits() & 0x7FFFFFFFu);
  const detail::LeadingDigits lead = detail::leadingDigits(x);
  // Of p digits, only the two that enclose x can be the nearest that read
  // back as x: any other lies farther on the same side. Nine always do.
  for (int p = 1;; ++p) {
    const std::uint64_t unit = kPow10[10 - p];
    const std::uint64_t q = lead.digits / unit;
    const std::uint64_t r = lead.digits % unit;
    const Rounded below{q, lead.point};
    if (r == 0 && !lead.beyond)  // x itself
      return detail::writeForm(x.isNegative(), below.digits, below.point, out);
    const Rounded above = upOne(q, p, lead.point);
    const bool belowReads = readsBackAs(below, magnitude);
    const bool aboveReads = readsBackAs(above, magnitude);
    // The nearer; on a tie, the even one.
    const bool nearerAbove = 2 * r > unit || (2 * r == unit && (lead.beyond || q % 2 == 1));
    bool up = aboveReads;
    if (belowReads == aboveReads) {
      if (!belowReads && p < 9) continue;
      up = nearerAbove;
    }
    const Rounded chosen = up ? above : below;
    return detail::writeForm(x.isNegative(), chosen.digits, chosen.point, out);
  }
}

std::string shortestNumberText(Single x) {
  char out[kMaxNumberForm];
  return std::string(out, formatShortestNumber(x, out));
}

std::size_t formatFourDigits(Single x, char* out) {
  if (x.isZero()) {
    out[0] = '0';
    return 1;
  }
  const detail::FourDigits four = detail::fourDigits(x);
  return detail::writeForm(x.isNegative(), four.digits, four.point, out);
}

std::string fourDigitText(Single x) {
  char out[kMaxNumberForm];
  return std::string(out, formatFourDigits(x, out));
}

}  // namespace zunta
