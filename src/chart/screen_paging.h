#pragma once

#include <string_view>
#include <vector>

#include "console/key_source.h"
#include "console/output_channel.h"
#include "number/single.h"
#include "text/fixed_text.h"

namespace zunta {

/// 続きを表示します。何かキーを押して下さい。
inline constexpr FixedText kContinuePrompt = {
    "\x91\xB1\x82\xAB\x82\xF0\x95\x5C\x8E\xA6\x82\xB5\x82\xDC\x82\xB7\x81"
    "B\x89\xBD\x82\xA9\x83L\x81[\x82\xF0\x89\x9F\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81"
    "B",
    "続きを表示します。何かキーを押して下さい。"};
/// 表示を終了しました。何かキーを押して下さい。
inline constexpr FixedText kEndPrompt = {
    "\x95\x5C\x8E\xA6\x82\xF0\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
    "B\x89\xBD\x82\xA9\x83L\x81[\x82\xF0\x89\x9F\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81"
    "B",
    "表示を終了しました。何かキーを押して下さい。"};

/// The prompts on a console that speaks English, one line each as theirs.
inline constexpr std::string_view kEnglishContinuePrompt = "More follows: press any key.";
inline constexpr std::string_view kEnglishEndPrompt = "End of the chart: press any key.";

/// The display ranks after which the console pauses.
class PageBreakTable {
 public:
  /// Fills the table for page body `pageBody` and `recordCount` records: a
  /// pause every pageBody / 2 records (rounded down to whole pairs of lines),
  /// the first three records early, none after the last. A step of 0 or less
  /// raises RunError 9. `compact` (one line a record): a pause after the
  /// ranks L2 - 6 + k * L2 (L2 the even page body) that are above 0 and
  /// below the count, so that every screen holds as many lines.
  void build(Single pageBody, int recordCount, bool compact = false);
  /// True when the record shown at `rank` is followed by a pause.
  bool pausesAfter(int rank) const;
  /// The filled slots, slot 1 first.
  const std::vector<Single>& slots() const { return slots_; }

 private:
  std::vector<Single> slots_;
  std::vector<bool> pauseAfter_;
};

/// The continuation prompt and its key wait, when `rank` is a page break.
/// False when the key input ended instead: the run ends there. With `quit`,
/// "q" or "Q" ends the chart there too, and sets it.
bool pauseIfDue(const PageBreakTable& table, int rank, ConsoleChannel& console, KeySource& keys,
                bool* quit = nullptr);
/// The end prompt and its key wait; false when the key input ended instead.
bool endOfDisplayPause(ConsoleChannel& console, KeySource& keys);
/// Polls for a key until one comes, which is dropped; false when the input
/// ends first, or, with `quit`, when the key is "q" or "Q" (which sets it).
bool waitForKey(KeySource& keys, bool* quit = nullptr);

}  // namespace zunta
