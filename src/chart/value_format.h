#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/data_table.h"
#include "number/number_forms.h"
#include "number/number_text.h"
#include "number/single.h"

namespace zunta {

/// How a chart prints its values, chosen once per chart: its texts, their
/// widths and the room they take. The measurements, both writers and the
/// warnings ask it, so a new way of printing values is a new kind here.
///
/// A text's blank goes after it in the Shift-JIS mode's form (the printed
/// form: the text, whose sign takes a column, then a blank) and before it in
/// Linux text's (a blank, the value's own text, nothing after it); a width
/// counts that blank in Linux text, and not in the printed form, so the bar
/// area's formula holds for both.
class ValueFormat {
 public:
  enum class Kind : std::uint8_t {
    kSevenDigits,  // a single's seven-digit text (numberText), a blank after it
    kExactCount,   // an exact count (--count) as its digits, a blank before them
    kAsWritten,    // the value as written (DataTable::valueTexts), a blank before
                   // it; one without a text written as a number (shortestNumberText)
  };
  /// What measuring a value keeps for writing it, so it is worked out once:
  /// a single's digits (unknown when it was not measured).
  using Memo = NumberDigits;
  /// Room for one text, in bytes, as writing it asks.
  static constexpr std::size_t kRoom = std::max(kMaxNumberText, 1 + kMostBytesAsWritten);
  static_assert(1 + kMaxNumberForm <= kRoom, "a value written as a number fits");

  constexpr ValueFormat() = default;
  constexpr explicit ValueFormat(Kind kind) : kind_(kind) {}
  constexpr Kind kind() const { return kind_; }
  /// A blank follows the text (the printed form); in Linux text nothing does.
  constexpr bool blankAfter() const { return kind_ == Kind::kSevenDigits; }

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
  /// The same for an exact count: its digits after the blank that a sign
  /// would take.
  static std::size_t measureCount(std::uint64_t count, std::size_t widest) {
    return std::max(widest, integerText(static_cast<std::int64_t>(count)).size());
  }
  /// The same for a value as written, `written` of `columns` (none: the
  /// value written as a number), and the blank before it.
  static std::size_t measureWritten(std::string_view written, std::size_t columns, Single value,
                                    std::size_t widest) {
    if (written.empty()) [[unlikely]] {
      char number[kMaxNumberForm];
      columns = formatShortestNumber(value, number);
    }
    return std::max(widest, columns + 1);
  }

  /// The text of `value` (`memo` as measured, or unknown), of `count` for
  /// exact counts, or `written` (which lies in a LabelTable, as the values'
  /// texts do, or is empty) into `out`, which holds kRoom bytes; its length.
  std::size_t write(Single value, Memo memo, std::int64_t count, std::string_view written,
                    char* out) const {
    if (kind_ == Kind::kExactCount) [[unlikely]]
      return writeCount(count, out);
    if (kind_ == Kind::kAsWritten) return writeAs<Kind::kAsWritten>(value, memo, written, out);
    return writeAs<Kind::kSevenDigits>(value, memo, written, out);
  }
  /// The same for a format that prints the value itself (any but exact
  /// counts), of the kind `kKind`, as the quick writer needs it.
  template <Kind kKind>
  static std::size_t writeAs(Single value, Memo memo, std::string_view written, char* out) {
    static_assert(kKind != Kind::kExactCount, "counts are no values");
    if constexpr (kKind == Kind::kSevenDigits) {
      return formatNumberText(value, memo, out);
    } else {
      out[0] = ' ';
      if (written.empty()) [[unlikely]]
        return 1 + formatShortestNumber(value, out + 1);
      // Most texts are short: one block, as the table keeps room after each.
      if (written.size() <= kWrittenBlock) {
        std::memcpy(out + 1, written.data(), kWrittenBlock);
      } else {
        std::memcpy(out + 1, written.data(), written.size());
      }
      return 1 + written.size();
    }
  }
  /// The text of `value` alone, as the warnings quote it.
  std::string text(Single value) const { return numberText(value); }

 private:
  static constexpr std::size_t kWidestFixedText = 9;
  static constexpr std::size_t kWrittenBlock = 32;
  static_assert(kWrittenBlock <= LabelTable::kReadAhead && 1 + kWrittenBlock <= kRoom,
                "a block is read within a text's room and written within the format's");
  static std::size_t writeCount(std::int64_t count, char* out) {
    const std::string digits = integerText(count);
    std::copy(digits.begin(), digits.end(), out);
    return digits.size();
  }

  Kind kind_ = Kind::kSevenDigits;
};

}  // namespace zunta
