#pragma once

#include <cstddef>
#include <string_view>

#include "text/text_mode.h"

namespace zunta {

/// A value item's number read with a decimal comma.
struct CommaNumber {
  /// What numberFromText gives for the same text with the comma as its
  /// point and the grouping points left out: "1.234,5" is 1234.5 exactly
  /// as "1234.5" is, rounding and all.
  double value = 0.0;
  /// The bytes the number took, from its first (a sign, a digit, the comma)
  /// to its last (a type suffix looked at, too); blanks before it are not
  /// taken, nor anything after it.
  std::size_t begin = 0;
  std::size_t end = 0;
  /// A digit before any exponent (without one the value is 0).
  bool mantissaDigits = false;
  /// A point ended the number and a digit follows it directly ("1.5").
  bool pointEndedBeforeDigit = false;
  /// The text is a radix form ("&H1F"), which a decimal comma leaves as it
  /// is: read it as without one. Nothing else here is set then.
  bool radix = false;
};

/// The decimal form of numberFromText, with the roles of its marks
/// changed: a comma is the decimal point (a second comma ends the number);
/// a point right after a digit of the whole part, followed by exactly three
/// digits and then a point, the comma, a blank (or TAB, CR, LF) or the end
/// of the text, groups thousands and counts for nothing ("1.234.567" is
/// 1234567); any other point ends the number ("1.5" is 1). The rest is as
/// numberFromText reads it: the full-width folding, leading blanks, TABs
/// and LFs skipped, blanks ignored inside, the E or D exponent, at most 255
/// characters examined. With `typeSuffixes` a "%" or "&" after the number
/// is looked at and raises RunError 13 where it does not fit; without them
/// what follows is left to the caller (a unit); without `percentSuffix` a
/// "%" is left to it too. Raises RunError 6 beyond the double range.
CommaNumber readDecimalComma(std::string_view item, TextMode mode, bool typeSuffixes = true,
                             bool percentSuffix = true);

}  // namespace zunta
