#pragma once

#include <cstddef>
#include <string_view>

#include "text/text_mode.h"

namespace zunta {

/// The rules of a label, on characters after the full-width folding (a
/// full-width blank, quote or comma counts as the one-byte one). Every way
/// of reading a label asks these.
namespace label_rules {
/// Skipped before a label.
constexpr bool isLeadingBlank(int ch) {
  return ch == ' ' || ch == '\t' || ch == '\n';
}
/// Opens a quoted label, which runs to the next one.
constexpr int kQuote = '"';
/// Where a label ends: a quoted one at its closing quote, another at a
/// comma when the comma separates the items.
constexpr bool endsLabel(bool quoted, int ch, bool commaEnds = true) {
  return quoted ? ch == kQuote : commaEnds && ch == ',';
}
/// Removed from the end of a label that is not quoted.
constexpr bool isTrailingBlank(int ch) {
  return ch == ' ';
}
}  // namespace label_rules

/// The label of a collected text item: leading blanks, TABs and LFs skipped;
/// a quoted label up to the next quote; otherwise up to a full-width comma,
/// with trailing blanks removed. `columnsOut`, when given, is set to the
/// label's columns. `commaEnds` false: another delimiter separates the
/// items, so a comma is an ordinary character.
std::string_view shapeLabel(std::string_view item, TextMode mode, std::size_t* columnsOut = nullptr,
                            bool commaEnds = true);

/// The label of the rest of a line (a label that runs to the line end): as
/// shapeLabel, but a quote and a comma are characters of the label, not its
/// ends.
std::string_view shapeLineLabel(std::string_view item, TextMode mode,
                                std::size_t* columnsOut = nullptr);

/// True when every byte of `item` is below 0x80.
bool isPlainAscii(std::string_view item);

/// The same for an item of ASCII bytes only, where every character is one
/// byte and one column; `mayHoldComma` false for an item that a comma ended;
/// `quotes` false for the rest of a line, whose quotes are its own.
std::string_view shapeAsciiLabel(std::string_view item, bool mayHoldComma = true,
                                 bool quotes = true);

}  // namespace zunta
