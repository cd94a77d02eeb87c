#include "data/long_item.h"

#include "data/label_shape.h"
#include "machine/byte_lanes.h"
#include "text/full_width_folding.h"

namespace zunta {

using namespace label_rules;

void LongItem::keep(std::string& item, bool numeric) {
  if (!state_.bodyStarted) {
    // Leading blanks count for nothing; a lead byte at the end may still
    // turn out to be a full-width one.
    std::size_t pos = 0;
    while (pos < item.size()) {
      FoldedChar c = foldedCharAt(mode_, item, pos);
      if (isCutAtEnd(mode_, item, pos)) break;
      if (!isLeadingBlank(c.ch)) {
        state_.bodyStarted = true;
        break;
      }
      pos += c.length;
    }
    item.erase(0, pos);
    if (!state_.bodyStarted) return;
  }
  if (!numeric) return keepLabel(item, false);
  // The number scan looks at the first characters only.
  std::size_t pos = 0;
  for (std::size_t chars = 0; pos < item.size() && chars < kMaxNumberChars; ++chars)
    pos += foldedCharAt(mode_, item, pos).length;
  if (pos < item.size()) {
    item.resize(pos);
    state_.settled = true;
  }
}

void LongItem::finishLabel(std::string& item) {
  if (state_.keptEnd > 0) keepLabel(item, true);
}

void LongItem::keepLabel(std::string& item, bool whole) {
  const bool quoted = quotes() && foldedCharAt(mode_, item, 0).ch == kQuote;
  if (state_.keptEnd == 0 && !findKeptEnd(item, quoted)) return;
  countBeyondKept(item, quoted, whole);
}

bool LongItem::findKeptEnd(std::string& item, bool quoted) {
  // Up to the most bytes a label keeps; the end of the label may lie within.
  std::size_t pos = quoted ? foldedCharAt(mode_, item, 0).length : 0;
  const std::size_t limit = pos + kMaxLabelBytes;
  while (pos < item.size()) {
    FoldedChar c = foldedCharAt(mode_, item, pos);
    if (endsLabel(quoted, c.ch, commaEnds())) {
      item.resize(quoted ? pos + c.length : pos);
      state_.settled = true;
      return false;
    }
    if (pos + c.length > limit) break;
    pos += c.length;
  }
  if (pos == item.size()) return false;  // still short enough to keep whole
  state_.keptEnd = pos;
  return true;
}

void LongItem::countBeyondKept(std::string& item, bool quoted, bool whole) {
  // Beyond the kept bytes only the columns are counted, up to the end of the label.
  std::size_t end = state_.keptEnd;
  std::size_t pending = state_.pendingBlanks;
  std::size_t extra = state_.extraWidth;
  while (end < item.size()) {
    // Sixteen common bytes at a time: ASCII that is no blank and ends nothing.
    if (end + 16 <= item.size()) {
      const machine::Lanes16 chunk = machine::load16(item.data() + end);
      if ((highBits(chunk) |
           bits(equalTo(chunk, ' ') | equalTo(chunk, '"') | equalTo(chunk, ','))) == 0) {
        extra += pending + 16;
        pending = 0;
        end += 16;
        continue;
      }
    }
    auto b = static_cast<unsigned char>(item[end]);
    if (b < 0x80 && !isTrailingBlank(b) && !endsLabel(true, b) && !endsLabel(false, b)) {
      // The common byte: one column that is no blank and ends nothing.
      extra += pending + 1;
      pending = 0;
      ++end;
      continue;
    }
    FoldedChar c = foldedCharAt(mode_, item, end);
    if (!whole && isCutAtEnd(mode_, item, end)) break;  // the rest of it is still to come
    if (endsLabel(quoted, c.ch, commaEnds())) {
      state_.settled = true;
      end = item.size();
      break;
    }
    auto width = static_cast<std::size_t>(c.width);
    if (!quoted && isTrailingBlank(c.ch)) {
      pending += width;
    } else {
      extra += pending + width;
      pending = 0;
    }
    end += c.length;
  }
  state_.pendingBlanks = pending;
  state_.extraWidth = extra;
  item.erase(state_.keptEnd, end - state_.keptEnd);
}

}  // namespace zunta
