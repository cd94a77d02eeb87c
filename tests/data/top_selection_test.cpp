#include "data/top_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/record_reader.h"
#include "input/buffered_reader.h"

namespace zunta {
namespace {

// A full table keeps its best N in file order, each with its label moved
// in place (a run of neighbours and single slots), its width and its notes;
// the load then goes on after them.
TEST(TopSelection, KeepsTheBestOfAFullTableAndLoadsOn) {
  TopSelection selection(3, true);
  DataTable table = selection.createTable();
  std::string data;
  for (int slot = 1; slot <= table.lastSlot; ++slot)
    data += "l" + std::to_string(slot) + "," +
            (slot == 4                             ? "x"
             : slot == 5 || slot == 6 || slot == 9 ? "7"
                                                   : "1") +
            "\n";
  data += "more,7\n";
  BufferedReader bytes(data);
  RecordReader reader(bytes, TextMode::kShiftJis, RecordForm{}, ItemReader::Way::kCareful);
  ASSERT_EQ(loadRecords(reader, table, 1, LoadStop::kAtRecordsEnd), LoadEnd::kSlotsFilled);
  ASSERT_TRUE(TopSelection::isFull(table));
  const int next = selection.keepBest(table);
  EXPECT_EQ(next, 4);
  EXPECT_EQ(table.labels[1], "l5");
  EXPECT_EQ(table.labels[2], "l6");
  EXPECT_EQ(table.labels[3], "l9");
  EXPECT_EQ(table.labels[4], "");
  EXPECT_FALSE(table.notes.valuesWithoutNumber(3));  // l4's "x" went with it
  EXPECT_EQ(loadRecords(reader, table, next, LoadStop::kAtRecordsEnd), LoadEnd::kDataEnded);
  countRecords(table);
  keepTopRecords(table, 3, true);
  EXPECT_EQ(table.labels[1], "l6");
  EXPECT_EQ(table.labels[2], "l9");
  EXPECT_EQ(table.labels[3], "more");
}

// In file order the table takes the first N alone.
TEST(TopSelection, FileOrderLoadsTheFirstN) {
  const TopSelection selection(2, false);
  DataTable table = selection.createTable();
  BufferedReader bytes(std::string("a,1\nb,2\nc,3\n"));
  RecordReader reader(bytes, TextMode::kShiftJis, RecordForm{});
  EXPECT_EQ(loadRecords(reader, table), LoadEnd::kSlotsFilled);
  EXPECT_FALSE(TopSelection::isFull(table));
  EXPECT_FALSE(selection.loadsOnWhenFull());
  countRecords(table);
  EXPECT_EQ(table.recordCount, 2);
}

}  // namespace
}  // namespace zunta
