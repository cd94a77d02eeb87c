#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "number/single.h"

namespace zunta {

/// What a unit after a value's decimal multiplies it by.
enum class UnitKind : std::uint8_t {
  kBinary,   // K M G T P E or k, alone, with "i" or with "iB": powers of 1,024
  kDecimal,  // the same letters with "B" alone ("kB", "MB"): powers of 1,000
  kPercent,  // "%": 1
  kBytes,    // "B" alone: 1
};

/// A unit as written after a decimal.
struct Unit {
  UnitKind kind;
  int power;        // 1 for K (k) to 6 for E; 0 for "B" and "%"
  char letter;      // as written: 'K', 'k', 'M', 'G', 'T', 'P' or 'E'; 0 for "B" and "%"
  bool binaryMark;  // an "i" after the letter
  bool bytes;       // a "B": after the letter or alone
  /// The bytes the unit takes, the blank before it included.
  std::size_t length;

  /// 1,024 or 1,000 to the power; 1 for "B" and "%". Exact as a double.
  double multiplier() const;
};

/// The unit that `rest`, the bytes of a value item after its decimal, starts
/// with: K M G T P E or k, alone or followed by "i", "B" or "iB"; or "B"; or
/// "%"; then nothing but blanks and TABs up to the item's end (which is
/// where `rest` ends). An "E" is a unit only with "i" or "B" after it (else
/// it is the decimal's exponent letter, as in "5E" or "1E3"). With
/// `blankBefore`, one blank may stand before the unit ("16318412 kB").
/// Nothing for anything else: "m", "Q", "KB2", "Kb", "5K x".
std::optional<Unit> readUnit(std::string_view rest, bool blankBefore);

/// True when `rest` (as for readUnit) is a unit with a letter written
/// directly after the decimal, the values that are read without their unit
/// when units are not read: "185M", "2.5GiB", "4kB"; not "5B" nor "12%".
bool hasLetterUnit(std::string_view rest);

/// Room for a scale text with its unit, in bytes (it has at most 13).
inline constexpr std::size_t kMaxScaleText = 24;

/// The scale's S written with four significant digits (formatFourDigits), in
/// the values' unit: `kind` is the kind of every charted unit, `first` the
/// first charted unit that has a letter (for kBinary it may be "B" alone).
/// - kBinary, kDecimal: S in the largest power of 1,024 (1,000) up to E that
///   leaves it at least 1 once rounded, with the letter, K lower-case when
///   `first` wrote "k", and `first`'s "i" or "iB" (kBinary; "iB" when `first`
///   is "B" alone) or "B" (kDecimal): "2.5M", "2.5MiB", "1.5kB"; S of 1023.99
///   rounds to 1024 and is "1K". Below K, no unit.
/// - kPercent, kBytes: S as it is, then "%" or "B"; below 1, no unit.
/// "-" before a negative S, whose magnitude chooses the power. Into `out`
/// (kMaxScaleText bytes); returns the length.
std::size_t formatScaleWithUnit(Single s, UnitKind kind, const Unit& first, char* out);
std::string scaleTextWithUnit(Single s, UnitKind kind, const Unit& first);

}  // namespace zunta
