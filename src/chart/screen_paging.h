#pragma once

#include <vector>

#include "io/key_source.h"
#include "io/output_channel.h"
#include "number/single.h"

namespace zunta {

/// The display ranks after which the console pauses.
class PageBreakTable {
 public:
  /// Fills the table for page body `pageBody` and `recordCount` records: a
  /// pause every pageBody / 2 records (rounded down to whole pairs of lines),
  /// the first three records early, none after the last. A step of 0 or less
  /// raises RunError 9.
  void build(Single pageBody, int recordCount);
  /// True when the record shown at `rank` is followed by a pause.
  bool pausesAfter(int rank) const;
  /// The filled slots, slot 1 first.
  const std::vector<Single>& slots() const { return slots_; }

 private:
  std::vector<Single> slots_;
  std::vector<bool> pauseAfter_;
};

/// The continuation prompt and its key wait, when `rank` is a page break.
/// False when the key input ended instead: the run ends there.
bool pauseIfDue(const PageBreakTable& table, int rank, OutputChannel& console, KeySource& keys);
/// The end prompt and its key wait; false when the key input ended instead.
bool endOfDisplayPause(OutputChannel& console, KeySource& keys);
/// Polls for a key until one comes, which is dropped; false when the input
/// ends first.
bool waitForKey(KeySource& keys);

}  // namespace zunta
