#pragma once

#include <cstddef>
#include <string>

#include "text/text_mode.h"

namespace zunta {

/// What the collection of a long item keeps of it, so that no item makes the
/// memory grow without bound, while every measurement stays as if it were
/// kept whole.
///
/// The reader starts each item with `start`, appends its bytes to the item
/// while `settled()` is false (afterwards it only takes them), and calls
/// `keep` on it whenever it has grown to `kKeepAt` bytes. Of a number it
/// keeps the characters the number scan looks at; of a label its leading
/// blanks go, its first `kMaxLabelBytes` bytes stay (quote included), and of
/// the rest only the columns are counted, up to the label's end. Once a
/// label's item has ended, `finishLabel` counts the tail still unmeasured.
class LongItem {
 public:
  /// A long item is made small again each time it reaches this size.
  static constexpr std::size_t kKeepAt = 1 << 16;
  /// The most bytes a label keeps.
  static constexpr std::size_t kMaxLabelBytes = 32766;
  /// The characters of a value item that the number scan looks at.
  static constexpr std::size_t kMaxNumberChars = 255;

  /// `commaDelimited`: the comma ends an unquoted label (the delimiter is
  /// the comma), as the label rules say.
  LongItem(TextMode mode, bool commaDelimited) : mode_(mode), commaDelimited_(commaDelimited) {}

  /// A new item: nothing kept, nothing counted. `wholeLine`: a label that
  /// runs to the line end, whose quotes and commas end nothing.
  void start(bool wholeLine = false) {
    state_ = {};
    wholeLine_ = wholeLine;
  }
  /// Nothing that comes after can change the item: bytes are only taken.
  bool settled() const { return state_.settled; }
  /// Makes `item` small again; `numeric` for a value item.
  void keep(std::string& item, bool numeric);
  /// After a label's item has ended: counts its tail, where one was kept.
  void finishLabel(std::string& item);

  /// Where the kept bytes of a long label end in the item, 0 for a label
  /// kept whole.
  std::size_t keptEnd() const { return state_.keptEnd; }
  /// Columns of a long label beyond its kept bytes, up to its last non-blank.
  std::size_t extraWidth() const { return state_.extraWidth; }

 private:
  // `whole`: the item has ended, so a lead byte at its end stands alone.
  void keepLabel(std::string& item, bool whole);
  // The label's first bytes, up to the most it keeps: false when the item
  // is short enough still to be kept whole, or its end lies within.
  bool findKeptEnd(std::string& item, bool quoted);
  void countBeyondKept(std::string& item, bool quoted, bool whole);

  // Whether a quote opens a quoted label, and a comma ends one that is not.
  bool quotes() const { return !wholeLine_; }
  bool commaEnds() const { return commaDelimited_ && !wholeLine_; }

  TextMode mode_;
  bool commaDelimited_;
  bool wholeLine_ = false;
  struct State {
    bool settled = false;        // see settled()
    bool bodyStarted = false;    // its leading blanks are behind
    std::size_t keptEnd = 0;     // a long label: the item keeps bytes up to here, and a short tail
    std::size_t extraWidth = 0;  // columns beyond the kept bytes, up to the last non-blank
    std::size_t pendingBlanks = 0;  // blanks after that, which count only if more follows
  };
  State state_;
};

}  // namespace zunta
