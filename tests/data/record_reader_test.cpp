#include "data/record_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zunta {
namespace {

// The records a reading hands out, as text: label/columns/value, with the
// facts of one read item by item.
std::vector<std::string> recordsOf(BufferedReader& source, const RecordForm& form,
                                   ItemReader::Way way = ItemReader::kBuiltWay) {
  RecordReader reader(source, TextMode::kShiftJis, form, way);
  std::vector<std::string> records;
  for (Record record; reader.next(record);) {
    std::string text = std::string(record.label) + "/" + std::to_string(record.labelWidth) + "/" +
                       std::to_string(record.value.value()) + "=" + std::string(record.valueText) +
                       " at " + std::to_string(record.line);
    if (const RecordFacts* facts = record.facts) {
      if (facts->labelMissing) text += " no label";
      if (facts->valueMissing) text += " no value at " + std::to_string(facts->valueLine);
      if (!facts->valueMissing && !facts->value.heldNumber) text += " no number";
      if (facts->labelHoldsTab) text += " label TAB";
      if (facts->valueHoldsTab) text += " value TAB";
      if (facts->value.unit) text += " unit";
      if (facts->firstEmptyLabel) text += facts->dataFollows ? " ends, data follows" : " ends";
      if (facts->endedData) text += " ended the data";
    }
    records.push_back(text);
  }
  return records;
}

std::vector<std::string> recordsOf(const std::string& bytes, const RecordForm& form,
                                   ItemReader::Way way = ItemReader::kBuiltWay) {
  BufferedReader source(bytes);
  return recordsOf(source, form, way);
}

RecordForm formOf(RecordShape shape, bool header = false, RecordColumns columns = {1, 2}) {
  RecordForm form;
  form.shape = shape;
  form.header = header;
  form.columns = columns;
  return form;
}

RecordForm valueLast(bool header = false) {
  RecordForm form = formOf(RecordShape::kValueLast, header);
  form.delimiter = kBlankRuns;
  return form;
}

RecordForm lineLabels(RecordForm form) {
  form.labelToLineEnd = true;
  return form;
}

// Each shape's records, read both ways: the header never among them, and
// the data's end wherever it falls.
TEST(RecordReader, EachShapeHandsOutItsRecords) {
  using enum RecordShape;
  struct Case {
    const char* what;
    std::string bytes;
    RecordForm form;
    std::vector<std::string> records;
  } cases[] = {
      {"label first",
       "a,1\r\nbb,2.5\r\n",
       formOf(kLabelFirst),
       {"a/1/1.000000=1 at 1", "bb/2/2.500000=2.5 at 2"}},
      {"a header", "name,value\r\na,1\r\n", formOf(kLabelFirst, true), {"a/1/1.000000=1 at 2"}},
      {"a header and no record", "name,value\r\n", formOf(kLabelFirst, true), {}},
      {"a header cut by the end", "name", formOf(kLabelFirst, true), {}},
      {"nothing", "  ", formOf(kLabelFirst), {}},
      // A blank line is an empty label, whose value the data's end leaves out.
      {"a blank line",
       " \r\n ",
       formOf(kLabelFirst),
       {"/0/0.000000= at 1 no value at 2 ended the data"}},
      {"the end after a label",
       "a,1\r\nb\r\n",
       formOf(kLabelFirst),
       {"a/1/1.000000=1 at 1", "b/1/0.000000= at 2 no value at 3 ended the data"}},
      {"a value on the label's next line",
       "\"q\"\r\n5\r\n",
       formOf(kLabelFirst),
       {"q/1/5.000000=5 at 1"}},
      {"value first",
       "5 apple\n2\tpear\n",
       formOf(kValueFirst),
       {"apple/5/5.000000=5 at 1", "pear/4/2.000000=2 at 2"}},
      {"value first, a header",
       "n name\n5 apple\n",
       formOf(kValueFirst, true),
       {"apple/5/5.000000=5 at 2"}},
      {"value first, the line ends after the value",
       "5 a\n7\n8 b\n",
       formOf(kValueFirst),
       {"a/1/5.000000=5 at 1", "/0/7.000000=7 at 2 no label ends, data follows",
        "b/1/8.000000=8 at 3"}},
      {"value first, the end after the value",
       "5 a\n7 ",
       formOf(kValueFirst),
       {"a/1/5.000000=5 at 1", "/0/7.000000=7 at 2 no label ended the data"}},
      // Without a delimiter given, Linux text's label runs to the line end.
      {"value first, the label to the line end",
       "      42 Smith, John\n 7,\"Backup, 2024\" old \n3\t\"q\n",
       lineLabels(formOf(kValueFirst)),
       {"Smith, John/11/42.000000=42 at 1", "\"Backup, 2024\" old/18/7.000000=7 at 2",
        "\"q/2/3.000000=3 at 3"}},
      {"value first, a header to the line end",
       "n name, more\n5 apple\n",
       lineLabels(formOf(kValueFirst, true)),
       {"apple/5/5.000000=5 at 2"}},
      {"value last",
       "Web Content 88120\n  bash\t1200  \r\nsolo\n\"q, r\" 5",
       valueLast(),
       {"Web Content/11/88120.000000=88120 at 1", "bash/4/1200.000000=1200 at 2",
        "solo/4/0.000000= at 3 no value at 3", "\"q, r\"/6/5.000000=5 at 4"}},
      {"value last, a header and a blank line",
       "NAME  RSS\na 1\n \t\nb 2\n",
       valueLast(true),
       {"a/1/1.000000=1 at 2", "/0/0.000000= at 3 no value at 3 ends, data follows",
        "b/1/2.000000=2 at 4"}},
      {"columns",
       "x,a,1\ny,b,2,z\n",
       formOf(kColumns, false, {2, 3}),
       {"a/1/1.000000=1 at 1", "b/1/2.000000=2 at 2"}},
      {"columns, a header",
       "h1,h2,h3\nx,a,1\n",
       formOf(kColumns, true, {2, 3}),
       {"a/1/1.000000=1 at 2"}},
      {"columns, a short line",
       "x,a\ny\nz,c,3\n",
       formOf(kColumns, false, {2, 3}),
       {"a/1/0.000000= at 1 no value at 1",
        "/0/0.000000= at 2 no label no value at 2 ends, data follows", "c/1/3.000000=3 at 3"}},
      {"what the warnings want",
       "a\tb,x\r\nc,151M\r\n,3\r\n",
       formOf(kLabelFirst),
       {"a\tb/3/0.000000=x at 1 no number label TAB", "c/1/151.000000=151M at 2 unit",
        "/0/3.000000=3 at 3 ends, data follows"}},
  };
  for (const Case& c : cases) {
    // A record the quick way reads has no facts, nor has any of these.
    for (ItemReader::Way way : {ItemReader::Way::kQuick, ItemReader::Way::kCareful})
      EXPECT_EQ(recordsOf(c.bytes, c.form, way), c.records) << c.what;
  }
}

RecordForm withComments(RecordForm form, char comment = '#') {
  form.comments = comment;
  return form;
}

// Comment lines and lines of blanks and TABs are skipped wherever a line
// begins, before and after the header, in every shape; the line numbers
// still count them. A line that goes on after its TABs is read as ever, and
// a comment mark inside a line or a quoted label is no comment.
TEST(RecordReader, CommentAndBlankLinesAreSkippedWhereverALineBegins) {
  using enum RecordShape;
  RecordForm valueFirst = lineLabels(formOf(kValueFirst, true));
  RecordForm tabs = formOf(kLabelFirst);
  tabs.delimiter = '\t';
  struct Case {
    const char* what;
    std::string bytes;
    RecordForm form;
    std::vector<std::string> records;
  } cases[] = {
      {"label first, a header",
       "# head\n\nname,value\n# c\na,1\n  \n\t # x\r\nb,2\n# end",
       withComments(formOf(kLabelFirst, true)),
       {"a/1/1.000000=1 at 5", "b/1/2.000000=2 at 8"}},
      {"label first, marks that begin no line",
       "a,1,#b,2\n\"q\n# r\",3\n\t\tc,4\n",
       withComments(formOf(kLabelFirst)),
       {"a/1/1.000000=1 at 1", "#b/2/2.000000=2 at 1", "q\n# r/5/3.000000=3 at 2",
        "c/1/4.000000=4 at 3 label TAB"}},
      {"another mark",
       "# a,1\n; b,2\nc,3\n",
       withComments(formOf(kLabelFirst), ';'),
       {"# a/3/1.000000=1 at 1", "c/1/3.000000=3 at 3"}},
      {"TAB-separated, a line that goes on after its TABs",
       "\t\n\t#\n\tx\t5\n",
       withComments(tabs),
       {"/0/0.000000=x at 3 no number", "5/1/0.000000= at 3 no value at 4 ended the data"}},
      {"value first",
       "# du\n4\t./a\n\n  # b\n8\t./c # d\n",
       withComments(valueFirst),
       {"./c # d/7/8.000000=8 at 5"}},
      {"columns",
       "# x\nh1,h2\n\n# y\na,1\n",
       withComments(formOf(kColumns, true)),
       {"a/1/1.000000=1 at 5"}},
      {"value last",
       "# ps\nNAME RSS\n\t\nbash 1200\n",
       withComments(valueLast(true)),
       {"bash/4/1200.000000=1200 at 4"}},
  };
  for (const Case& c : cases) {
    for (ItemReader::Way way : {ItemReader::Way::kQuick, ItemReader::Way::kCareful})
      EXPECT_EQ(recordsOf(c.bytes, c.form, way), c.records) << c.what;
  }
}

// A reading tried on the data's first bytes, held in memory, takes nothing
// from the data's own reader, which another reading then reads from the start.
TEST(RecordReader, ReadsAWindowOfTheDataApart) {
  BufferedReader data(std::string("5 apple\n2 pear\n"));
  const std::string window(data.lookAhead(4096).substr(0, 4096));
  BufferedReader tried(window);
  EXPECT_EQ(recordsOf(tried, formOf(RecordShape::kValueFirst)),
            (std::vector<std::string>{"apple/5/5.000000=5 at 1", "pear/4/2.000000=2 at 2"}));
  EXPECT_EQ(recordsOf(data, formOf(RecordShape::kLabelFirst)),
            (std::vector<std::string>{"5 apple/7/2.000000=2 at 1",
                                      "pear/4/0.000000= at 2 no value at 3 ended the data"}));
}

// Told to, the reader ends the records at the first empty label from the
// second record on; written label first, that record's value is left
// unread, so even a value out of range raises nothing.
TEST(RecordReader, EndsTheRecordsAtAnEmptyLabelWhenTold) {
  BufferedReader source(std::string(",5\na,1\n,1E99\nb,2\n"));
  RecordReader reader(source, TextMode::kShiftJis, RecordForm{});
  reader.endRecordsAtEmptyLabel(true);
  Record record;
  ASSERT_TRUE(reader.next(record));  // the first record's empty label ends nothing
  EXPECT_FALSE(record.facts->endsRecords);
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.label, "a");
  ASSERT_TRUE(reader.next(record));
  ASSERT_NE(record.facts, nullptr);
  EXPECT_TRUE(record.facts->endsRecords);
  EXPECT_TRUE(record.facts->valueUnread);
  EXPECT_EQ(record.line, 3u);
}

