/*
 * Works out after which record ranks a console chart stops for a key, and runs those stops. The
 * build step fills the flags that pauseIfDue consults for a rank before it prompts and waits.
 * False from a wait means the input ended or a quit key came.
 */
#include "chart/screen_paging.h"

#include "errors/run_error.h"
#include "stop/stop_key_trap.h"

namespace zunta {

void PageBreakTable::build(Single pageBody, int recordCount, bool compact) {
  Single evenBody = floorValue(pageBody / Single(2)) * Single(2);
  Single step = evenBody / Single(2);
  // A step of 0 or less would never reach the record count.
  if (step <= Single(0)) throw RunError(err::kSubscriptOutOfRange).because("a page length below 4");
  if (compact) {
    // A record takes one line, so a page takes twice the records.
    const auto lines = static_cast<long>(evenBody.value());
    slots_.assign(1, Single());
    pauseAfter_.assign(static_cast<std::size_t>(recordCount) + 1, false);
    // With 24 lines the pauses follow ranks 18, 42, 66; the strict bound leaves none after the
    // last record.
    for (long rank = lines - 6; rank < recordCount; rank += lines) {
      if (rank <= 0) continue;
      slots_.push_back(Single(static_cast<int>(rank)));
      pauseAfter_[static_cast<std::size_t>(rank)] = true;
    }
    return;
  }
  const Single count(recordCount);
  slots_.assign(1, Single());
  slots_.push_back((evenBody - Single(4)) / Single(2) - Single(1));
  while (slots_.back() < count) slots_.push_back(step + slots_.back());
  // The loop stops at the first slot at or past the count, which is cleared so no pause follows
  // the last record: body 24 with 30 records gives 9, 21, 33, and 33 goes.
  slots_.back() = Single();
  pauseAfter_.assign(static_cast<std::size_t>(recordCount) + 1, false);
  for (std::size_t k = 1; k < slots_.size(); ++k) {
    double rank = slots_[k].toDouble();
    // A body of 4 starts at -1 and the cleared slot holds 0, so both are skipped.
    if (rank >= 1 && rank <= recordCount) pauseAfter_[static_cast<std::size_t>(rank)] = true;
  }
}

bool PageBreakTable::pausesAfter(int rank) const {
  return rank >= 0 && static_cast<std::size_t>(rank) < pauseAfter_.size() &&
         pauseAfter_[static_cast<std::size_t>(rank)];
}

bool waitForKey(KeySource& keys, bool* quit) {
  for (;;) {
    checkPoint();
    Key key = keys.pollKey();
    if (key.state == Key::State::kKey && quit != nullptr && (key.bytes == "q" || key.bytes == "Q"))
      return !(*quit = true);
    if (key.state != Key::State::kNone) return key.state == Key::State::kKey;
    // This can return without a key, as on a STOP press, so the loop passes the check point before
    // polling again.
    keys.waitForInput();
  }
}

bool pauseIfDue(const PageBreakTable& table, int rank, ConsoleChannel& console, KeySource& keys,
                bool* quit) {
  if (!table.pausesAfter(rank)) return true;
  console.writeText(
      console.english() ? kEnglishContinuePrompt : kContinuePrompt.in(console.textMode()),
      Terminator::kLineEnd);
  return waitForKey(keys, quit);
}

bool endOfDisplayPause(ConsoleChannel& console, KeySource& keys) {
  console.writeText(console.english() ? kEnglishEndPrompt : kEndPrompt.in(console.textMode()),
                    Terminator::kLineEnd);
  // Without a quit pointer, q counts like any other key.
  return waitForKey(keys);
}

}  // namespace zunta
