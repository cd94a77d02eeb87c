#include "data/label_counter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "data/label_shape.h"
#include "errors/run_error.h"
#include "machine/byte_lanes.h"
#include "stop/stop_key_trap.h"

namespace zunta {

namespace {

// Eight bytes at a time, each word mixed in by a multiply.
std::uint64_t hashOf(std::string_view bytes) {
  std::uint64_t hash = 0x9E3779B97F4A7C15u ^ bytes.size();
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, 8);
    hash = (hash ^ word) * 0xBF58476D1CE4E5B9u;
    hash ^= hash >> 31;
  }
  std::uint64_t rest = 0;
  if (at < bytes.size()) std::memcpy(&rest, bytes.data() + at, bytes.size() - at);
  hash = (hash ^ rest) * 0x94D049BB133111EBu;
  return hash ^ (hash >> 29);
}

constexpr std::size_t kFirstIndex = 1024;  // a power of 2

}  // namespace

LabelCounter::LabelCounter(std::size_t mostLabels, std::size_t firstOnly, std::size_t memoryBudget)
    : mostLabels_(mostLabels), firstOnly_(firstOnly), budget_(memoryBudget) {
  labels_.resize(kFirstIndex / 2 + 1);
  // The labels' block never grows past the budget.
  labels_.limitBytes(memoryBudget);
  index_.assign(kFirstIndex, 0);
}

void LabelCounter::add(std::string_view label, std::size_t width) {
  const std::uint64_t hash = hashOf(label);
  const std::size_t mask = index_.size() - 1;
  std::size_t at = static_cast<std::size_t>(hash) & mask;
  const LabelTable::View labels = labels_.view();
  for (; index_[at] != 0; at = (at + 1) & mask) {
    const std::uint32_t number = index_[at];
    if (hashes_[number - 1] == hash && labels[number] == label) {
      ++counts_[number - 1];
      return;
    }
  }
  if (counts_.size() >= firstOnly_) return;
  if (counts_.size() >= mostLabels_)
    throw RunError(err::kSubscriptOutOfRange)
        .because("more than 16,000 different lines: --top=N charts the N most frequent");
  if (label.size() + kBytesPerLabel > budget_ - std::min(budget_, bytes_))
    throw RunError(err::kOutOfMemory);
  bytes_ += label.size() + kBytesPerLabel;
  const std::size_t number = counts_.size() + 1;
  if (number >= labels_.size()) labels_.extend(labels_.size() * 2);
  labels_.set(number, label, width);
  counts_.push_back(1);
  hashes_.push_back(hash);
  index_[at] = static_cast<std::uint32_t>(number);
  // At most half the index is taken, so a look-up ends soon.
  if (2 * number > index_.size()) grow();
}

void LabelCounter::grow() {
  std::vector<std::uint32_t> index(index_.size() * 2, 0);
  const std::size_t mask = index.size() - 1;
  for (std::size_t number = 1; number <= counts_.size(); ++number) {
    std::size_t at = static_cast<std::size_t>(hashes_[number - 1]) & mask;
    while (index[at] != 0) at = (at + 1) & mask;
    index[at] = static_cast<std::uint32_t>(number);
  }
  index_ = std::move(index);
}

DataTable LabelCounter::chartTable(int top, bool byValue, bool exactCounts) const {
  std::vector<std::size_t> kept(size());
  for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = i + 1;
  const auto most = static_cast<std::size_t>(top);
  if (top > 0 && kept.size() > most) {
    if (byValue) {
      // The most frequent first; of equal counts the later.
      std::nth_element(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(most), kept.end(),
                       [this](std::size_t a, std::size_t b) {
                         return count(a) != count(b) ? count(a) > count(b) : a > b;
                       });
      kept.resize(most);
      std::sort(kept.begin(), kept.end());
    } else {
      kept.resize(most);
    }
  }
  // The slot after the records stays empty, as after any load; data with no
  // line at all is one empty record, as it is without --count.
  DataTable table = createDataTable(Single(static_cast<int>(kept.size()) + 2), budget_);
  // Every slot has its count, the empty one after the records too.
  if (exactCounts) table.counts.assign(static_cast<std::size_t>(table.lastSlot) + 1, 0);
  for (std::size_t slot = 1; slot <= kept.size(); ++slot) {
    const std::size_t number = kept[slot - 1];
    table.labels.set(slot, label(number), labels_.width(number));
    table.values[slot] = toSingle(static_cast<double>(count(number)));
    if (exactCounts) table.counts[slot] = count(number);
  }
  return table;
}

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// A line's label: blanks and TABs at both ends dropped.
std::string_view trimmed(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
  std::size_t end = line.size();
  while (end > start && isBlank(line[end - 1])) --end;
  return line.substr(start, end - start);
}

