// Any amount of data: --top keeps the best N records of any number, --count
// counts any number of lines. Both read standard input as a stream.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "e2e/program_runner.h"
#include "test_support.h"

namespace zunta::testing {
namespace {

const std::string kUtf8Axis = "\xE2\x94\x82";
const std::string kShiftJisAxis = "\x86\xA5";

// The bar lines of a chart on standard output, in their order: each
// record's label (the bytes between the line's first blank and the gap) and
// its value's text (not below 0).
std::vector<std::pair<std::string, std::string>> chartedRecords(const std::string& chart,
                                                                const std::string& axis) {
  std::vector<std::pair<std::string, std::string>> records;
  std::size_t start = 0;
  while (start < chart.size()) {
    std::size_t end = chart.find('\n', start);
    if (end == std::string::npos) end = chart.size();
    std::string line = chart.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t glyph = line.find(axis);
    if (glyph == std::string::npos) continue;
    std::string label = line.substr(0, glyph);
    label.erase(0, 1);  // the blank before every label
    while (!label.empty() && label.back() == ' ') label.pop_back();
    if (label.empty()) continue;  // an axis line
    // In the printed form a blank follows the value; as written, nothing.
    if (line.back() == ' ') line.pop_back();
    records.emplace_back(label, line.substr(line.find_last_of(' ') + 1));
  }
  return records;
}

struct Record {
  std::string label;
  int value;
};

// Records "r1" to "rN" with values from 0 to 49: many ties.
std::vector<Record> randomRecords(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Record> all;
  for (int i = 1; i <= count; ++i)
    all.push_back({"r" + std::to_string(i), static_cast<int>(random() % 50)});
  return all;
}

std::string dataOf(const std::vector<Record>& records) {
  std::string data;
  for (const Record& r : records) data += r.label + "," + std::to_string(r.value) + "\n";
  return data;
}

// The chart's order by a sort of every record: the largest value first, of
// equal values the later record first (-S1); else the file's order. The
// first `top` of them, shown in that order.
std::vector<std::pair<std::string, std::string>> expectedTop(std::vector<Record> records, int top,
                                                             bool byValue) {
  std::vector<std::size_t> order(records.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (byValue)
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return records[a].value != records[b].value ? records[a].value > records[b].value : a > b;
    });
  order.resize(std::min(order.size(), static_cast<std::size_t>(top)));
  std::vector<std::pair<std::string, std::string>> shown;
  for (std::size_t i : order)
    shown.emplace_back(records[i].label, std::to_string(records[i].value));
  return shown;
}

// The selection over a pipe of 40,000 records (and over fewer records than
// N) against a sort of all of them, in both orders.
TEST(LongData, TopKeepsWhatASortOfEveryRecordKeeps) {
  TempFolder folder;
  const std::vector<Record> many = randomRecords(40000, 7);
  const std::vector<Record> few = randomRecords(10000, 8);
  struct Case {
    const std::vector<Record>* records;
    int top;
  } cases[] = {{&many, 1}, {&many, 2}, {&many, 15999}, {&many, 16000}, {&few, 16000}};
  for (const Case& c : cases) {
    const std::string data = dataOf(*c.records);
    for (bool byValue : {true, false}) {
      SCOPED_TRACE(std::to_string(c.top) + (byValue ? " -S1" : " -S0"));
      ProgramRun run =
          runZunta(folder, {byValue ? "-S1" : "-S0", "--top=" + std::to_string(c.top)}, data);
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.error, "");
      EXPECT_EQ(chartedRecords(run.output, kUtf8Axis), expectedTop(*c.records, c.top, byValue));
    }
  }
}

// The same records written value first (as uniq -c writes them) and as
// blank-separated columns: the same selection.
TEST(LongData, TopKeepsTheSameInEveryRecordShape) {
  TempFolder folder;
  const std::vector<Record> records = randomRecords(30000, 9);
  std::string valueFirst, columns;
  for (const Record& r : records) {
    valueFirst += "  " + std::to_string(r.value) + " " + r.label + "\n";
    columns += r.label + " x " + std::to_string(r.value) + "\n";
  }
  for (int top : {2, 16000}) {
    SCOPED_TRACE(top);
    const std::string option = "--top=" + std::to_string(top);
    ProgramRun run = runZunta(folder, {"--value-first", option}, valueFirst);
    EXPECT_EQ(chartedRecords(run.output, kUtf8Axis), expectedTop(records, top, true));
    run = runZunta(folder, {"--delimiter=blank", "--columns=1,3", option}, columns);
    EXPECT_EQ(chartedRecords(run.output, kUtf8Axis), expectedTop(records, top, true));
    run = runZunta(folder, {"-S0", "--delimiter=blank", "--columns=1,3", option}, columns);
    EXPECT_EQ(chartedRecords(run.output, kUtf8Axis), expectedTop(records, top, false));
  }
}

