/*
 * Cuts a label out of an item's bytes as a view into them, so it holds no longer than they do.
 * shapeLabel and shapeLineLabel first test the whole item: pure ASCII goes to shapeAsciiLabel,
 * where bytes and columns are the same, anything else to shapeLabelIn for the mode, which walks it
 * character by character.
 */
#include "data/label_shape.h"

#include "text/full_width_folding.h"

namespace zunta {

using namespace label_rules;

bool isPlainAscii(std::string_view item) {
  // The OR of all bytes has its top bit set once one byte has it; an empty item passes.
  unsigned char any = 0;
  for (char c : item) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

namespace {

// The careful shaping, for one mode at a time so that the Shift-JIS way
// counts no columns (they are its bytes).
template <TextMode kMode>
std::string_view shapeLabelIn(std::string_view item, std::size_t& width, bool commaEnds,
                              bool quotes) {
  constexpr bool kCountColumns = kMode != TextMode::kShiftJis;
  std::size_t pos = 0;
  while (pos < item.size()) {
    FoldedChar c = foldedCharAt(kMode, item, pos);
    if (!isLeadingBlank(c.ch)) break;
    pos += c.length;
  }
  // Compared after folding, and skipped by its own length, since a folded character may take
  // several bytes.
  const bool quoted = quotes && pos < item.size() && foldedCharAt(kMode, item, pos).ch == kQuote;
  if (quoted) pos += foldedCharAt(kMode, item, pos).length;
  const std::size_t start = pos;
  std::size_t kept = pos;  // the end of the last character that is kept
  std::size_t columns = 0;
  std::size_t all = 0;
  while (pos < item.size()) {
    FoldedChar c = foldedCharAt(kMode, item, pos);
    if (endsLabel(quoted, c.ch, commaEnds)) break;
    pos += c.length;
    if constexpr (kCountColumns) all += static_cast<std::size_t>(c.width);
    // Blanks count only once something else follows: for a letter, a blank, a letter and two
    // blanks, each one column wide, `all` reaches 5 while `columns` stays 3.
    if (quoted || !isTrailingBlank(c.ch)) {
      kept = pos;
      columns = all;
    }
  }
  std::string_view label = item.substr(start, kept - start);
  width = kCountColumns ? columns : label.size();
  return label;
}

}  // namespace

std::string_view shapeAsciiLabel(std::string_view item, bool mayHoldComma, bool quotes) {
  std::size_t pos = 0;
  while (pos < item.size() && isLeadingBlank(item[pos])) ++pos;
  if (quotes && pos < item.size() && item[pos] == kQuote) {
    // Without a closing quote the label runs to the item's end; blanks inside quotes stay, and
    // bytes after the closing one are dropped.
    std::size_t end = item.find(static_cast<char>(kQuote), pos + 1);
    if (end == std::string_view::npos) end = item.size();
    return item.substr(pos + 1, end - pos - 1);
  }
  std::size_t end = mayHoldComma ? item.find(',', pos) : std::string_view::npos;
  if (end == std::string_view::npos) end = item.size();
  while (end > pos && isTrailingBlank(item[end - 1])) --end;
  return item.substr(pos, end - pos);
}

std::string_view shapeLabel(std::string_view item, TextMode mode, std::size_t* columnsOut,
                            bool commaEnds) {
  std::size_t unused = 0;
  // A null `columnsOut` gets a local to write to, so the shaping needs no test.
  std::size_t& width = columnsOut != nullptr ? *columnsOut : unused;
  if (isPlainAscii(item)) {
    std::string_view label = shapeAsciiLabel(item, commaEnds);
    width = label.size();
    return label;
  }
  return mode == TextMode::kShiftJis
             ? shapeLabelIn<TextMode::kShiftJis>(item, width, commaEnds, true)
             : shapeLabelIn<TextMode::kUtf8>(item, width, commaEnds, true);
}

std::string_view shapeLineLabel(std::string_view item, TextMode mode, std::size_t* columnsOut) {
  std::size_t unused = 0;
  std::size_t& width = columnsOut != nullptr ? *columnsOut : unused;
  if (isPlainAscii(item)) {
    // Commas and quotes stay in the label: `"a",b` comes back whole.
    std::string_view label = shapeAsciiLabel(item, false, false);
    width = label.size();
    return label;
  }
  return mode == TextMode::kShiftJis ? shapeLabelIn<TextMode::kShiftJis>(item, width, false, false)
                                     : shapeLabelIn<TextMode::kUtf8>(item, width, false, false);
}

}  // namespace zunta
