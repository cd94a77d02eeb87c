#include "data/chart_metrics.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "textio/number_text.h"
#include "textio/sjis_text.h"

namespace zunta {

namespace {

using Entry = ValueOrdering::Entry;

// The value's bits turned so that unsigned order is numeric order (+0 is the
// only zero, so no two keys compare equal as numbers but differ here).
std::uint32_t orderKey(Single value) {
  std::uint32_t bits = value.bits();
  return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// Least significant digit first, 11 bits a pass: each pass is stable.
void stableSortByValue(std::vector<Entry>& entries) {
  constexpr int kDigitBits = 11;
  constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
  std::vector<Entry> other(entries.size());
  std::vector<std::size_t> counts(kBuckets);
  for (int shift = 0; shift < 32; shift += kDigitBits) {
    std::fill(counts.begin(), counts.end(), 0);
    for (const Entry& e : entries) ++counts[(orderKey(e.value) >> shift) & (kBuckets - 1)];
    std::size_t total = 0;
    for (std::size_t& c : counts) total += std::exchange(c, total);
    for (const Entry& e : entries)
      other[counts[(orderKey(e.value) >> shift) & (kBuckets - 1)]++] = e;
    entries.swap(other);
  }
}

}  // namespace

ChartMetrics measureChart(const DataTable& table, Single columnSpan) {
  const auto count = static_cast<std::size_t>(table.recordCount);
  ChartMetrics metrics;

  // Only the largest key of each sort is ever used, and the value sort's
  // largest is the maximum: a pass each finds them.
  std::size_t widestLabel = 0;
  std::size_t widestValue = 0;
  Single maxValue = table.values[1];
  for (std::size_t slot = 1; slot <= count; ++slot) {
    widestLabel = std::max(widestLabel, textWidth(table.labels[slot]));
    widestValue = std::max(widestValue, numberTextLength(table.values[slot]));
    if (maxValue < table.values[slot]) maxValue = table.values[slot];
  }
  metrics.labelWidth = toSingle(static_cast<double>(widestLabel));
  metrics.valueTextWidth = toSingle(static_cast<double>(widestValue));
  metrics.barAreaWidth = ((columnSpan - metrics.labelWidth) - metrics.valueTextWidth) - Single(5);
  metrics.maxValue = maxValue;
  return metrics;
}

// A stable sort by value orders exactly as exchanging neighbours until no
// pair is out of order does; a radix sort does it in linear time.
ValueOrdering::ValueOrdering(const DataTable& table) {
  const auto count = static_cast<std::size_t>(table.recordCount);
  entries_.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    entries_[i] = {table.values[i + 1], static_cast<std::uint32_t>(i + 1)};
  stableSortByValue(entries_);
}

}  // namespace zunta