// The N-th and the (N+1)-th equal: the later record comes first in the
// chart's order and is kept, also when a batch of the load ends between them.
TEST(LongData, TopKeepsTheLaterOfEqualValuesAtItsEdge) {
  TempFolder folder;
  ProgramRun run = runZunta(folder, {"--top=3"}, "a,5\nb,3\nc,5\nd,3\n");
  EXPECT_EQ(chartedRecords(run.output, kUtf8Axis),
            (std::vector<std::pair<std::string, std::string>>{{"c", "5"}, {"a", "5"}, {"d", "3"}}));
  // 30,000 records of 1, then one more: the last two are kept.
  std::string data = repeated("x,1\n", 30000) + "y,1\n";
  run = runZunta(folder, {"--top=2"}, data);
  EXPECT_EQ(chartedRecords(run.output, kUtf8Axis),
            (std::vector<std::pair<std::string, std::string>>{{"y", "1"}, {"x", "1"}}));
}

// The load ends at the empty label that ends the records, with kind 2 as
// without --top; -D limits nothing; -S0 ends after the N-th record (the
// rest, a bad record included, is never read).
TEST(LongData, TopEndsWhereTheRecordsEnd) {
  TempFolder folder;
  ProgramRun run = runZunta(folder, {"--top=2"}, "a,1\nb,2\nc,3\n,9\nd,x\n");
  EXPECT_EQ(chartedRecords(run.output, kUtf8Axis),
            (std::vector<std::pair<std::string, std::string>>{{"c", "3"}, {"b", "2"}}));
  EXPECT_EQ(run.error,
            "zunta: warning: -:4: an empty label ends the data; what follows is not charted\n");
  run = runZunta(folder, {"-D5", "--top=2"}, dataOf(randomRecords(200, 3)));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(chartedRecords(run.output, kUtf8Axis), expectedTop(randomRecords(200, 3), 2, true));
  run = runZunta(folder, {"-S0", "--top=2"}, "a,1\nb,2\nc,1e99\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(chartedRecords(run.output, kUtf8Axis),
            (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", "2"}}));
}

// Lines of labels from a small set, with blanks at their ends, blank lines
// and CR LF, counted against a count made here.
TEST(LongData, CountCountsEachDistinctLine) {
  const std::vector<std::string> utf8Labels = {"/index.html", "/a b", "Smith, John",
                                               "\"q\"",       "東京", "#tag"};
  const std::vector<std::string> shiftJisLabels = {"/index.html", "/a b", "Smith, John",
                                                   "\x93\x8C\x8B\x9E", "\x83\x5C"};
  struct Case {
    const std::vector<std::string>* labels;
    std::string mode;
    std::string axis;
  } cases[] = {{&utf8Labels, "-U1", kUtf8Axis}, {&shiftJisLabels, "-U0", kShiftJisAxis}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::mt19937 random(11);
    std::string data;
    std::vector<std::string> firstSeen;
    std::unordered_map<std::string, int> counts;
    for (int i = 0; i < 30000; ++i) {
      // Heavy-tailed: the first labels are the most frequent.
      const std::string& label = (*c.labels)[random() % (1 + random() % c.labels->size())];
      if (counts[label]++ == 0) firstSeen.push_back(label);
      data += (i % 3 == 0 ? "  " : "") + label + (i % 5 == 0 ? " \t" : "") +
              (i % 7 == 0 ? "\r\n" : "\n") + (i % 11 == 0 ? "   \n" : "");
    }
    std::vector<std::pair<std::string, std::string>> expected;
    for (const std::string& label : firstSeen)
      expected.emplace_back(label, std::to_string(counts[label]));
    TempFolder folder;
    ProgramRun run = runZunta(folder, {c.mode, "-S0", "--count"}, data);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(chartedRecords(run.output, c.axis), expected);
  }
}

// --columns=L counts each line's L-th item, by the delimiter given or the
// comma; a line without it, or an empty one, is not counted.
TEST(LongData, CountCountsTheItemsOfAColumn) {
  TempFolder folder;
  const std::string log =
      "1.2.3.4 - GET /a 200\n5.6.7.8 - GET /b 404\n1.2.3.4 - GET /a 404\n"
      "short\n\n9.9.9.9 - GET /a 200\n";
  using Records = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    std::vector<std::string> words;
    std::string data;
    Records records;
  } cases[] = {
      {{"-S0", "--count", "--delimiter=blank", "--columns=4"}, log, {{"/a", "3"}, {"/b", "1"}}},
      // Equal counts: the later first.
      {{"--count", "--delimiter=blank", "--columns=5"}, log, {{"404", "2"}, {"200", "2"}}},
      {{"-S0", "--count", "--columns=2"},
       "1,x\n2,y\n3,x\n4,\n5\n6, \"y\" \n",
       {{"x", "2"}, {"y", "2"}}},
      {{"--count", "--header", "--columns=1"}, "city,n\nOslo,1\nOslo,2\n", {{"Oslo", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    ProgramRun run = runZunta(folder, c.words, c.data);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(chartedRecords(run.output, kUtf8Axis), c.records);
  }
}

// With --comments the comment lines and blank lines are not counted, and
// the header is the first line that is neither; without it a line that
// begins with "#" is a label.
TEST(LongData, CountSkipsCommentLinesWhenTold) {
  TempFolder folder;
  const std::string data = "# x\nb\n\n  #y\nb\n a \n";
  using Records = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    std::vector<std::string> words;
    std::string data;
    Records records;
  } cases[] = {
      {{"-S0", "--count", "--comments"}, data, {{"b", "2"}, {"a", "1"}}},
      {{"-S0", "--count"}, data, {{"# x", "1"}, {"b", "2"}, {"#y", "1"}, {"a", "1"}}},
      {{"-S0", "--count", "--comments=;"}, "; x\n# y\n", {{"# y", "1"}}},
      {{"--count", "--comments", "--header"}, "\n# c\nname\n# d\nx\nx\n", {{"x", "2"}}},
      {{"--count", "--comments", "--header", "--columns=2"},
       "# a,b\nid,name\n1,x\n\t\n2,x\n",
       {{"x", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    ProgramRun run = runZunta(folder, c.words, c.data);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(chartedRecords(run.output, kUtf8Axis), c.records);
  }
}

// More than 16,000 different lines: error 9 without --top; --top charts
// the most frequent of any number.
TEST(LongData, CountTakesAnyNumberOfDistinctLinesWithTop) {
  TempFolder folder;
  std::string data;
  for (int i = 1; i <= 20000; ++i) data += "p" + std::to_string(i) + "\n";
  data += "p7\np20000\np7\n";
  ProgramRun run = runZunta(folder, {"--count"}, data);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.error,
            "zunta: more than 16,000 different lines: --top=N charts the N most frequent "
            "(error 9)\n");
  run = runZunta(folder, {"--count", "--top=3"}, data);
  EXPECT_EQ(run.status, 0);
  // Of the counts of 1, the last line's label comes first.
  EXPECT_EQ(chartedRecords(run.output, kUtf8Axis),
            (std::vector<std::pair<std::string, std::string>>{
                {"p7", "3"}, {"p20000", "2"}, {"p19999", "1"}}));
  run = runZunta(folder, {"--count", "--top=2", "-S0"}, data);
  EXPECT_EQ(chartedRecords(run.output, kUtf8Axis),
            (std::vector<std::pair<std::string, std::string>>{{"p1", "1"}, {"p2", "1"}}));
}

// The different labels take the memory labels may take (64 MiB): 2,100 of
// 32,000 bytes are beyond it, error 7. A line longer than a label keeps is
// cut as labels are, its columns those of the whole line (its blanks at the
// end dropped): W + V + 5 = 40,000 + 2 + 5.
TEST(LongData, CountsLabelsWithinTheLabelsMemory) {
  TempFolder folder;
  std::string data;
  for (int i = 0; i < 2100; ++i) data += std::to_string(i) + std::string(32000, 'a') + "\n";
  ProgramRun run = runZunta(folder, {"--count", "--top=5"}, data);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.error, "zunta: Out of memory (error 7)\n");
  run = runZunta(folder, {"--count"},
                 std::string(40000, 'x') + "\n" + std::string(40000, 'x') + "   \n");
  EXPECT_EQ(run.error,
            "zunta: warning: a chart line of 79 columns leaves no room for bars (labels and values "
            "take 40007)\nzunta: Overflow (error 6)\n");
}

// A count beyond 2^24 is kept exactly: its digits in the UTF-8 mode; in the
// Shift-JIS mode the printed form of its nearest single. The bar is full.
TEST(LongData, CountsBeyondTwoToTheTwentyFourthAreExact) {
  TempFolder folder;
  const std::string data = repeated("a\n", (1u << 24) + 3) + "b\n";
  ProgramRun run = runZunta(folder, {"-U1", "--count"}, data);
  EXPECT_EQ(run.status, 0);
  // W = 1, V = 9 (" 16777219"): B = 79 - 1 - 9 - 5 = 64; nothing after the count.
  EXPECT_NE(run.output.find(" a  " + kUtf8Axis + std::string(64, '*') + " 16777219\n"),
            std::string::npos);
  run = runZunta(folder, {"-U0", "--count"}, data);
  // 16777219 is the single 16777220: " 1.677722E+07", V = 13, B = 60; the
  // glyph takes two columns, so no blank stands before it.
  EXPECT_NE(run.output.find(" a " + kShiftJisAxis + std::string(60, '*') + " 1.677722E+07 \r\n"),
            std::string::npos);
}

// No line counted (blank lines only, no line with the item or an empty one):
// one empty record, as data with no record at all, and nothing to scale by.
TEST(LongData, CountWithNothingCountedEndsAsEmptyData) {
  TempFolder folder;
  struct Case {
    std::vector<std::string> words;
    std::string data;
  } cases[] = {
      {{"-U1", "--count"}, "\n  \n\t\n"},
      {{"-U1", "--count", "--columns=2"}, "a\n\n"},
      {{"-U1", "--count", "--columns=2"}, "a,\nb, \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    ProgramRun run = runZunta(folder, c.words, c.data);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.error, "zunta: no value above 0 to scale the bars by (error 11)\n");
  }
}

// --count's conflicts, in their order, and a --columns of one number
// without --count.
TEST(LongData, CountRefusesWhatItCannotTake) {
  TempFolder folder;
  folder.write("d.txt", "a\n");
  struct Case {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"--count", "--value-first", "d.txt"},
       "zunta: --count cannot be combined with --value-first\n"},
      {{"--columns=1,2", "--count", "d.txt"}, "zunta: --count cannot be combined with --columns\n"},
      {{"--count", "--units", "d.txt"}, "zunta: --count cannot be combined with --units\n"},
      {{"--count", "--delimiter=;", "--decimal-comma", "d.txt"},
       "zunta: --count cannot be combined with --decimal-comma\n"},
      {{"--count", "--value-last", "d.txt"},
       "zunta: --count cannot be combined with --value-last\n"},
      {{"--count", "--value-first", "--columns=1", "d.txt"},
       "zunta: --value-first cannot be combined with --columns\n"},
      {{"--columns=3", "d.txt"},
       "zunta: --columns=3: needs two different column numbers from 1 to 255, as in "
       "--columns=2,5\n"},
      {{"--count", "--columns=0", "d.txt"},
       "zunta: --columns=0: needs two different column numbers from 1 to 255, as in "
       "--columns=2,5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    ProgramRun run = runZunta(folder, c.words);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.error, c.error);
  }
}

// A STOP press during a long read of a pipe ends the run, status 130.
TEST(LongData, AStopPressEndsALongRead) {
  TempFolder folder;
  for (const char* option : {"--top=5", "--count"}) {
    SCOPED_TRACE(option);
    StartedZunta run(folder, {option}, true);
    run.writeInput(repeated("a,1\n", 100000));
    run.signal(SIGINT);
    EXPECT_TRUE(run.endsWithin(5));
    EXPECT_EQ(run.finish().status, 130);
  }
}

}  // namespace
}  // namespace zunta::testing
