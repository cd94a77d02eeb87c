/*
 * Stores the noted cases by slot and answers questions about records 1 to count from them. The
 * cases of a kind must stay in ascending slot order: note appends, first does a binary search, and
 * keepOnly renumbers without reordering. After records are dropped, keepOnly has to run before a
 * question with the new count, or the old slots would be compared with it.
 */
#include "data/load_notes.h"

#include <algorithm>
#include <utility>

namespace zunta {

namespace {

// Enough for 20 characters of any mode.
constexpr std::size_t kTextBytesKept = 80;

}  // namespace

void LoadNotes::Cases::note(std::size_t slot, std::uint32_t line, std::string_view text,
                            float value) {
  // The cut lets the length fit the 8 bits of textLength; it counts bytes, so it can split a
  // character.
  text = text.substr(0, kTextBytesKept);
  cases.push_back(Case{static_cast<std::uint32_t>(slot), line,
                       static_cast<std::uint32_t>(texts.size()),
                       static_cast<std::uint8_t>(text.size()), value});
  texts.append(text);
}

std::optional<LoadNotes::Found> LoadNotes::Cases::first(std::size_t count) const {
  if (cases.empty() || cases.front().slot > count) return std::nullopt;
  const Case& c = cases.front();
  Found f;
  f.line = c.line;
  // The search finds the first case beyond count: slots 2, 5, 5, 9 with count 5 give 3, a slot
  // noted twice counting twice.
  f.count = static_cast<std::size_t>(
      std::upper_bound(cases.begin(), cases.end(), count,
                       [](std::size_t n, const Case& k) { return n < k.slot; }) -
      cases.begin());
  f.text = texts.substr(c.textAt, c.textLength);
  f.value = c.value;
  return f;
}

void LoadNotes::Cases::keepOnly(const std::vector<std::uint32_t>& newSlot) {
  std::vector<Case> kept;
  std::string keptTexts;
  for (const Case& c : cases) {
    if (c.slot >= newSlot.size() || newSlot[c.slot] == 0) continue;
    Case k = c;
    k.slot = newSlot[c.slot];
    // The kept texts are packed anew, so the offset must be taken in the new string before the
    // append.
    k.textAt = static_cast<std::uint32_t>(keptTexts.size());
    keptTexts.append(texts, c.textAt, c.textLength);
    kept.push_back(k);
  }
  cases = std::move(kept);
  texts = std::move(keptTexts);
}

void LoadNotes::emptyLabel(std::size_t slot, std::uint32_t line, bool dataFollows) {
  // Later empty labels change nothing, so the slot, line and dataFollows_ belong to the same
  // label.
  if (emptyLabel_) return;
  emptyLabel_ = EmptyLabel{slot, line};
  dataFollows_ = dataFollows;
}

std::optional<std::uint32_t> LoadNotes::firstValueBelowZero(std::size_t count) const {
  std::optional<Found> f = belowZero_.first(count);
  if (!f) return std::nullopt;
  return f->line;
}

std::optional<std::uint32_t> LoadNotes::dataAfterTheEnd(std::size_t count) const {
  // The empty label in slot count + 1 is the one that ended the records.
  if (!emptyLabel_ || !dataFollows_ || emptyLabel_->slot != count + 1) return std::nullopt;
  return emptyLabel_->line;
}

LoadNotes::ChartedUnits LoadNotes::chartedUnits(std::size_t count) const {
  ChartedUnits charted;
  bool mixed = false;
  for (std::size_t slot = 1; slot <= count && slot < units_.size(); ++slot) {
    if (units_[slot] == 0) continue;
    const Unit unit = unpackUnit(units_[slot]);
    if (!charted.first) charted.first = unit;
    // kBytes gives way to another kind read later; two different kinds other than kBytes make the
    // result mixed, which clears kind but leaves first.
    if (!charted.kind || *charted.kind == UnitKind::kBytes) {
      charted.kind = unit.kind;
    } else if (unit.kind != UnitKind::kBytes && unit.kind != *charted.kind) {
      mixed = true;
    }
  }
  if (mixed) charted.kind.reset();
  return charted;
}

void LoadNotes::keepOnly(const std::vector<std::size_t>& slots, std::size_t count) {
  // Indexed by old slot, 0 meaning dropped: keeping slots 2 and 5 sets newSlot[2] to 1 and
  // newSlot[5] to 2.
  std::vector<std::uint32_t> newSlot(count + 2, 0);
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i] <= count) newSlot[slots[i]] = static_cast<std::uint32_t>(i + 1);
  for (Cases* kind : {&withoutNumber_, &decimalComma_, &withUnit_, &withTab_, &belowZero_})
    kind->keepOnly(newSlot);
  std::vector<std::uint8_t> units(units_.empty() ? 0 : slots.size() + 1, 0);
  for (std::size_t i = 0; i < slots.size() && !units_.empty(); ++i)
    if (slots[i] < units_.size() && slots[i] <= count) units[i + 1] = units_[slots[i]];
  units_ = std::move(units);
  // With 2 of 6 records kept, the label moves from slot 7 to 3, where dataAfterTheEnd(2) expects
  // it.
  if (emptyLabel_ && emptyLabel_->slot == count + 1) {
    emptyLabel_->slot = slots.size() + 1;
  } else {
    emptyLabel_.reset();
  }
}

}  // namespace zunta