// With units, a unit after one blank belongs to the value before it when it
// is the last item of its line, in every reading but value first; anything
// else after the blank is the next item, as without units.
TEST(RecordReader, AUnitAfterABlankEndingItsLine) {
  using enum RecordShape;
  RecordForm comma = formOf(kLabelFirst);
  RecordForm semicolon = comma;
  semicolon.delimiter = ';';
  RecordForm blanks = comma;
  blanks.delimiter = kBlankRuns;
  RecordForm columns = formOf(kColumns, false, {1, 2});
  columns.delimiter = kBlankRuns;
  RecordForm valueFirst = formOf(kValueFirst);
  struct Case {
    std::string bytes;
    RecordForm form;
    std::vector<std::string> records;
  } cases[] = {
      {"a,16 kB\r\nb,1\r\n", comma, {"a/1/16000.000000=16 kB at 1", "b/1/1.000000=1 at 2"}},
      {"a,5 K", comma, {"a/1/5120.000000=5 K at 1"}},
      {"a,5 K \t\nb,1\n", comma, {"a/1/5120.000000=5 K at 1", "b/1/1.000000=1 at 2"}},
      {"a,5 MiB\x1A"
       "b,1\n",
       comma,
       {"a/1/5242880.000000=5 MiB at 1"}},
      {"a,5 %\n", comma, {"a/1/5.000000=5 % at 1"}},
      // Two blanks, a unit not last, no unit: the next item.
      {"a,5  K\n",
       comma,
       {"a/1/5.000000=5 at 1", "K/1/0.000000= at 1 no value at 2 ended the data"}},
      {"a,5 Kx\n",
       comma,
       {"a/1/5.000000=5 at 1", "Kx/2/0.000000= at 1 no value at 2 ended the data"}},
      {"a;5 K;\n", semicolon, {"a/1/5.000000=5 at 1", "K/1/0.000000= at 1 no number"}},
      {"MemTotal:  16318412 kB\n", blanks, {"MemTotal:/9/16318411776.000000=16318412 kB at 1"}},
      {"MemTotal:  16318412 kB\n", columns, {"MemTotal:/9/16318411776.000000=16318412 kB at 1"}},
      // Value first: "uniq -c"'s count of the label B.
      {"      5 B\n", valueFirst, {"B/1/5.000000=5 at 1"}},
  };
  for (const Case& c : cases) {
    RecordForm form = c.form;
    form.units = true;
    for (ItemReader::Way way : {ItemReader::Way::kQuick, ItemReader::Way::kCareful})
      EXPECT_EQ(recordsOf(c.bytes, form, way), c.records) << c.bytes;
  }
}

}  // namespace
}  // namespace zunta