// Counts one line's label, unless it is blank; a label longer than a label
// keeps is cut as the item reader cuts it, its columns those of the whole.
// `beyondAscii` false: every byte of the line is below 0x80.
void countLabel(LabelCounter& counter, TextMode mode, std::string_view line,
                bool beyondAscii = true) {
  std::string_view label = trimmed(line);
  if (label.empty()) return;
  std::size_t width = label.size();
  if (mode == TextMode::kUtf8 && beyondAscii && !isPlainAscii(label))
    width = textWidth(mode, label);
  if (label.size() > ItemReader::kMaxLabelBytes) {
    std::size_t kept = 0;
    while (kept < label.size()) {
      const std::size_t next = kept + charLength(mode, label, kept);
      if (next > ItemReader::kMaxLabelBytes) break;
      kept = next;
    }
    label = label.substr(0, kept);
  }
  counter.add(label, width);
}

// The bytes that end or change a line.
bool isLineStop(char c) {
  return c == '\n' || c == '\r' || c == '\0' || c == '\x1A';
}

// Where the first byte that ends or changes a line stands in `bytes` (its
// size for none), sixteen bytes at a time; `beyondAscii` tells whether a
// byte before it is from 0x80 on.
std::size_t lineStop(std::string_view bytes, bool& beyondAscii) {
  using namespace machine;
  std::size_t at = 0;
  std::uint32_t high = 0;
  for (; at + 16 <= bytes.size(); at += 16) {
    const Lanes16 lanes = load16(bytes.data() + at);
    const std::uint32_t stops = bits(equalTo(lanes, '\n') | equalTo(lanes, '\r') |
                                     equalTo(lanes, '\0') | equalTo(lanes, '\x1A'));
    if (stops != 0) {
      high |= highBits(lanes) & ((1u << std::countr_zero(stops)) - 1);
      beyondAscii = high != 0;
      return at + static_cast<std::size_t>(std::countr_zero(stops));
    }
    high |= highBits(lanes);
  }
  for (; at < bytes.size() && !isLineStop(bytes[at]); ++at)
    high |= static_cast<unsigned char>(bytes[at]) & 0x80u;
  beyondAscii = high != 0;
  return at;
}

}  // namespace

namespace {

// A line that runs past the bytes held (or holds a NUL), gathered. One too
// long to keep whole keeps its first bytes, as a label keeps them, and only
// the columns of the rest are counted as it comes, so that no line makes
// the memory grow without bound.
class GatheredLine {
 public:
  explicit GatheredLine(TextMode mode) : mode_(mode) {}

  bool empty() const { return bytes_.empty(); }
  void append(std::string_view more) {
    if (bytes_.empty()) more = more.substr(std::min(more.find_first_not_of(" \t"), more.size()));
    bytes_.append(more);
    if (kept_ == 0 && bytes_.size() > ItemReader::kMaxLabelBytes + kSlack) {
      while (kept_ < bytes_.size()) {
        const std::size_t next = kept_ + charLength(mode_, bytes_, kept_);
        if (next > ItemReader::kMaxLabelBytes) break;
        kept_ = next;
      }
    }
    if (kept_ != 0 && bytes_.size() > kept_ + kSlack) measureBeyondKept(false);
  }
  // What the bytes up to a stop that is not a common line's end were.
  enum class Taken { kLinePart, kLineEnd, kDataEnd };
  // Gathers the `end` bytes of `held` that lie before such a stop; at a line
  // end (CR, LF) or the data's (0x1A) the line is counted, unless `skip`,
  // and the next one starts. The bytes before the end of `held` or a NUL
  // are taken from `data`; those of a line end are left to the caller.
  Taken gather(BufferedReader& data, std::string_view held, std::size_t end, LabelCounter& counter,
               bool skip) {
    append(held.substr(0, end));
    if (end == held.size() || held[end] == '\0') {
      data.takeHeld(end == held.size() ? end : end + 1);
      return Taken::kLinePart;
    }
    if (skip) {
      *this = GatheredLine(mode_);
    } else {
      countIn(counter);
    }
    return held[end] == '\x1A' ? Taken::kDataEnd : Taken::kLineEnd;
  }

