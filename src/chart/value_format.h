#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "number/number_text.h"
#include "number/single.h"

namespace zunta {

/// How a chart prints its values, chosen once per chart: its texts, their
/// widths and the room they take. The measurements, both writers and the
/// warnings ask it, so a new way of printing values is a new kind here.
class ValueFormat {
 public:
  enum class Kind : std::uint8_t {
    kSevenDigits,  // a single's seven-digit text (numberText)
    kExactCount,   // an exact count (--count) as its digits
  };
  /// What measuring a value keeps for writing it, so it is worked out once:
  /// a single's digits (unknown when it was not measured).
  using Memo = NumberDigits;
  /// Room for one text, in bytes, as writing it asks.
  static constexpr std::size_t kRoom = kMaxNumberText;

  constexpr ValueFormat() = default;
  constexpr explicit ValueFormat(Kind kind) : kind_(kind) {}
  constexpr Kind kind() const { return kind_; }

  /// The widest text so far once `value` is measured, from `widest`; its
  /// digits go to `memo` where they are worked out.
  std::size_t measure(Single value, std::size_t widest, Memo& memo) const {
    // A text in fixed form has at most 9 bytes; once one has 9, only values
    // that may take the exponent form (below 1 or from 9999999 on) can be
    // wider.
    const float magnitude = std::fabs(value.value());
    if (widest >= kWidestFixedText && magnitude >= 1.0f && magnitude < 9999999.0f) return widest;
    memo = numberDigits(value);
    return std::max(widest, numberTextLength(memo));
  }
  /// The same for an exact count.
  static std::size_t measureCount(std::uint64_t count, std::size_t widest) {
    return std::max(widest, integerText(static_cast<std::int64_t>(count)).size());
  }

  /// The text of `value` (`memo` as measured, or unknown) or, for exact
  /// counts, of `count` into `out`, which holds kRoom bytes; its length.
  std::size_t write(Single value, Memo memo, std::int64_t count, char* out) const {
    if (kind_ == Kind::kExactCount) [[unlikely]]
      return writeCount(count, out);
    return writeValue(value, memo, out);
  }
  /// The same for a format that prints the value itself (any but exact
  /// counts), as the quick writer needs it.
  std::size_t writeValue(Single value, Memo memo, char* out) const {
    return formatNumberText(value, memo, out);
  }
  /// The text of `value` alone, as the warnings quote it.
  std::string text(Single value) const { return numberText(value); }

 private:
  static constexpr std::size_t kWidestFixedText = 9;
  static std::size_t writeCount(std::int64_t count, char* out) {
    const std::string digits = integerText(count);
    std::copy(digits.begin(), digits.end(), out);
    return digits.size();
  }

  Kind kind_ = Kind::kSevenDigits;
};

}  // namespace zunta
