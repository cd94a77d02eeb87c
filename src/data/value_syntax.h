#pragma once

#include <cstddef>
#include <string_view>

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
/// The quick record reads take a short plain decimal on their own
/// (quick::readShortPlainValue) and leave every other form to it.
ValueRead readValue(std::string_view text, const ValueSyntax& syntax);

/// True when `item` is a decimal number (not a radix form) followed directly
/// by one of the letters K M G T P (either case), alone or with "i", "B" or
/// "iB" after it, and then only blanks and TABs: a size as du -h prints it.
bool hasUnitAfterNumber(std::string_view item);

}  // namespace zunta