  // Counts the line, unless it is blank, and starts the next.
  void countIn(LabelCounter& counter) {
    if (kept_ == 0) {
      countLabel(counter, mode_, bytes_);
    } else {
      measureBeyondKept(true);
      const std::string_view kept = std::string_view(bytes_).substr(0, kept_);
      // Only blanks after the kept bytes: the label ends as a short one does.
      if (columns_ == 0) {
        countLabel(counter, mode_, kept);
      } else {
        counter.add(kept, textWidth(mode_, kept) + columns_);
      }
    }
    bytes_.clear();
    kept_ = columns_ = blanks_ = 0;
  }

 private:
  static constexpr std::size_t kSlack = 1 << 16;

  // The columns of the characters after the kept bytes, up to the last one
  // that is not a blank or a TAB, taken out of the bytes; with `whole`
  // false a character the bytes' end may cut waits for the rest.
  void measureBeyondKept(bool whole) {
    std::size_t at = kept_;
    while (at < bytes_.size()) {
      if (!whole && isCutAtEnd(mode_, bytes_, at)) break;
      const std::size_t length = charLength(mode_, bytes_, at);
      const std::string_view character = std::string_view(bytes_).substr(at, length);
      const auto width = static_cast<std::size_t>(charWidth(mode_, character));
      if (isBlank(character[0])) {
        blanks_ += width;
      } else {
        columns_ += blanks_ + width;
        blanks_ = 0;
      }
      at += length;
    }
    bytes_.erase(kept_, at - kept_);
  }

  TextMode mode_;
  std::string bytes_;
  std::size_t kept_ = 0;     // a long line: the bytes it keeps end here
  std::size_t columns_ = 0;  // beyond them, up to the last that is no blank
  std::size_t blanks_ = 0;   // the blanks after those, which count only if more follows
};

}  // namespace

void countLines(BufferedReader& data, TextMode mode, LabelCounter& counter, bool header) {
  GatheredLine line(mode);
  bool skip = header;
  for (;;) {
    checkPoint();
    if (data.peek() == BufferedReader::kEnd) break;
    std::string_view held = data.held();
    bool beyondAscii = true;
    const std::size_t end = lineStop(held, beyondAscii);
    if (end < held.size() && line.empty() && (held[end] == '\n' || held[end] == '\r')) {
      // The common line: whole in the bytes held.
      if (!skip) countLabel(counter, mode, held.substr(0, end), beyondAscii);
    } else if (const GatheredLine::Taken taken = line.gather(data, held, end, counter, skip);
               taken != GatheredLine::Taken::kLineEnd) {
      if (taken == GatheredLine::Taken::kDataEnd) return;
      continue;
    }
    skip = false;
    const bool cr = held[end] == '\r';
    data.takeHeld(end + 1);
    if (cr && data.peek() == '\n') data.take();
  }
  // The rest after the last line end is a line, unless it is empty.
  if (!skip && !line.empty()) line.countIn(counter);
}

void countColumnItems(ItemReader& reader, LabelCounter& counter, int column, bool header) {
  for (bool skip = header; !reader.atEndOfData(); skip = false) {
    checkPoint();
    std::string_view label;
    std::size_t width = 0;
    bool lineEnded = false;
    for (int item = 1; !lineEnded; ++item) {
      if (item > 1 && reader.atEndOfData()) break;
      const Item text = reader.readLabelItem();
      if (item == column) {
        label = text.text;
        width = text.width;
        // Counted before the next item is read: the view holds until then.
        if (!skip && !label.empty()) counter.add(label, width);
      }
      lineEnded = text.endedLine;
    }
  }
}

}  // namespace zunta
