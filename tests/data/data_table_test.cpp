#include "data/data_table.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/item_reader.h"
#include "errors/run_error.h"
#include "load_tester.h"
#include "number/number_from_text.h"
#include "test_support.h"
#include "text/utf8_text.h"

namespace zunta {
namespace {

using testing::records;
using testing::repeated;

using testing::errorNumberOf;
using testing::errorOf;
using testing::RaisedError;

Single limit(const char* text) {
  return toSingle(numberFromText(text, TextMode::kShiftJis));
}

using testing::LoadTester;

// Loads `bytes` into a table for `recordLimit` the way a run does, to the
// data's end or until every slot is filled, and counts the records.
DataTable loaded(const std::string& bytes, Single recordLimit = Single(100)) {
  DataTable table = createDataTable(recordLimit + Single(1));
  BufferedReader source(bytes);
  RecordReader reader(source, TextMode::kShiftJis, RecordForm{});
  (void)loadRecords(reader, table);
  countRecords(table);
  return table;
}

TEST(DataTable, Creation) {
  struct Case {
    const char* recordLimit;
    int error;
    int lastSlot;
  } cases[] = {
      {"100", 0, 101},
      {"-1.5", 0, 0},  // capacity -0.5: slot 0 only
      {"-5", err::kSubscriptOutOfRange, 0},
      {"-1.6", err::kSubscriptOutOfRange, 0},
      {"16382", 0, 16383},
      {"16383", err::kSubscriptOutOfRange, 0},  // 16,385 slots
      {"2E4", err::kSubscriptOutOfRange, 0},
      {"9E4", err::kOverflow, 0},
      {"5.5", 0, 6},
      {"4.5", 0, 6},  // 6.5 and 5.5 both round to 6
  };
  for (const Case& c : cases) {
    DataTable table;
    const RaisedError raised =
        errorOf([&] { table = createDataTable(limit(c.recordLimit) + Single(1)); });
    EXPECT_EQ(raised.number, c.error) << c.recordLimit;
    // Only -D gives a table a size out of range.
    if (c.error == err::kSubscriptOutOfRange) {
      EXPECT_EQ(raised.cause, "a -D value out of range") << c.recordLimit;
    }
    if (c.error == 0) {
      EXPECT_EQ(table.lastSlot, c.lastSlot) << c.recordLimit;
      EXPECT_EQ(table.labels.size(), static_cast<std::size_t>(c.lastSlot) + 1);
    }
  }
}

TEST(DataTable, TablesBeyondTheMemoryBudgetAreOutOfMemory) {
  EXPECT_EQ(errorNumberOf([] { createDataTable(Single(101), 1000); }), err::kOutOfMemory);
  EXPECT_EQ(errorNumberOf([] { createDataTable(Single(101)); }), 0);
}

TEST(DataTable, LoadAndCount) {
  struct Case {
    const char* name;
    std::string bytes;
    int count;
    std::vector<std::string> labels;  // records 1 to count
    std::vector<float> values;
  } cases[] = {
      {"three lines", "a,1\r\nb,2\r\nc,3\r\n", 3, {"a", "b", "c"}, {1, 2, 3}},
      {"empty file", "", 1, {""}, {0}},
      {"only blanks", "   ", 1, {""}, {0}},
      {"empty first label", ",5\r\na,1\r\n", 2, {"", "a"}, {5, 1}},
      {"empty label in the middle", "a,1\r\n,2\r\nb,3\r\n", 1, {"a"}, {1}},
      {"last label without a value", "a,1\r\nb", 2, {"a", "b"}, {1, 0}},
      // NUL bytes go before the line-end rules: CR NUL LF is one line end.
      {"CR NUL LF", std::string("a,1\r\0\nb,2\r\0\0\nc,3\r\n", 18), 3, {"a", "b", "c"}, {1, 2, 3}},
      {"CR NUL LF after a label", std::string("\"q\"\r\0\n5\r\n", 9), 1, {"q"}, {5}},
  };
  for (const Case& c : cases) {
    DataTable table = loaded(c.bytes);
    ASSERT_EQ(table.recordCount, c.count) << c.name;
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(table.labels[static_cast<std::size_t>(i) + 1],
                c.labels[static_cast<std::size_t>(i)])
          << c.name;
      EXPECT_EQ(table.values[static_cast<std::size_t>(i) + 1].value(),
                c.values[static_cast<std::size_t>(i)])
          << c.name;
    }
  }
  // Records after an empty label are loaded but not counted.
  EXPECT_EQ(loaded("a,1\r\n,2\r\nb,3\r\n").labels[3], "b");
}

// In the UTF-8 mode the table keeps each value as written: the bytes its
// number was read from, with a unit read and the blank before it, at most
// 24 characters; none (written as a number) for more or for no number. In
// the Shift-JIS mode it keeps none.
TEST(DataTable, ValuesAreKeptAsWritten) {
  struct Case {
    std::string line;
    std::string written;
    RecordForm form = {};
  } cases[] = {
      {"a,16318412", "16318412"},
      {"a,99999999", "99999999"},
      {"a,007", "007"},
      {"a,0.5", "0.5"},
      {"a,.5", ".5"},
      {"a,0.630", "0.630"},
      {"a,1.5E+03", "1.5E+03"},
      {"a,1e3", "1e3"},
      {"a,5E", "5E"},  // the exponent letter without digits is the number's
      {"a,+2.5", "+2.5"},
      {"a,-2.5", "-2.5"},
      {"a,   12", "12"},
      {"a,\t12", "12"},
      {"a,12   ", "12"},
      {"a,12abc", "12"},
      {"a,12%", "12%"},  // a type suffix is the number's
      {"a,12#", "12"},   // one the reading does not look at is not
      {"a,&H10", "&H10"},
      {"a,１２", "１２"},
      {"a," + std::string(24, '9'), std::string(24, '9')},
      {"a," + std::string(25, '9'), ""},
      {"a,0." + std::string(22, '5'), "0." + std::string(22, '5')},
      {"a,-0." + std::string(22, '5'), ""},
      {"a,x", ""},
      {"a,", ""},
      {"a,.", ""},
      {"a,185M", "185"},
      {"a,185M", "185M", {.units = true}},
      {"a,16318412 kB", "16318412 kB", {.units = true}},
      {"a,1.5 KiB", "1.5 KiB", {.units = true}},
      {"a,12.47%", "12.47%", {.units = true}},
      {"a,5 B", "5 B", {.units = true}},
      {"a;1,234", "1", {.delimiter = ';'}},
      {"a;1.234,5", "1.234,5", {.delimiter = ';', .decimalComma = true}},
      {"a;1.234,5K", "1.234,5K", {.delimiter = ';', .units = true, .decimalComma = true}},
      {"      5 apple", "5", {.shape = RecordShape::kValueFirst, .delimiter = kBlankRuns}},
      {"a,1 5,x", "1 5", {.shape = RecordShape::kColumns}},
      {"a,7 kg", "7", {.shape = RecordShape::kColumns}},
  };
  for (const Case& c : cases) {
    for (ItemReader::Way way : {ItemReader::Way::kQuick, ItemReader::Way::kCareful}) {
      for (TextMode mode : {TextMode::kUtf8, TextMode::kShiftJis}) {
        // Enough lines after it for the quick way's window.
        const std::string filler = c.form.shape == RecordShape::kValueFirst
                                       ? "1 b\n"
                                       : "b" + std::string(1, c.form.delimiter) + "1\n";
        const std::string bytes = c.line + "\n" + repeated(filler, 40);
        DataTable table = createDataTable(Single(50));
        BufferedReader source(bytes);
        RecordReader reader(source, mode, c.form, way);
        (void)loadRecords(reader, table);
        if (mode == TextMode::kShiftJis) {
          EXPECT_EQ(table.valueTexts.size(), 0u) << c.line;
          continue;
        }
        EXPECT_EQ(table.valueTexts[1], c.written) << c.line;
        EXPECT_EQ(table.valueTexts.width(1), c.written == "１２" ? 4u : c.written.size()) << c.line;
        EXPECT_EQ(table.valueTexts[41], "1") << c.line;
      }
    }
  }
}

// The values as written keep to their records when the table grows and
// when --top keeps some of them.
TEST(DataTable, ValuesAsWrittenFollowTheirRecords) {
  std::string bytes;
  for (int i = 1; i <= 150; ++i) bytes += "r" + std::to_string(i) + ",0" + std::to_string(i) + "\n";
  DataTable table = createDataTable(Single(101));
  BufferedReader source(bytes);
  RecordReader reader(source, TextMode::kUtf8, RecordForm{});
  EXPECT_EQ(loadRecords(reader, table), LoadEnd::kSlotsFilled);
  extendDataTable(table, Single(200));
  EXPECT_EQ(loadRecords(reader, table, 102), LoadEnd::kDataEnded);
  countRecords(table);
  ASSERT_EQ(table.recordCount, 150);
  for (std::size_t slot : {1u, 101u, 102u, 150u})
    EXPECT_EQ(table.valueTexts[slot], "0" + std::to_string(slot));
  keepRecords(table, {2, 101, 149});
  EXPECT_EQ(table.valueTexts[1], "02");
  EXPECT_EQ(table.valueTexts[2], "0101");
  EXPECT_EQ(table.valueTexts[3], "0149");
  EXPECT_EQ(table.labels[3], "r149");
}

TEST(DataTable, CapacityAndTheCountScan) {
  EXPECT_EQ(loaded(records(100)).recordCount, 100);
  EXPECT_EQ(loaded(records(5), Single(5)).recordCount, 5);
  // A file that fills every slot runs the scan off the table.
  EXPECT_EQ(errorNumberOf([] { loaded(records(101)); }), err::kSubscriptOutOfRange);
  EXPECT_EQ(errorNumberOf([] { loaded(records(6), Single(5)); }), err::kSubscriptOutOfRange);
  // -D5.5: loading stops after slot 6 of a table that ends at slot 6.
  DataTable five = loaded(records(5), limit("5.5"));
  EXPECT_EQ(five.recordCount, 5);
  EXPECT_EQ(errorNumberOf([] { loaded(records(7), limit("5.5")); }), err::kSubscriptOutOfRange);
  // -D4.5: capacity 5.5 loads five records into a table that ends at slot 6.
  EXPECT_EQ(loaded(records(9), limit("4.5")).recordCount, 5);
  // Capacities below 1.5 have no slot 2 to end the scan.
  for (const char* small : {"-1.5", "-1", "0.4"}) {
    EXPECT_EQ(errorNumberOf([&] { loaded(records(3), limit(small)); }), err::kSubscriptOutOfRange)
        << small;
  }
  // The scan's error says what limits the records: -D's number, or the most
  // a chart takes.
  DataTable full = createDataTable(Single(2));
  full.labels.set(1, "a");
  full.labels.set(2, "b");
  EXPECT_EQ(errorOf([&] { countRecords(full, RecordLimit::kGiven); }),
            (RaisedError{err::kSubscriptOutOfRange,
                         "more records than -D allows: give -D the number of records, at most "
                         "-D16E3"}));
  EXPECT_EQ(errorOf([&] { countRecords(full); }),
            (RaisedError{err::kSubscriptOutOfRange,
                         "more than 16,000 records: zunta charts at most 16,000"}));
}

// Slots left out between labels are empty: the first of them after slot 1
// ends the records, as an empty label set there would.
TEST(DataTable, SlotsLeftOutEndTheRecords) {
  DataTable table = createDataTable(Single(6));
  table.labels.set(1, "");
  table.labels.set(2, "b");
  table.labels.set(5, "e");
  countRecords(table);
  EXPECT_EQ(table.recordCount, 2);
  EXPECT_EQ(table.labels[5], "e");
}

// A label keeps its width, but only as many bytes as a chart can show.
TEST(DataTable, LongLabelsKeepTheirWidth) {
  std::string label(100000, 'L');
  DataTable table = loaded(label + ",1\r\nshort,2\r\n");
  EXPECT_EQ(table.labels[1], label.substr(0, ItemReader::kMaxLabelBytes));
  EXPECT_EQ(table.labels.width(1), 100000u);
  EXPECT_EQ(table.labels.width(2), 5u);
}

// The whole-record quick ways, for every delimiter and both orders, load
// what the careful way loads, with the same lines for the warnings.
TEST(DataTable, QuickRecordsLoadWhatTheCarefulWayLoads) {
  const std::string labels[] = {
      "apple", "a b  ", "", " lead", "\"q\"", "x\x82\xA0", "a,b", "a=b", std::string(70, 'w'),
      "東京 ", "café", "ｱｲ", "a\xE3\x80\x80", "\xE3\x82\x99", "\xC3", "\xE6\x9Dx",
      std::string(21, 'x') + "カタカナ漢字",
      // Shift-JIS: kanji, half-width kana, the full-width blank,
      // full-width katakana, a lead byte before the delimiter.
      "\x93\x8C\x8B\x9E", "\xB1\xB2 ", "a\x81\x40", "\x83\x41\x83\x43", "ab\x95"};
  const std::string values[] = {"12", "-3.5", "0",   ".",    "1e3",  "12345678",
                                "7 ", "7  ",  "1,5", "151M", "a\tb", "k=v"};
  const std::string ends[] = {"\r\n", "\n", std::string("\r\0\n", 3), "\r"};
  std::mt19937 random(21);
  auto pick = [&](const auto& list) {
    return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
  };
  // Written value first: blanks before the value, and blanks or TABs after it.
  const std::string leads[] = {"", "", "   ", "      "};
  const std::string gaps[] = {"", "", " ", "  \t", "\t", " \t "};
  for (int round = 0; round < 1200; ++round) {
    LoadTester tester;
    tester.form.delimiter = ",;|\t="[round % 5];
    tester.form.shape = round % 8 < 4 ? RecordShape::kLabelFirst : RecordShape::kValueFirst;
    tester.mode = round % 16 < 8 ? TextMode::kShiftJis : TextMode::kUtf8;
    tester.form.labelToLineEnd = tester.form.shape == RecordShape::kValueFirst && round % 32 < 16;
    std::string bytes;
    for (int record = 0; record < 30; ++record) {
      const std::string label = pick(labels), value = pick(values);
      const std::string gap = pick(gaps),
                        delimiter(gap.empty() || round % 3 == 0 ? 1 : 0, tester.form.delimiter);
      bytes += tester.form.shape == RecordShape::kLabelFirst
                   ? label + tester.form.delimiter + value
                   : pick(leads) + value + gap + delimiter + label;
      bytes += pick(ends);
    }
    ASSERT_TRUE(tester.loadsAlike(bytes)) << round << ::testing::PrintToString(bytes);
  }
}

// Values with units, after a blank or not, and with a decimal comma, at
// every place of the pieces a read gives: every way loads what the careful
// way loads whole.
TEST(DataTable, UnitsAndDecimalCommasLoadAlikeEveryWay) {
  const std::string labels[] = {"a", "MemTotal:", "b c"};
  const std::string values[] = {"5K",     "16318412 kB", "2.5GiB", "12.47%",   "7 B",  "1.234,5M",
                                "987,25", "1.5",         "5E",     "2EiB",     "5 Kx", "3KB2",
                                "250m",   "5  K",        "1,5 %",  "4 MiB \t", "12"};
  const std::string ends[] = {"\r\n", "\n", "\r", "\x1A", ""};
  std::mt19937 random(35);
  auto pick = [&](const auto& list) {
    return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
  };
  for (int round = 0; round < 240; ++round) {
    LoadTester tester;
    tester.form.units = round % 2 == 0;
    tester.form.decimalComma = round % 4 < 2;
    tester.form.delimiter = tester.form.decimalComma ? ";\t "[round % 3] : ",;\t "[round % 4];
    tester.form.shape = round % 8 < 4 ? RecordShape::kLabelFirst : RecordShape::kValueFirst;
    tester.mode = round % 16 < 8 ? TextMode::kShiftJis : TextMode::kUtf8;
    const char delimiter = tester.form.delimiter;
    std::string bytes;
    for (int record = 0; record < 30; ++record) {
      const std::string label = pick(labels), value = pick(values);
      bytes += tester.form.shape == RecordShape::kLabelFirst ? label + delimiter + value
                                                             : value + delimiter + label;
      bytes += record == 29 ? pick(ends) : "\n";
    }
    ASSERT_TRUE(tester.loadsAlike(bytes)) << round << "\n" << bytes;
  }
}

// Lines read for their last item, of items the quick way takes and items it
// leaves to the careful way, with units and decimal commas: every way loads
// what the careful way loads whole.
TEST(DataTable, ValueLastLinesLoadAlikeEveryWay) {
  const std::string items[] = {"apple",
                               "Web",
                               "12",
                               "-3.5",
                               "0",
                               ".",
                               "\"q",
                               "a,b",
                               "5K",
                               "kB",
                               "B",
                               "16318412",
                               "1.234,5",
                               "東京",
                               "x\x82",
                               "1e3",
                               "7%",
                               "\x7F",
                               std::string(70, 'w')};
  const std::string runs[] = {" ", " ", "  \t", "\t", std::string(1, '\0') + " "};
  const std::string ends[] = {"\r\n", "\n", "\r", std::string("\r\0\n", 3), "  \n", "\x1A"};
  std::mt19937 random(37);
  auto pick = [&](const auto& list) {
    return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
  };
  for (int round = 0; round < 400; ++round) {
    LoadTester tester;
    tester.form.shape = RecordShape::kValueLast;
    tester.form.delimiter = kBlankRuns;
    tester.form.units = round % 2 == 0;
    tester.form.decimalComma = round % 4 < 2;
    tester.mode = round % 8 < 4 ? TextMode::kShiftJis : TextMode::kUtf8;
    std::string bytes;
    for (int line = 0; line < 30; ++line) {
      if (round % 3 == 0) bytes += pick(runs);
      const int count = std::uniform_int_distribution<int>(1, 4)(random);
      for (int item = 0; item < count; ++item) bytes += (item > 0 ? pick(runs) : "") + pick(items);
      bytes += line == 29 && round % 5 == 0 ? "" : pick(ends);
    }
    ASSERT_TRUE(tester.loadsAlike(bytes)) << round << ::testing::PrintToString(bytes);
  }
}

// Comment lines and blank lines among the records of every shape, the
// header on and off: every way loads what the careful way loads whole.
TEST(DataTable, CommentLinesLoadAlikeEveryWay) {
  const std::string skippable[] = {"# x,5", "  \t# c", "", "  ", "\t", "\t \t", "#", "; y 7"};
  const std::string labels[] = {"apple", "a b", "#b", "x;y", "\"q\n#r\"", "東京"};
  const std::string values[] = {"12", "-3.5", "0", "x", "1e3"};
  const std::string ends[] = {"\r\n", "\n", "\r"};
  std::mt19937 random(41);
  auto pick = [&](const auto& list) {
    return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
  };
  for (int round = 0; round < 480; ++round) {
    LoadTester tester;
    tester.form.shape = static_cast<RecordShape>(round % 4);
    const RecordShape shape = tester.form.shape;
    tester.form.delimiter = shape == RecordShape::kValueLast ? kBlankRuns : ",\t; "[round / 4 % 4];
    if (shape != RecordShape::kColumns && tester.form.delimiter == ' ') tester.form.delimiter = ',';
    tester.form.comments = tester.form.delimiter == ';' || round % 3 != 0 ? '#' : ';';
    tester.form.labelToLineEnd = shape == RecordShape::kValueFirst && round % 16 < 8;
    tester.form.columns = round % 32 < 16 ? RecordColumns{1, 2} : RecordColumns{2, 1};
    tester.mode = round % 64 < 32 ? TextMode::kShiftJis : TextMode::kUtf8;
    const std::string d = shape == RecordShape::kValueLast || tester.form.delimiter == ' '
                              ? std::string(round % 5 == 0 ? "\t " : " ")
                              : std::string(1, tester.form.delimiter);
    std::string bytes;
    for (int line = 0; line < 30; ++line) {
      if (random() % 3 == 0) {
        bytes += pick(skippable);
      } else if (shape == RecordShape::kValueFirst) {
        bytes += std::string(random() % 2 * 3, ' ') + pick(values) + d + pick(labels);
      } else if (shape == RecordShape::kColumns && tester.form.columns.label == 2) {
        bytes += pick(values) + d + pick(labels);
      } else {
        bytes += pick(labels) + d + pick(values);
      }
      bytes += pick(ends);
    }
    ASSERT_TRUE(tester.loadsAlike(bytes)) << round << ::testing::PrintToString(bytes);
  }
}

// In the Shift-JIS mode, a label with any byte pair from 0x80 on in it (and a
// pair cut by the label's end) loads as the careful way loads it, after
// ASCII records and before them.
TEST(DataTable, QuickShiftJisLabelsLoadWhatTheCarefulWayLoads) {
  for (unsigned firstLead = 0x80; firstLead < 0x100; firstLead += 16) {
    std::string bytes = "ascii,1\r\n";
    std::size_t records = 1;
    for (unsigned lead = firstLead; lead < firstLead + 16; ++lead) {
      for (unsigned second = 0; second < 256; ++second) {
        // These end the label, the record or the data: the pair is cut below.
        if (second == ',' || second == '\r' || second == '\n' || second == 0x1A) continue;
        bytes += 'k';
        bytes += static_cast<char>(lead);
        bytes += static_cast<char>(second);
        bytes += lead % 2 == 0 ? "m,5\r\n" : ",-2.5\r\n";
        ++records;
      }
      bytes += "k" + std::string(1, static_cast<char>(lead)) + ",7\r\n";
      ++records;
    }
    bytes += "ascii,3\r\n";
    LoadTester tester;
    tester.slots = records + 1;
    ASSERT_TRUE(tester.loadsAlike(bytes)) << firstLead;
  }
}

// In the UTF-8 mode, a label with any character of the first 64K in it (the
// surrogates' forms too), after ASCII of any length so that it lies across
// every place in the window's pieces of sixteen bytes, and at the label's
// end, loads as the careful way loads it.
TEST(DataTable, QuickUtf8LabelsLoadWhatTheCarefulWayLoads) {
  for (char32_t first = 0x80; first < 0x10000; first += 4096) {
    std::string bytes;
    std::size_t records = 0;
    for (char32_t code = first; code < first + 4096 && code < 0x10000; ++code) {
      std::string character;
      if (code >= 0xD800 && code < 0xE000) {  // a surrogate's three bytes, no character
        character = {static_cast<char>(0xED), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (code & 0x3F))};
      } else {
        appendUtf8(character, code);
      }
      bytes += std::string(code % 29, 'a') + character;
      bytes += code % 2 == 0 ? "\xE6\x9D\xB1m,5\n" : ",-2.5\n";
      ++records;
    }
    LoadTester tester;
    tester.mode = TextMode::kUtf8;
    tester.slots = records + 1;
    ASSERT_TRUE(tester.loadsAlike(bytes)) << std::hex << static_cast<unsigned>(first);
  }
}

