#include "chart/chart_metrics.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "chart/chart_layout.h"
#include "chart/value_format.h"

namespace zunta {

namespace {

std::uint32_t orderKey(Single value) {
  return valueOrderKey(value);
}

// Up to this many records a merge sort takes fewer steps than the radix
// sort's fixed ones (its three tables of counts).
constexpr std::size_t kFewRecords = 512;

// Least significant digit first, 11 bits a pass: each pass is stable. The
// slots are small and the values close by, so the keys are looked up, not
// carried along. The slots 1 to `count` in the values' order go to `slots`.
void sortSlotsByValue(std::vector<std::uint16_t>& slots, const Single* values, std::size_t count) {
  if (count <= kFewRecords) {
    slots.resize(count);
    for (std::size_t i = 0; i < count; ++i) slots[i] = static_cast<std::uint16_t>(i + 1);
    std::stable_sort(slots.begin(), slots.end(), [values](std::uint16_t a, std::uint16_t b) {
      return orderKey(values[a]) < orderKey(values[b]);
    });
    return;
  }
  constexpr int kDigitBits = 11;
  constexpr int kPasses = 3;
  constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
  auto digit = [](std::uint32_t key, int pass) {
    return (key >> (pass * kDigitBits)) & (kBuckets - 1);
  };
  // The two runs of slots first, then the counts (16 bits: a table has at
  // most kMaxTableSlots records): the runs then take the memory the data
  // file's buffer left, and the counts take little more.
  slots.resize(count);
  std::vector<std::uint16_t> other(count);
  std::vector<std::uint16_t> counts(kPasses * kBuckets);
  for (std::size_t slot = 1; slot <= count; ++slot) {
    const std::uint32_t key = orderKey(values[slot]);
    for (int pass = 0; pass < kPasses; ++pass)
      ++counts[static_cast<std::size_t>(pass) * kBuckets + digit(key, pass)];
  }
  // Until a pass moves them, the slots stand in their own order, which the
  // first pass reads without a table.
  bool inFileOrder = true;
  for (int pass = 0; pass < kPasses; ++pass) {
    std::uint16_t* digitCounts = counts.data() + static_cast<std::size_t>(pass) * kBuckets;
    // A digit that every key shares leaves the order as it is.
    if (std::find(digitCounts, digitCounts + kBuckets, count) != digitCounts + kBuckets) continue;
    std::uint16_t total = 0;
    for (std::size_t d = 0; d < kBuckets; ++d)
      total = static_cast<std::uint16_t>(total + std::exchange(digitCounts[d], total));
    if (inFileOrder) {
      for (std::size_t slot = 1; slot <= count; ++slot)
        other[digitCounts[digit(orderKey(values[slot]), pass)]++] =
            static_cast<std::uint16_t>(slot);
      inFileOrder = false;
    } else {
      for (std::uint16_t slot : slots)
        other[digitCounts[digit(orderKey(values[slot]), pass)]++] = slot;
    }
    slots.swap(other);
  }
  if (inFileOrder)
    for (std::size_t i = 0; i < count; ++i) slots[i] = static_cast<std::uint16_t>(i + 1);
}

ValueFormat::Kind formatKindOf(const DataTable& table, TextMode mode) {
  if (!table.counts.empty()) return ValueFormat::Kind::kExactCount;
  return mode == TextMode::kUtf8 ? ValueFormat::Kind::kAsWritten : ValueFormat::Kind::kSevenDigits;
}

// The widest label and value text of records 1 to `count` and their
// maximum, in one pass, the values printed in `kKind`.
template <ValueFormat::Kind kKind>
void measureRecords(const DataTable& table, std::size_t count, ChartMetrics& metrics,
                    std::size_t& widestLabel, std::size_t& widestValue) {
  // Only the largest key of each sort is ever used, and the value sort's
  // largest is the maximum: a pass finds them.
  Single maxValue = table.values[1];
  const ValueFormat format = metrics.valueFormat;
  // Read through copies at hand: the memos' stores may alias the tables.
  const LabelTable::View labels = table.labels.view();
  const LabelTable::View texts = table.valueTexts.view();
  // The texts as written are copied as they are: nothing to keep for them.
  if (kKind == ValueFormat::Kind::kSevenDigits) metrics.valueMemos.resize(count + 1);
  for (std::size_t slot = 1; slot <= count; ++slot) {
    widestLabel = std::max(widestLabel, labels.width(slot));
    const Single value = table.values[slot];
    if constexpr (kKind == ValueFormat::Kind::kSevenDigits) {
      widestValue = format.measure(value, widestValue, metrics.valueMemos[slot]);
    } else if constexpr (kKind == ValueFormat::Kind::kExactCount) {
      widestValue = ValueFormat::measureCount(table.counts[slot], widestValue);
    } else {
      widestValue = ValueFormat::measureWritten(texts[slot], texts.width(slot), value, widestValue);
    }
    if (maxValue < value) maxValue = value;
  }
  metrics.maxValue = maxValue;
}

}  // namespace

ChartMetrics measureChart(const DataTable& table, Single columnSpan, TextMode mode) {
  using enum ValueFormat::Kind;
  const auto count = static_cast<std::size_t>(table.recordCount);
  ChartMetrics metrics;
  metrics.valueFormat = ValueFormat(formatKindOf(table, mode));
  std::size_t widestLabel = 0;
  std::size_t widestValue = 0;
  switch (metrics.valueFormat.kind()) {
    case kSevenDigits:
      measureRecords<kSevenDigits>(table, count, metrics, widestLabel, widestValue);
      break;
    case kExactCount:
      measureRecords<kExactCount>(table, count, metrics, widestLabel, widestValue);
      break;
    case kAsWritten:
      measureRecords<kAsWritten>(table, count, metrics, widestLabel, widestValue);
      break;
  }
  metrics.labelWidth = toSingle(static_cast<double>(widestLabel));
  metrics.valueTextWidth = toSingle(static_cast<double>(widestValue));
  metrics.barAreaWidth = barAreaFor(columnSpan, metrics.labelWidth, metrics.valueTextWidth);
  return metrics;
}

// A stable sort by value orders exactly as exchanging neighbours until no
// pair is out of order does; a radix sort does it in linear time.
ValueOrdering::ValueOrdering(const DataTable& table) : values_(table.values.data()) {
  const auto count = static_cast<std::size_t>(table.recordCount);
  sortSlotsByValue(slots_, values_, count);
}

}  // namespace zunta
