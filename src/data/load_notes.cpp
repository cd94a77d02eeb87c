#include "data/load_notes.h"

#include <algorithm>

namespace zunta {

namespace {

// Enough for 20 characters of any mode.
constexpr std::size_t kTextBytesKept = 80;

}  // namespace

void LoadNotes::valueWithoutNumber(std::size_t slot, std::uint32_t line, std::string_view text) {
  if (withoutNumber_.empty()) {
    withoutNumberLine_ = line;
    withoutNumberText_ = std::string(text.substr(0, kTextBytesKept));
  }
  withoutNumber_.push_back(slot);
}

void LoadNotes::Quoted::note(std::size_t slot, std::uint32_t at, std::string_view bytes,
                             float read) {
  if (slots.empty()) {
    line = at;
    text = std::string(bytes.substr(0, kTextBytesKept));
    value = read;
  }
  slots.push_back(slot);
}

void LoadNotes::decimalComma(std::size_t slot, std::uint32_t line, std::string_view text,
                             float value) {
  decimalComma_.note(slot, line, text, value);
}

void LoadNotes::valueWithUnit(std::size_t slot, std::uint32_t line, std::string_view text,
                              float value) {
  withUnit_.note(slot, line, text, value);
}

void LoadNotes::itemWithTab(std::size_t slot, std::uint32_t line) {
  if (withTab_.empty()) withTabLine_ = line;
  // A record's two items count one each.
  withTab_.push_back(slot);
}

void LoadNotes::emptyLabel(std::size_t slot, std::uint32_t line, bool dataFollows) {
  if (emptyLabel_) return;
  emptyLabel_ = Case{slot, line};
  dataFollows_ = dataFollows;
}

std::optional<LoadNotes::Found> LoadNotes::found(const std::vector<std::size_t>& slots,
                                                 std::uint32_t line, std::size_t count) {
  if (slots.empty() || slots.front() > count) return std::nullopt;
  Found f;
  f.line = line;
  f.count =
      static_cast<std::size_t>(std::upper_bound(slots.begin(), slots.end(), count) - slots.begin());
  return f;
}

std::optional<LoadNotes::Found> LoadNotes::valuesWithoutNumber(std::size_t count) const {
  std::optional<Found> f = found(withoutNumber_, withoutNumberLine_, count);
  if (f) f->text = withoutNumberText_;
  return f;
}

std::optional<LoadNotes::Found> LoadNotes::decimalCommas(std::size_t count, float& value) const {
  std::optional<Found> f = found(decimalComma_.slots, decimalComma_.line, count);
  if (f) f->text = decimalComma_.text;
  value = decimalComma_.value;
  return f;
}

std::optional<LoadNotes::Found> LoadNotes::valuesWithUnit(std::size_t count, float& value) const {
  std::optional<Found> f = found(withUnit_.slots, withUnit_.line, count);
  if (f) f->text = withUnit_.text;
  value = withUnit_.value;
  return f;
}

std::optional<LoadNotes::Found> LoadNotes::itemsWithTab(std::size_t count) const {
  return found(withTab_, withTabLine_, count);
}

std::optional<std::uint32_t> LoadNotes::firstValueBelowZero(std::size_t count) const {
  if (!firstBelowZero_ || firstBelowZero_->slot > count) return std::nullopt;
  return firstBelowZero_->line;
}

std::optional<std::uint32_t> LoadNotes::dataAfterTheEnd(std::size_t count) const {
  // The empty label in slot count + 1 is the one that ended the records.
  if (!emptyLabel_ || !dataFollows_ || emptyLabel_->slot != count + 1) return std::nullopt;
  return emptyLabel_->line;
}

}  // namespace zunta
