#include "data/label_counter.h"

#include <gtest/gtest.h>

#include <string>

#include "errors/run_error.h"
#include "test_support.h"

namespace zunta {
namespace {

using testing::errorNumberOf;
using testing::errorOf;
using testing::RaisedError;

std::size_t kNone = SIZE_MAX;

// Far more distinct labels than the index first holds: each keeps its
// count, in the order of its first line.
TEST(LabelCounter, CountsEachLabelInTheOrderOfItsFirstLine) {
  LabelCounter counter(kNone, kNone);
  for (int round = 1; round <= 3; ++round)
    for (int i = 0; i < 5000; i += round) counter.add("label " + std::to_string(i), 7);
  ASSERT_EQ(counter.size(), 5000u);
  EXPECT_EQ(counter.label(1), "label 0");
  EXPECT_EQ(counter.count(1), 3u);
  EXPECT_EQ(counter.label(5000), "label 4999");
  EXPECT_EQ(counter.count(5000), 1u);
  EXPECT_EQ(counter.count(7), 3u);  // label 6: every round
  EXPECT_EQ(counter.count(5), 2u);  // label 4: rounds 1 and 2
  EXPECT_EQ(counter.count(4), 2u);  // label 3: rounds 1 and 3
}

// The limits: RunError 9 beyond the most labels, 7 beyond the memory, and
// with `firstOnly` the labels after the first are not counted.
TEST(LabelCounter, Limits) {
  LabelCounter limited(2, kNone);
  limited.add("a", 1);
  limited.add("b", 1);
  limited.add("a", 1);
  EXPECT_EQ(errorOf([&] { limited.add("c", 1); }),
            (RaisedError{err::kSubscriptOutOfRange,
                         "more than 16,000 different lines: --top=N charts the N most frequent"}));
  LabelCounter small(kNone, kNone, 10 * (LabelCounter::kBytesPerLabel + 10));
  for (int i = 0; i < 10; ++i) small.add(std::string(9, 'a') + std::to_string(i), 10);
  EXPECT_EQ(errorNumberOf([&] { small.add("beyond", 6); }), err::kOutOfMemory);
  LabelCounter first(kNone, 2);
  for (const char* label : {"a", "b", "c", "b", "c"}) first.add(label, 1);
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(first.count(2), 2u);
}

// The chart's table: the most frequent (of equal counts the later), in the
// order of their first line, exact counts beside their singles.
TEST(LabelCounter, ChartTableKeepsTheMostFrequent) {
  LabelCounter counter(kNone, kNone);
  for (const char* label : {"a", "b", "c", "d", "b", "d", "a", "e"}) counter.add(label, 1);
  DataTable top = counter.chartTable(3, true, true);
  countRecords(top);
  ASSERT_EQ(top.recordCount, 3);
  EXPECT_EQ(top.labels[1], "a");
  EXPECT_EQ(top.labels[2], "b");
  EXPECT_EQ(top.labels[3], "d");
  EXPECT_EQ(top.counts[3], 2u);
  EXPECT_EQ(top.values[3].value(), 2.0f);
  DataTable first = counter.chartTable(2, false, false);
  countRecords(first);
  EXPECT_EQ(first.recordCount, 2);
  EXPECT_EQ(first.labels[2], "b");
  EXPECT_TRUE(first.counts.empty());
  // No line at all: one empty record, as any load of no data leaves.
  DataTable none = LabelCounter(kNone, kNone).chartTable(0, true, true);
  countRecords(none);
  EXPECT_EQ(none.recordCount, 1);
}

}  // namespace
}  // namespace zunta
