/*
 * Checks which records a chart shown on screen pauses after, and how a pause waits for input. A
 * PageBreakTable is built from a line step and a record count, then asked rank by rank. The pause
 * functions prompt through a console channel and poll a scripted key source until a key arrives or
 * the input ends.
 */
#include "chart/screen_paging.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "errors/run_error.h"
#include "string_sink.h"

namespace zunta {
namespace {

std::vector<int> pausesFor(float pageLines, int recordCount) {
  PageBreakTable table;
  // Two lines come off the page length before the build, so 24 lines give a step of 22 and pauses
  // 11 records apart.
  table.build(toSingle(pageLines) - Single(2), recordCount);
  std::vector<int> ranks;
  for (int rank = 1; rank <= recordCount; ++rank) {
    if (table.pausesAfter(rank)) ranks.push_back(rank);
  }
  return ranks;
}

std::vector<int> every(int first, int step, int last) {
  std::vector<int> ranks;
  for (int r = first; r <= last; r += step) ranks.push_back(r);
  return ranks;
}

// A pause that would fall on the last record is left out: with 24 lines, 8 records give none and 9
// give one after rank 8.
TEST(PageBreakTable, PageLengths) {
  struct Case {
    float pageLines;
    int records;
    std::vector<int> pauses;
  } cases[] = {
      {24, 100, every(8, 11, 96)},
      {25, 100, every(8, 11, 96)},
      {20, 100, every(6, 9, 96)},
      {21, 100, every(6, 9, 96)},
      {30, 100, every(11, 14, 95)},
      {50, 100, {21, 45, 69, 93}},
      {99, 100, {45, 93}},
      {8, 100, every(3, 3, 99)},  // more slots than the old table held
      {24, 8, {}},
      {24, 9, {8}},
      {24, 19, {8}},
      {24, 20, {8, 19}},
      {4, 5, {1, 2, 3, 4}},
      {6, 2, {1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pausesFor(c.pageLines, c.records), c.pauses) << c.pageLines << "/" << c.records;
}

TEST(PageBreakTable, WorkedExampleSlots) {
  PageBreakTable table;
  table.build(Single(22), 100);
  std::vector<float> slots;
  // Slot 0 is skipped; after 96 the next pause would be 107, past the 100 records, so a 0 follows.
  for (std::size_t k = 1; k < table.slots().size(); ++k) slots.push_back(table.slots()[k].value());
  EXPECT_EQ(slots, (std::vector<float>{8, 19, 30, 41, 52, 63, 74, 85, 96, 0}));
}

TEST(PageBreakTable, StepOfZeroOrLessIsRefused) {
  // 3.0 is refused although 1 line is left after taking off 2.
  for (float pageLines : {3.0f, 2.0f, 1.0f, -1.0f, -24.0f}) {
    PageBreakTable table;
    try {
      table.build(toSingle(pageLines) - Single(2), 10);
      ADD_FAILURE() << pageLines;
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), err::kSubscriptOutOfRange);
      EXPECT_EQ(e.cause(), "a page length below 4");
    }
  }
}

// Keys as scripted: "" is a poll that finds none; past the script the input ends.
class ScriptedKeys final : public KeySource {
 public:
  explicit ScriptedKeys(std::deque<std::string> keys) : keys_(std::move(keys)) {}
  Key pollKey() override {
    // Counted before the script is looked at, so the poll that reports the end counts too.
    ++polls;
    if (keys_.empty()) return {Key::State::kInputEnded, {}};
    std::string key = keys_.front();
    keys_.pop_front();
    if (key.empty()) return {};
    return {Key::State::kKey, key};
  }
  int polls = 0;

 private:
  std::deque<std::string> keys_;
};

TEST(ScreenPaging, PromptsWaitForAKey) {
  StringSink sink;
  ConsoleChannel console(sink, TextMode::kShiftJis);
  PageBreakTable table;
  table.build(Single(22), 20);
  ScriptedKeys keys({"", "", "x"});
  EXPECT_TRUE(pauseIfDue(table, 7, console, keys));
  EXPECT_EQ(sink.bytes(), "");
  EXPECT_TRUE(pauseIfDue(table, 8, console, keys));
  // Three in all also shows that rank 7, where no pause is due, polled nothing.
  EXPECT_EQ(keys.polls, 3);  // two empty polls, then the key
  EXPECT_EQ(sink.bytes().size(), 42u + 2);
  ScriptedKeys more({"y"});
  EXPECT_TRUE(endOfDisplayPause(console, more));
  // The sink keeps the first prompt's 44 bytes, so the second brings it to 90.
  EXPECT_EQ(sink.bytes().size(), 42u + 2 + 44 + 2);
  // Input that ends during a wait ends it: the run then ends too.
  ScriptedKeys none({""});
  EXPECT_FALSE(endOfDisplayPause(console, none));
  EXPECT_EQ(none.polls, 2);
}

}  // namespace
}  // namespace zunta
