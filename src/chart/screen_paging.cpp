#include "chart/screen_paging.h"

#include "errors/run_error.h"
#include "stop/trap_keys.h"
#include "text/fixed_text.h"

namespace zunta {

namespace {

// 続きを表示します。何かキーを押して下さい。
constexpr std::string_view kContinuePrompt =
    "\x91\xB1\x82\xAB\x82\xF0\x95\x5C\x8E\xA6\x82\xB5\x82\xDC\x82\xB7\x81"
    "B\x89\xBD\x82\xA9\x83L\x81[\x82\xF0\x89\x9F\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81"
    "B";
// 表示を終了しました。何かキーを押して下さい。
constexpr std::string_view kEndPrompt =
    "\x95\x5C\x8E\xA6\x82\xF0\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
    "B\x89\xBD\x82\xA9\x83L\x81[\x82\xF0\x89\x9F\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81"
    "B";

}  // namespace

void PageBreakTable::build(Single pageBody, int recordCount) {
  Single evenBody = floorValue(pageBody / Single(2)) * Single(2);
  Single step = evenBody / Single(2);
  // A step of 0 or less would never reach the record count.
  if (step <= Single(0)) throw RunError(err::kSubscriptOutOfRange);
  const Single count(recordCount);
  slots_.assign(1, Single());
  slots_.push_back((evenBody - Single(4)) / Single(2) - Single(1));
  while (slots_.back() < count) slots_.push_back(step + slots_.back());
  slots_.back() = Single();
  pauseAfter_.assign(static_cast<std::size_t>(recordCount) + 1, false);
  for (std::size_t k = 1; k < slots_.size(); ++k) {
    double rank = slots_[k].toDouble();
    if (rank >= 1 && rank <= recordCount) pauseAfter_[static_cast<std::size_t>(rank)] = true;
  }
}

bool PageBreakTable::pausesAfter(int rank) const {
  return rank >= 0 && static_cast<std::size_t>(rank) < pauseAfter_.size() &&
         pauseAfter_[static_cast<std::size_t>(rank)];
}

bool waitForKey(KeySource& keys) {
  for (;;) {
    checkPoint();
    Key key = keys.pollKey();
    if (key.state != Key::State::kNone) return key.state == Key::State::kKey;
    keys.waitForInput();
  }
}

bool pauseIfDue(const PageBreakTable& table, int rank, OutputChannel& console, KeySource& keys) {
  if (!table.pausesAfter(rank)) return true;
  console.writeText(fixedText(console.textMode(), kContinuePrompt), Terminator::kLineEnd);
  return waitForKey(keys);
}

bool endOfDisplayPause(OutputChannel& console, KeySource& keys) {
  console.writeText(fixedText(console.textMode(), kEndPrompt), Terminator::kLineEnd);
  return waitForKey(keys);
}

}  // namespace zunta