// In the UTF-8 mode, bytes of no well-formed sequence in a label load as
// the careful way loads them, a column a byte, at every place in the
// window: after 0 to 61 bytes (ASCII, or ASCII and a kana), so across each
// boundary of its pieces, and at the label's end or before a kana or ASCII.
TEST(DataTable, QuickUtf8LabelsOfNoSequenceLoadWhatTheCarefulWayLoads) {
  auto bytesOf = [](std::initializer_list<unsigned> list) {
    std::string out;
    for (unsigned b : list) out += static_cast<char>(b);
    return out;
  };
  // Each lead with each second byte from `low` to `high`, then each third
  // byte (`thirds`) or the one given, then `rest`.
  auto forms = [&](std::initializer_list<unsigned> leads, unsigned low, unsigned high, bool thirds,
                   const std::string& rest = "") {
    std::vector<std::string> list;
    for (unsigned lead : leads)
      for (unsigned second = low; second <= high; ++second)
        for (unsigned third = 0x80; third <= (thirds ? 0xBFu : 0x80u); ++third)
          list.push_back(bytesOf({lead, second, third}) + rest);
    return list;
  };
  std::vector<std::string> cut;  // sequences the label's end or its next byte cuts
  for (char32_t code : {0xC0U, 0xFFU, 0x7FFU, 0x800U, 0x3042U, 0x4E00U, 0x9FFFU, 0xFFFDU, 0x10000U,
                        0x1F600U, 0x10FFFFU}) {
    std::string whole;
    appendUtf8(whole, code);
    for (std::size_t length = 1; length < whole.size(); ++length)
      cut.push_back(whole.substr(0, length));
  }
  for (unsigned b = 0x80; b <= 0xBF; ++b) cut.push_back(bytesOf({b}));  // no lead before it
  for (unsigned b = 0xF5; b <= 0xFF; ++b) cut.push_back(bytesOf({b, 0x80, 0x80, 0x80}));
  const std::vector<std::string> kinds[] = {
      forms({0xC0, 0xC1}, 0x80, 0xBF, false),    // overlong two bytes (and one more)
      forms({0xE0}, 0x80, 0x9F, true),           // overlong three bytes: E0 83 BC and all
      forms({0xED}, 0xA0, 0xBF, true),           // surrogates
      forms({0xF0}, 0x80, 0x8F, true, "\x80"),   // overlong four bytes
      forms({0xF4}, 0x90, 0xBF, false, "\xBF"),  // above U+10FFFF
      cut,
  };
  for (const std::vector<std::string>& kind : kinds) {
    for (std::size_t offset = 0; offset < 62; ++offset) {
      std::string bytes;
      for (std::size_t i = 0; i < kind.size(); ++i) {
        const bool kana = i % 2 == 1 && offset >= 3;
        bytes += std::string(kana ? offset - 3 : offset, 'a') + (kana ? "\xE3\x81\x82" : "");
        bytes +=
            kind[i] + std::array<const char*, 3>{",5\n", "\xE6\x9D\xB1m,-2.5\n", "m,3\n"}[i % 3];
      }
      LoadTester tester;
      tester.mode = TextMode::kUtf8;
      tester.slots = kind.size() + 1;
      ASSERT_TRUE(tester.loadsAlike(bytes))
          << std::hex << static_cast<unsigned>(static_cast<unsigned char>(kind[0][0])) << " at "
          << std::dec << offset;
    }
  }
}

