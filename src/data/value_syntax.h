#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "number/number_from_text.h"
#include "number/single.h"
#include "number/units.h"
#include "text/text_mode.h"

namespace zunta {

/// A value item as read, with what the warnings want of its text.
struct ValueRead {
  /// The value, scaled by its unit where units are read.
  Single number;
  /// It holds a digit of a mantissa.
  bool heldNumber = true;
  /// Without --decimal-comma and with a delimiter other than the comma: the
  /// number is followed by a comma and a digit, a decimal comma. With it: a
  /// point ended the number and a digit follows it ("1.5").
  bool decimalComma = false;
  /// Units are not read and the number is followed directly by a unit with
  /// a letter, as "151M" or "2.5GiB" (hasLetterUnit).
  bool unit = false;
  /// The unit read after the number (--units).
  std::optional<Unit> scaledBy;
  /// The item's bytes the number was read from, with the unit read (and the
  /// blank before it): the value as written.
  NumberBytes written;
};

/// What a reading's values are written in: the text mode, the delimiter (a
/// comma inside a value is a decimal comma only with another one), and
/// whether units (--units) and a decimal comma (--decimal-comma) are read.
struct ValueSyntax {
  TextMode mode = TextMode::kShiftJis;
  char delimiter = ',';
  bool units = false;
  bool decimalComma = false;
};

/// The one reading of a value item's bytes, every form the values may take.
/// With units, a unit may follow the number directly or after one blank
/// ("16318412 kB"); the item reader puts such a blank and unit into the
/// item only where they are the last item of their line.
/// The quick record reads take a short plain decimal on their own
/// (quick::readShortPlainValue) and leave every other form to it.
ValueRead readValue(std::string_view text, const ValueSyntax& syntax);

/// True when a value item's `text` is a number as the layout's readings and
/// the hints test it: the value rules read it as a number that takes the
/// whole item, blanks and TABs at its ends skipped (a type suffix is text,
/// so "45%" is none); with units a number and its unit, with a decimal comma
/// such a number; a quoted item is none.
bool isNumberItem(std::string_view text, const ValueSyntax& syntax);

/// True when `text` is a number, one blank and a unit, as readValue reads
/// it with units ("16318412 kB").
bool isNumberBlankUnit(std::string_view text, const ValueSyntax& syntax);

}  // namespace zunta
