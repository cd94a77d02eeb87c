#include "data/last_items.h"

#include <utility>

namespace zunta {

namespace {

// A piece cut short is measured in batches of this many bytes.
constexpr std::size_t kSlack = 4096;

bool isBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

void LastItems::start() {
  label_ = Piece{};
  pending_.clear();
  labelStarted_ = false;
}

void LastItems::measure(Piece& piece, bool whole) const {
  if (piece.whole()) return;
  std::string& bytes = piece.bytes;
  std::size_t at = piece.cut;
  while (at < bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++piece.columns;
      ++at;
      continue;
    }
    if (!whole && isCutAtEnd(mode_, bytes, at)) break;  // the rest of it is still to come
    const std::size_t length = charLength(mode_, bytes, at);
    piece.columns +=
        static_cast<std::size_t>(charWidth(mode_, std::string_view(bytes).substr(at, length)));
    at += length;
  }
  bytes.erase(piece.cut, at - piece.cut);
}

void LastItems::append(Piece& piece, std::string_view more, std::size_t limit) {
  piece.bytes.append(more);
  if (piece.whole()) {
    if (piece.bytes.size() <= limit) return;
    // Its first bytes up to the limit, whole characters; the rest is counted.
    std::size_t cut = 0;
    for (std::size_t next = 0; next <= limit && cut < piece.bytes.size(); cut = next) {
      next = cut + charLength(mode_, piece.bytes, cut);
      if (next > limit) break;
    }
    piece.cut = cut;
    measure(piece, false);
    return;
  }
  if (piece.bytes.size() > piece.cut + kSlack) measure(piece, false);
}

void LastItems::takeIntoLabel(Piece& piece) {
  labelStarted_ = true;
  append(label_,
         std::string_view(piece.bytes).substr(0, piece.whole() ? piece.bytes.size() : piece.cut),
         kMaxLabelBytes);
  if (!piece.whole()) {
    measure(piece, true);
    label_.columns += piece.columns;
  }
}

void LastItems::add(std::string_view bytes) {
  while (!bytes.empty()) {
    const bool blank = isBlankOrTab(bytes[0]);
    std::size_t run = 1;
    while (run < bytes.size() && isBlankOrTab(bytes[run]) == blank) ++run;
    if (pending_.empty() || pending_.back().blank != blank) {
      // A third item: the first of the two before it is the label's for
      // sure, with the run in front of it.
      if (!blank && pending_.size() >= 4) {
        const std::size_t first = pending_[0].blank ? 1 : 0;
        if (first == 1) takeIntoLabel(pending_[0]);
        takeIntoLabel(pending_[first]);
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(first + 1));
      }
      pending_.push_back(Piece{});
      pending_.back().blank = blank;
    }
    append(pending_.back(), bytes.substr(0, run), kKeepAt);
    bytes.remove_prefix(run);
  }
}

std::string_view LastItems::keptText(const Piece& piece) {
  return std::string_view(piece.bytes).substr(0, piece.whole() ? piece.bytes.size() : piece.cut);
}

std::string_view LastItems::valueOf(const Piece& piece) const {
  std::string_view value = keptText(piece);
  if (piece.whole()) return value;
  std::size_t end = 0;
  for (std::size_t chars = 0; end < value.size() && chars < kMaxNumberChars; ++chars)
    end += charLength(mode_, value, end);
  return value.substr(0, end);
}

std::size_t LastItems::takeValue(std::size_t items, const ValueSyntax& syntax) {
  const std::size_t lastAt = pending_.size() - 1;
  value_.assign(valueOf(pending_[lastAt]));
  if (syntax.units && items == 2 && pending_[lastAt - 1].bytes == " ") {
    // A unit after one blank belongs to the number before it.
    const std::size_t numberAt = lastAt - 2;
    std::string joined(valueOf(pending_[numberAt]));
    joined.append(" ").append(value_);
    if (isNumberBlankUnit(joined, syntax)) {
      value_ = std::move(joined);
      return numberAt == 0 ? 0 : numberAt - 1;
    }
  }
  return lastAt - 1;  // the run before the last item stays out
}

LastItems::Split LastItems::finish(const ValueSyntax& syntax) {
  if (!pending_.empty() && pending_.back().blank) pending_.pop_back();  // the blanks at the end
  // The items still pending: none, one, or two with the run between them
  // (and before them the run after the label).
  std::size_t items = 0;
  for (const Piece& piece : pending_) items += piece.blank ? 0 : 1;
  Split split;
  std::size_t labelEnd = 0;  // the pending pieces before this one are the label's
  if (items == 0 || (items == 1 && !labelStarted_)) {
    split.valueMissing = true;
    labelEnd = pending_.size();
  } else {
    labelEnd = takeValue(items, syntax);
    split.value = value_;
  }
  for (std::size_t i = 0; i < labelEnd; ++i) takeIntoLabel(pending_[i]);
  measure(label_, true);
  split.label = keptText(label_);
  split.labelWidth = textWidth(mode_, split.label) + label_.columns;
  return split;
}

}  // namespace zunta
