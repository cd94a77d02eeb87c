#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/long_item.h"
#include "data/value_syntax.h"
#include "text/text_mode.h"

namespace zunta {

/// A line read for its last item (--value-last), as its bytes come: the
/// items are what runs of blanks and TABs separate, quotes and delimiters
/// being bytes of theirs. The label is the line before the run in front of
/// its last item, the value that item; with units a unit after one blank
/// belongs to the number before it ("16318412 kB"), so the label ends before
/// that number. A line of one item is a label whose value is missing.
///
/// However long the line, the memory stays bounded: a label keeps its first
/// kMaxLabelBytes bytes and the columns of the rest, and an item longer
/// than kKeepAt bytes keeps those and only the columns of the rest, its
/// value the characters the number scan looks at, as a long item's is.
class LastItems {
 public:
  explicit LastItems(TextMode mode) : mode_(mode) {}

  /// The most bytes a label keeps, and an item whole, as a long item's.
  static constexpr std::size_t kMaxLabelBytes = LongItem::kMaxLabelBytes;
  static constexpr std::size_t kKeepAt = LongItem::kKeepAt;
  /// The characters of a long item that the number scan looks at.
  static constexpr std::size_t kMaxNumberChars = LongItem::kMaxNumberChars;

  /// A new line; its first byte is no blank or TAB.
  void start();
  /// More bytes of the line: no line end, no NUL.
  void add(std::string_view bytes);

  /// The line as a record, once it has ended; the views hold until the next
  /// start.
  struct Split {
    std::string_view label;
    std::size_t labelWidth = 0;
    std::string_view value;
    bool valueMissing = false;
  };
  Split finish(const ValueSyntax& syntax);

 private:
  // A stretch of the line: an item, or a run of blanks and TABs. Its first
  // bytes, all of them up to `limit`; beyond, only its columns are counted
  // (`cut` then tells where the kept bytes end, those after it a character
  // still coming in).
  struct Piece {
    std::string bytes;
    std::size_t cut = 0;
    std::size_t columns = 0;  // of the bytes beyond the cut
    bool blank = false;
    bool whole() const { return cut == 0; }
  };
  // Appends `more` to `piece`, keeping at most `limit` bytes of it.
  void append(Piece& piece, std::string_view more, std::size_t limit);
  // Counts the columns of `piece`'s bytes after its cut, those of a
  // character still coming in left (all of them when `whole`).
  void measure(Piece& piece, bool whole) const;
  // The label takes `piece`, whole or as far as it was kept.
  void takeIntoLabel(Piece& piece);
  // The bytes a piece keeps.
  static std::string_view keptText(const Piece& piece);
  // An item's value: a long item's the characters the number scan looks at.
  std::string_view valueOf(const Piece& piece) const;
  // The value of the line's pending `items` (one or two) into value_; the
  // pending pieces before the one returned are the label's.
  std::size_t takeValue(std::size_t items, const ValueSyntax& syntax);

  TextMode mode_;
  // The label so far, and the stretches after it: at most an item, a run,
  // an item and a run (the last two items and the runs before them), so a
  // unit can still join the number before it.
  Piece label_;
  std::vector<Piece> pending_;
  bool labelStarted_ = false;
  std::string value_;
};

}  // namespace zunta
