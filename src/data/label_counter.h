#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_table.h"
#include "data/item_reader.h"
#include "input/buffered_reader.h"
#include "text/text_mode.h"

namespace zunta {

/// --count: one record per distinct label, in the order of its first line,
/// with the number of lines that hold it, kept exactly. The memory follows
/// the distinct labels, never the lines.
class LabelCounter {
 public:
  /// `mostLabels`: a label beyond this many distinct ones raises RunError 9,
  /// which says that a chart takes at most kMostRecords (SIZE_MAX for no
  /// limit); `firstOnly`: labels beyond this many distinct ones are not
  /// counted (-S0 with --top keeps the first); the labels and what counts
  /// them take at most `memoryBudget` bytes (RunError 7 beyond).
  LabelCounter(std::size_t mostLabels, std::size_t firstOnly,
               std::size_t memoryBudget = kTableMemoryBudget);

  /// One more line that holds `label`, of `width` columns.
  void add(std::string_view label, std::size_t width);

  /// The distinct labels so far.
  std::size_t size() const { return counts_.size(); }
  /// The i-th distinct label and its count, i from 1.
  std::string_view label(std::size_t i) const { return labels_[i]; }
  std::uint64_t count(std::size_t i) const { return counts_[i - 1]; }

  /// The chart's records: the labels in the order of their first line, each
  /// count as the nearest single (and exactly, `exactCounts`, for its text);
  /// with `top`, only the `top` most frequent (of equal counts the later,
  /// as the value order shows it first), or with `byValue` false the first.
  DataTable chartTable(int top, bool byValue, bool exactCounts) const;

  /// The memory one distinct label takes besides its bytes.
  static constexpr std::size_t kBytesPerLabel = 48;

 private:
  void grow();

  std::size_t mostLabels_;
  std::size_t firstOnly_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  LabelTable labels_;                  // by number, from 1
  std::vector<std::uint64_t> counts_;  // by number less 1
  std::vector<std::uint64_t> hashes_;  // the same
  std::vector<std::uint32_t> index_;   // open addressing: a number, 0 for none
};

/// Counts the lines of the data as labels (--count): each line that is not
/// blank is one, blanks and TABs at both ends dropped; with `header` the
/// first line is not counted. NUL bytes are dropped; the first 0x1A ends
/// the data.
void countLines(BufferedReader& data, TextMode mode, LabelCounter& counter, bool header);

/// The same with each line's `column`-th item as its label (--columns=L),
/// as the reader reads a label; an empty one is not counted.
void countColumnItems(ItemReader& reader, LabelCounter& counter, int column, bool header);

}  // namespace zunta
