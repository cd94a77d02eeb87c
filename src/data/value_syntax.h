#pragma once

#include <cstddef>
#include <string_view>

#include "number/number_from_text.h"
#include "number/single.h"
#include "text/text_mode.h"

namespace zunta {

/// A value item as read, with what the warnings want of its text.
struct ValueRead {
  Single number;
  /// It holds a digit of a mantissa.
  bool heldNumber = true;
  /// With a delimiter other than the comma: the number is followed by a
  /// comma and a digit, a decimal comma.
  bool decimalComma = false;
  /// The number is followed by a unit it does not read, as "151M" or
  /// "2.5GiB" (hasUnitAfterNumber).
  bool unit = false;
};

/// What a reading's values are written in: the text mode and the delimiter
/// (a comma inside a value is a decimal comma only with another one).
struct ValueSyntax {
  TextMode mode = TextMode::kShiftJis;
  char delimiter = ',';
};

/// The one reading of a value item's bytes, every form the values may take.
ValueRead readValue(std::string_view text, const ValueSyntax& syntax);

/// The value's quick way: a short plain decimal at `at`, which lies at the
/// start of kShortDecimalSpan bytes that can be read, not 0 (0 may be
/// written without a digit, which the careful way tells); false where
/// readValue must read. `length` is its bytes.
inline bool readShortPlainValue(const char* at, std::size_t& length, Single& value) {
  double decimal = 0.0;
  if (!detail::shortPlainDecimal(at, length, decimal) || decimal == 0.0) return false;
  value = toSingleWithinRange(decimal);  // a short plain decimal
  return true;
}

/// True when `item` is a decimal number (not a radix form) followed directly
/// by one of the letters K M G T P (either case), alone or with "i", "B" or
/// "iB" after it, and then only blanks and TABs: a size as du -h prints it.
bool hasUnitAfterNumber(std::string_view item);

}  // namespace zunta