// The quick way for --columns lines loads what the careful way loads, for
// runs of blanks and for delimiters, with items it must leave to the careful
// way: quotes later in the line, TABs, lone CRs, values that are not plain.
TEST(DataTable, QuickColumnLinesLoadWhatTheCarefulWayLoads) {
  const std::string items[] = {
      "apple",   "12",   "-3.5", "0",     ".",     "1 5", "12kg",
      "\"q r\"", "a\tb", "",     "x\x82", " lead", "7  ", std::string(300, 'w')};
  const std::string ends[] = {"\r\n", "\n", "\r", std::string("\r\0\n", 3), " \t\n"};
  const RecordColumns columns[] = {{1, 2}, {2, 1}, {3, 1}, {1, 3}};
  std::mt19937 random(27);
  auto pick = [&](const auto& list) {
    return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
  };
  for (int round = 0; round < 800; ++round) {
    LoadTester tester;
    tester.mode = TextMode::kUtf8;
    tester.form.shape = RecordShape::kColumns;
    tester.form.delimiter = ", ;\t"[round % 4];
    tester.form.columns = columns[(round / 4) % 4];
    const std::string separator = tester.form.delimiter == ' '
                                      ? pick(std::array<std::string, 3>{" ", "  \t", "\t"})
                                      : std::string(1, tester.form.delimiter);
    std::string bytes;
    for (int line = 0; line < 30; ++line) {
      const int count = std::uniform_int_distribution<int>(1, 4)(random);
      for (int item = 0; item < count; ++item) bytes += (item > 0 ? separator : "") + pick(items);
      if (line < 29 || round % 3 != 0) bytes += pick(ends);
    }
    ASSERT_TRUE(tester.loadsAlike(bytes)) << round;
  }
}

}  // namespace
}  // namespace zunta
