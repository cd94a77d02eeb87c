#pragma once

#include <cstdint>

#include "data/data_table.h"
#include "number/single.h"

namespace zunta {

/// Keeps only the first `top` records of the chart's order among records 1
/// to recordCount, in their file order, with what the load saw of them: in
/// value order the largest (of equal values the later, which the chart
/// shows first), else the first. In value order, when at least `top`
/// records have a value whose valueOrderKey is `leastKey` or more, only
/// those are looked at; returns the key of the least value kept (a bound
/// for the next selection, whose later records win ties).
std::uint32_t keepTopRecords(DataTable& table, int top, bool byValue, std::uint32_t leastKey = 0);

/// --top=N over any number of records. The load fills a table that holds
/// the N and a batch after them; each time it is full, only the N records
/// of the chart's order stay and the load goes on after them. So the memory
/// follows N, and the records kept are those of keepTopRecords over all of
/// them. In file order (-S0) the table holds the first N alone: the load
/// ends there.
class TopSelection {
 public:
  TopSelection(int top, bool byValue) : top_(top), byValue_(byValue) {}

  /// The empty table the load fills; the errors of createDataTable.
  DataTable createTable(std::size_t memoryBudget = kTableMemoryBudget) const;
  /// True when the load filled every slot of `table` without the records
  /// ending: keepBest() makes room.
  static bool isFull(const DataTable& table);
  /// Keeps the best N of a full table's records; the slot the load goes on at.
  int keepBest(DataTable& table);
  /// In file order the load ends once the table is full.
  bool loadsOnWhenFull() const { return byValue_; }

 private:
  int top_;
  bool byValue_;
  std::uint32_t leastKey_ = 0;  // no value below the N kept can win
};

}  // namespace zunta
