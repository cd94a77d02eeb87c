// Warnings on standard error: data that gives a chart other than its writer
// meant, with status 0 and the chart unchanged, says so at the end of the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/program_runner.h"
#include "sjis.h"
#include "test_support.h"

namespace zunta::testing {
namespace {

// The final error line starts with a plain "zunta: " and lacks this prefix, which is how
// expectWarnings tells the two apart.
const std::string kWarning = "zunta: warning: ";

// The plain reading's warnings: where a reading would be detected for the
// data, --delimiter=, asks for the plain one.

struct Case {
  const char* what;
  std::vector<std::string> words;  // the data file is d.txt, a chart file c.txt
  std::string data;
  int status;
  std::string error;
};

// Runs the case twice in one folder, as given and then with --quiet. The second run is checked
// against the first, so a case needs no expected standard output of its own.
void expectWarnings(const Case& c) {
  TempFolder folder;
  folder.write("d.txt", c.data);
  ProgramRun run = runZunta(folder, c.words);
  EXPECT_EQ(run.status, c.status) << c.what;
  EXPECT_EQ(run.error, c.error) << c.what;
  // --quiet drops the warnings and nothing else.
  std::vector<std::string> quietWords = c.words;
  // In front, the option leaves the case's own words in sequence, which matters where "-l" must be
  // followed directly by "60".
  quietWords.insert(quietWords.begin(), "--quiet");
  ProgramRun quiet = runZunta(folder, quietWords);
  EXPECT_EQ(quiet.output, run.output) << c.what;
  EXPECT_EQ(quiet.status, run.status) << c.what;
  std::string errorLine;
  // The error line is whatever follows the last warning's line end. In the TAB-separated case two
  // warnings are cut off and "zunta: no value above 0 ..." is left; with no warning the cut is at
  // 0 and the whole text stays. This relies on warnings coming before the error line. With status
  // 0 errorLine stays empty, so the quiet run must print nothing.
  std::size_t last = run.error.rfind(kWarning);
  std::size_t after = last == std::string::npos ? 0 : run.error.find('\n', last) + 1;
  if (run.status != 0) errorLine = run.error.substr(after);
  EXPECT_EQ(quiet.error, errorLine) << c.what;
}

TEST(Warnings, ValuesThatHoldNoNumber) {
  const Case cases[] = {
      {"a header row",
       {"--delimiter=,", "d.txt"},
       "name,value\napple,30\nbanana,12\n",
       0,
       kWarning +
           "d.txt:1: \"value\" is not a number, read as 0; a header row? --header skips it\n"},
      // sort | uniq -c: the last label has no value; the data's end is on line 3.
      {"uniq -c output",
       {"--delimiter=,", "d.txt"},
       "      5 apple\n      2 banana\n",
       0,
       kWarning +
           "d.txt:3: \"\" is not a number, read as 0; value first? --value-first reads it\n"},
      {"a thousands separator",
       {"d.txt"},
       "a,1,234\nb,2\n",
       0,
       kWarning + "d.txt:2: \"b\" is not a number, read as 0 (2 such values)\n"},
      {"a comment line",
       {"--delimiter=,", "d.txt"},
       "a,5\n# total,x\nb,7\n",
       0,
       kWarning + "d.txt:2: \"x\" is not a number, read as 0\n"},
      {"comment lines skipped, still counted",
       {"--comments", "d.txt"},
       "a,5\n# total,x\nb,7\n",
       0,
       ""},
      {"a line after comment lines",
       {"--delimiter=,", "--comments", "d.txt"},
       "# one\n\n# three\na,x\nb,7\n",
       0,
       kWarning + "d.txt:4: \"x\" is not a number, read as 0\n"},
      {"text after a number is none", {"d.txt"}, "a,45%\nb,12kg\n", 0, ""},
      {"twenty characters of it, escaped",
       {"d.txt"},
       "a,5\nb,abcdefghijklmnopqrstuvwxyz\n",
       0,
       kWarning + "d.txt:2: \"abcdefghijklmnopqrst\" is not a number, read as 0\n"},
      {"Shift-JIS as the screen shows it",
       {"d.txt"},
       sjis("名前,値") + "\r\n" + sjis("東京") + ",5\r\n",
       0,
       kWarning + "d.txt:1: \"値\" is not a number, read as 0; a header row? --header skips it\n"},
  };
  for (const Case& c : cases) expectWarnings(c);
}

// The hints of values without a number, from the data's first lines: the
// columns of a file of three or more, with --header and --delimiter where
// they are needed and not given; a file of labels only; in their order.
// Data that a reading would be found for is written here as a Japanese
// user's CR LF text, whose Shift-JIS mode looks for none: the hints show.
TEST(Warnings, HintsNameTheReadingThatFits) {
  const std::string noRoom = "zunta: no value above 0 to scale the bars by (error 11)\n";
  const std::string columns = "--columns=L,V picks the label's and the value's column (1 to ";
  const Case cases[] = {
      {"ls -l",
       {"d.txt"},
       "total 48\n-rw-r--r-- 1 ann staff  1204 Jan  3 10:00 README.md\n"
       "drwxr-xr-x 2 ann staff  4096 Jan  3 10:00 src\n",
       1,
       kWarning + "d.txt:2: \"-rw-r--r--\" is not a number, read as 0 (3 such values); columns? " +
           "--header --delimiter=blank " + columns + "9)\n" + noRoom},
      {"a 3-column CSV",
       {"d.txt"},
       "city,region,sales\r\nOslo,north,7\r\nBergen,west,3\r\n",
       0,
       kWarning + "d.txt:1: \"region\" is not a number, read as 0 (4 such values); columns? " +
           "--header " + columns + "3)\n"},
      {"a 3-column CSV, --header given",
       {"--header", "d.txt"},
       "city,region,sales\r\nOslo,north,7\r\nBergen,west,3\r\n",
       0,
       kWarning + "d.txt:2: \"north\" is not a number, read as 0 (2 such values); columns? " +
           columns + "3)\n"},
      {"a pandas TSV with its index",
       {"d.txt"},
       "\tname\tvalue\r\n1\ta\t5\r\n2\tb\t7\r\n",
       0,
       kWarning + "d.txt:4: \"\" is not a number, read as 0; columns? --header --delimiter=tab " +
           columns + "3)\n" + kWarning +
           "d.txt:1: an item holds a TAB; for TAB-separated data use --delimiter=tab (3 such "
           "items)\n"},
      {"the delimiter given is not named again",
       {"--delimiter=;", "d.txt"},
       "a;b;c\n1;x;2\n3;y;4\n",
       0,
       kWarning + "d.txt:1: \"b\" is not a number, read as 0 (3 such values); columns? --header " +
           columns + "3)\n"},
      {"labels only",
       {"d.txt"},
       "apple\nbanana\ncherry\n",
       1,
       kWarning +
           "d.txt:2: \"banana\" is not a number, read as 0 (2 such values); labels only? --count "
           "counts them\n" +
           noRoom},
      // Past the buffer's first read the window is kept apart.
      {"labels only, past the first read",
       {"d.txt"},
       repeated("apple\n", 20000),
       1,
       kWarning +
           "d.txt:2: \"apple\" is not a number, read as 0 (10000 such values); labels only? "
           "--count counts them\n" +
           noRoom},
      {"labels only, then a header row",
       {"--delimiter=blank", "d.txt"},
       "apple pie\nbanana split\n",
       1,
       kWarning +
           "d.txt:1: \"pie\" is not a number, read as 0 (2 such values); labels only? --count "
           "counts them; a header row? --header skips it\n" +
           noRoom},
  };
  for (const Case& c : cases) expectWarnings(c);
}

TEST(Warnings, ValuesWithoutANumberNameTheOptionThatReadsThem) {
  const std::string header = "; a header row? --header skips it\n";
  const std::string valueFirst = "; value first? --value-first reads it\n";
  const Case cases[] = {
      {"the hint after the count",
       {"d.txt"},
       "name,value\nx,y\na,5\n",
       0,
       kWarning + "d.txt:1: \"value\" is not a number, read as 0 (2 such values)" + header},
      {"with --header, no header hint",
       {"--header", "d.txt"},
       "name,value\na,x\nb,5\n",
       0,
       kWarning + "d.txt:2: \"x\" is not a number, read as 0\n"},
      // wc -l: "12 a.txt" is a label, "3" its value, and so on to the end.
      {"wc -l output",
       {"--delimiter=,", "d.txt"},
       "  12 a.txt\n   3 b.txt\n  15 total\n",
       0,
       kWarning + "d.txt:4: \"\" is not a number, read as 0" + valueFirst},
      {"a TAB after the number",
       {"d.txt"},
       "4\tsrc,1\nb,x\n",
       0,
       kWarning + "d.txt:2: \"x\" is not a number, read as 0" + valueFirst + kWarning +
           "d.txt:1: an item holds a TAB; for TAB-separated data use --value-first\n"},
      {"line 1 names the header first",
       {"--delimiter=,", "d.txt"},
       "3 apple,x\nb,2\n",
       0,
       kWarning + "d.txt:1: \"x\" is not a number, read as 0" + header},
      {"value first given", {"--value-first", "d.txt"}, "      5 apple\n      2 banana\n", 0, ""},
      {"columns given",
       {"--columns=1,2", "d.txt"},
       "5 a,1\n6 b,x\n",
       0,
       kWarning + "d.txt:2: \"x\" is not a number, read as 0\n"},
      {"a number without a blank after it",
       {"d.txt"},
       "a,1\n3x,y\n",
       0,
       kWarning + "d.txt:2: \"y\" is not a number, read as 0\n"},
      // The first label begins with what a value item reads as a number.
      {"a count below 0",
       {"--delimiter=,", "d.txt"},
       "-3 apple\n2 pear\n1 fig\n",
       0,
       kWarning + "d.txt:4: \"\" is not a number, read as 0" + valueFirst},
      {"a decimal",
       {"--delimiter=,", "d.txt"},
       "1.5 apple\n2 pear\n1 fig\n",
       0,
       kWarning + "d.txt:4: \"\" is not a number, read as 0" + valueFirst},
      {"an exponent",
       {"--delimiter=,", "d.txt"},
       "1e3 apple\n2 pear\n1 fig\n",
       0,
       kWarning + "d.txt:4: \"\" is not a number, read as 0" + valueFirst},
      {"a percent sign after it",
       {"--delimiter=,", "d.txt"},
       "45% apple\n2 pear\n1 fig\n",
       0,
       kWarning + "d.txt:4: \"\" is not a number, read as 0\n"},
      {"a sign alone",
       {"--delimiter=,", "d.txt"},
       "- apple\n2 pear\n1 fig\n",
       0,
       kWarning + "d.txt:4: \"\" is not a number, read as 0\n"},
  };
  for (const Case& c : cases) expectWarnings(c);
}

TEST(Warnings, LinesShorterThanTheirColumns) {
  const Case cases[] = {
      {"no value item",
       {"--columns=1,3", "d.txt"},
       "a,x,5\nb,y\nc,z,7\n",
       0,
       kWarning + "d.txt:2: \"\" is not a number, read as 0\n"},
      {"no label item",
       {"--columns=2,1", "d.txt"},
       "5,a\n7\n8,c\n",
       0,
       kWarning + "d.txt:2: an empty label ends the data; what follows is not charted\n"},
      {"a last line without its value",
       {"--delimiter=blank", "--columns=1,2", "d.txt"},
       "a 5\nb\n",
       0,
       kWarning + "d.txt:2: \"\" is not a number, read as 0\n"},
  };
  for (const Case& c : cases) expectWarnings(c);
}

TEST(Warnings, UnitsAfterNumbersAreNotRead) {
  const std::string units = "; units are not read";
  const std::string fix = "; --units reads them\n";
  const Case cases[] = {
      // du -h: the TAB ends the value written first.
      {"du -h output",
       {"--value-first", "d.txt"},
       "151M\tsrc\n4.0K\tdocs\n",
       0,
       kWarning + "d.txt:1: \"151M\" is read as 151" + units + " (2 such values)" + fix},
      // Lower-case letters but k are no unit (kubectl's milli).
      {"each suffix",
       {"--delimiter=,", "d.txt"},
       "a,5\nb,2.5GiB\nc,10KB\nd,3Ti\ne,7p\nf,1e3K\ng,2EiB\nh,4kB\n",
       0,
       kWarning + "d.txt:2: \"2.5GiB\" is read as 2.5" + units + " (6 such values)" + fix},
      {"blanks after the unit",
       {"--columns=1,2", "d.txt"},
       "a,9G  \n",
       0,
       kWarning + "d.txt:1: \"9G  \" is read as 9" + units + fix},
      // V is the number as Linux text writes it, in the Shift-JIS mode its
      // printed form.
      {"the number in the UTF-8 mode",
       {"--delimiter=,", "-U1", "d.txt"},
       "a,16318412K\nb,0.5M\n",
       0,
       kWarning + "d.txt:1: \"16318412K\" is read as 16318412" + units + " (2 such values)" + fix},
      {"the number in the Shift-JIS mode",
       {"-U0", "d.txt"},
       "a,16318412K\nb,0.5M\n",
       0,
       kWarning + "d.txt:1: \"16318412K\" is read as 1.631841E+07" + units + " (2 such values)" +
           fix},
      {"no units",
       {"d.txt"},
       "a,12kg\nb,5mb\nc,5KiBs\nd,&H1K\ne,45%\nf,5x\ng,8\nh,250m\ni,5Q\nj,3KB2\nk,5E\nl,7B\n",
       0,
       ""},
      {"a blank before the letter", {"--columns=1,2", "d.txt"}, "a,7 MB\n", 0, ""},
      {"units read", {"--units", "d.txt"}, "a,5M\nb,7 kB\n", 0, ""},
  };
  for (const Case& c : cases) expectWarnings(c);
}

// A value that cannot be read ends the run with a line that names its data
// line and item, and what reads it where --units would.
TEST(Warnings, AValueThatCannotBeReadNamesItsItem) {
  const std::string mismatch = "Type mismatch (error 13)";
  const std::string hint = "; --units reads % as a percent sign\n";
  const Case cases[] = {
      {"a percent of docker stats",
       {"--delimiter=,", "d.txt"},
       "a,1\ncpu,12.47%\n",
       1,
       "zunta: d.txt:2: \"12.47%\": " + mismatch + hint},
      {"blanks after the percent",
       {"--columns=1,2", "d.txt"},
       "cpu,40000% \n",
       1,
       "zunta: d.txt:1: \"40000% \": " + mismatch + hint},
      {"with --units a % is a percent sign", {"--units", "d.txt"}, "cpu,12.47%\n", 0, ""},
      {"with --units a & that does not fit",
       {"--units", "d.txt"},
       "a,1\nb,1.5&\n",
       1,
       "zunta: d.txt:2: \"1.5&\": " + mismatch + "\n"},
      {"a & without --units",
       {"d.txt"},
       "b,3000000000&\n",
       1,
       "zunta: d.txt:1: \"3000000000&\": " + mismatch + "\n"},
      {"a value too large",
       {"d.txt"},
       "a,1E39\n",
       1,
       "zunta: d.txt:1: \"1E39\": Overflow (error 6)\n"},
      {"a scaled value too large",
       {"--units", "d.txt"},
       "a,1\nb,1E38K\n",
       1,
       "zunta: d.txt:2: \"1E38K\": Overflow (error 6)\n"},
      // The item as standard error shows it, in the Shift-JIS mode from CP932.
      {"a Shift-JIS item",
       {"-U0", "d.txt"},
       sjis("a,５．５%\n"),
       1,
       "zunta: d.txt:1: \"５．５%\": " + mismatch + hint},
      {"a UTF-8 item",
       {"-U1", "d.txt"},
       "a,\xEF\xBC\x95.5%\n",
       1,
       "zunta: d.txt:1: \"\xEF\xBC\x95.5%\": " + mismatch + hint},
  };
  for (const Case& c : cases) expectWarnings(c);
}

// --decimal-comma needs a delimiter other than the comma.
TEST(Warnings, ADecimalCommaNeedsAnotherDelimiter) {
  const std::string line = "zunta: --decimal-comma needs --delimiter=';' (or tab, '|', blank)\n";
  const Case cases[] = {
      // Without --delimiter a reading of another delimiter may be found.
      {"no delimiter, no reading", {"--decimal-comma", "d.txt"}, "a,1,5\n", 2, line},
      {"no delimiter, a reading found",
       {"--decimal-comma", "d.txt"},
       "a;1,5\n",
       0,
       "zunta: note: d.txt: read as if given --delimiter=';'\n"},
      {"the comma", {"--delimiter=,", "--decimal-comma", "d.txt"}, "a;1,5\n", 2, line},
      {"a semicolon", {"--delimiter=;", "--decimal-comma", "d.txt"}, "a;1,5\n", 0, ""},
      {"blanks", {"--delimiter=blank", "--decimal-comma", "d.txt"}, "a 1.234,5\n", 0, ""},
      // The comma given is a conflict of the words; by default it is known
      // once the data file is open, so a missing file says so first.
      {"a missing file, the comma given",
       {"--delimiter=,", "--decimal-comma", "none.txt"},
       "",
       2,
       line},
      {"a missing file",
       {"--decimal-comma", "none.txt"},
       "",
       2,
       "zunta: none.txt: File not found (error 53)\n"},
  };
  for (const Case& c : cases) expectWarnings(c);
}

// Data that reads as UTF-8 but whose line ends made it Shift-JIS.
TEST(Warnings, ShiftJisForItsLineEndsThoughItReadsAsUtf8) {
  const std::string readAs = kWarning + "d.txt: read as Shift-JIS text (";
  const std::string utf8 = "); if it is UTF-8 text, -U1 reads it so\n";
  // Blanks before the first item put its line end where the window ends.
  const std::string toWindowEnd(4096 - 9, ' ');
  const Case cases[] = {
      {"CR LF",
       {"d.txt"},
       "Caf\xC3\xA9,95\r\nTea,40\r\n",
       0,
       readAs + "its lines end in CR LF" + utf8},
      {"a lone CR",
       {"d.txt"},
       "Caf\xC3\xA9,95\rTea,40\r",
       0,
       readAs + "its lines end in CR" + utf8},
      {"no line end", {"d.txt"}, "Caf\xC3\xA9,95", 0, readAs + "it has no line end" + utf8},
      {"the LF after the window",
       {"d.txt"},
       toWindowEnd + "Caf\xC3\xA9,95\r\n",
       0,
       readAs + "its lines end in CR LF" + utf8},
      {"a CR last in the window",
       {"d.txt"},
       toWindowEnd + "Caf\xC3\xA9,95\rTea,5\r",
       0,
       readAs + "its lines end in CR" + utf8},
      {"with --header, the line end after the header",
       {"--header", "d.txt"},
       "name,value\nCaf\xC3\xA9,95\r\n",
       0,
       readAs + "its lines end in CR LF" + utf8},
      {"-U0 settles it", {"-U0", "d.txt"}, "Caf\xC3\xA9,95\r\n", 0, ""},
      {"LF line ends are UTF-8", {"d.txt"}, "Caf\xC3\xA9,95\n", 0, ""},
      {"Shift-JIS letters", {"d.txt"}, sjis("東京") + ",5\r\n", 0, ""},
      {"ASCII alone", {"d.txt"}, "Tea,5\r\n", 0, ""},
      // Error 9 leaves only the option words' and this one.
      {"error 9",
       {"-D1", "7", "d.txt", "c.txt"},
       "Caf\xC3\xA9,1\r\nb,x\r\nc,3\r\n",
       2,
       kWarning + "7 is ignored\n" + readAs + "its lines end in CR LF" + utf8 +
           "zunta: more records than -D allows: give -D the number of records, at most -D16E3 "
           "(error 9)\n"},
  };
  for (const Case& c : cases) expectWarnings(c);
}

TEST(Warnings, TabsEmptyLabelsNegativeValuesAndNoRoom) {
  const Case cases[] = {
      // TAB-separated data: every value 0, so error 11 follows the warnings.
      {"TAB-separated data",
       {"--delimiter=,", "d.txt"},
       "a\t5\nb\t3\n",
       1,
       kWarning + "d.txt:2: \"b\\x093\" is not a number, read as 0\n" + kWarning +
           "d.txt:1: an item holds a TAB; for TAB-separated data use --delimiter=tab (2 such "
           "items)\n" +
           "zunta: no value above 0 to scale the bars by (error 11)\n"},
      // A TAB after a count at the line's start: the value first reads it.
      {"du output",
       {"--delimiter=,", "d.txt"},
       "4\t./a\n8\t./b\n",
       0,
       kWarning + "d.txt:1: an item holds a TAB; for TAB-separated data use --value-first (2 such "
                  "items)\n"},
      // Its names' blanks make three items a line: the columns hint too.
      {"git shortlog -sn",
       {"d.txt"},
       "    12\tAnn Lee\r\n     3\tBo Chen\r\n",
       0,
       kWarning +
           "d.txt:3: \"\" is not a number, read as 0; columns? --delimiter=blank --columns=L,V "
           "picks the label's and the value's column (1 to 3)\n" +
           kWarning +
           "d.txt:1: an item holds a TAB; for TAB-separated data use --value-first (2 such "
           "items)\n"},
      {"a blank line",
       {"--delimiter=,", "d.txt"},
       "a,10\nb,20\n\nc,30\n",
       0,
       kWarning + "d.txt:3: an empty label ends the data; what follows is not charted\n"},
      {"a trailing comma",
       {"--delimiter=,", "d.txt"},
       "a,10,\nb,20,\n",
       0,
       kWarning + "d.txt:1: an empty label ends the data; what follows is not charted\n"},
      {"blank lines at the end are no data", {"d.txt"}, "a,10\nb,20\n\n \n\n", 0, ""},
      // As a UTF-16 file read byte by byte ends: NULs between its line ends.
      {"NUL bytes at the end are no data",
       {"d.txt"},
       std::string("a,10\r\n\0\r\0\n\0\r\0\n\0", 14),
       0,
       ""},
      {"values below 0",
       {"d.txt"},
       "a,10\nb,-5\nc,-2\n",
       0,
       kWarning + "d.txt:2: a value below 0 gets no bar (2 such values)\n"},
      {"every value below 0",
       {"d.txt"},
       "a,-1\nb,-2\n",
       0,
       kWarning + "d.txt: every value is below 0, so the bars do not show them\n"},
      // B = 16 - 12 - 4 - 5 = -5, so labels and values take 21 columns.
      {"no room for bars",
       {"-L15", "d.txt"},
       "twelve bytes,100\n",
       0,
       kWarning +
           "a chart line of 16 columns leaves no room for bars (labels and values take 21)\n"},
  };
  for (const Case& c : cases) expectWarnings(c);
}

TEST(Warnings, DecimalCommasWithAnotherDelimiter) {
  const Case cases[] = {
      {"a decimal comma",
       {"--delimiter=;", "d.txt"},
       "a;1,5\nb;2,25\nc;3\n",
       0,
       kWarning + "d.txt:1: \"1,5\" is read as 1 (2 such values)\n"},
      {"the comma itself",
       {"d.txt"},
       "a,1,5\n",
       0,
       kWarning + "d.txt:2: \"\" is not a number, read as 0\n"},  // "5" is a label
      {"a TAB with the TAB delimiter is none", {"--delimiter=tab", "d.txt"}, "a\t5\nb\t3\n", 0, ""},
      // Read with --decimal-comma, a point that ends the number before a digit.
      {"a point under --decimal-comma",
       {"--delimiter=;", "--decimal-comma", "d.txt"},
       "a;1,5\nb;1.234,5\nc;1.5\nd;2.5\n",
       0,
       kWarning + "d.txt:3: \"1.5\" is read as 1 (2 such values)\n"},
      {"a point under --decimal-comma, Shift-JIS",
       {"-U0", "--delimiter=;", "--decimal-comma", "d.txt"},
       "a;12345678.5\n",
       0,
       kWarning + "d.txt:1: \"12345678.5\" is read as 1.234568E+07\n"},
      {"a point under --decimal-comma, UTF-8",
       {"-U1", "--delimiter=;", "--decimal-comma", "d.txt"},
       "a;12345678.5\n",
       0,
       kWarning + "d.txt:1: \"12345678.5\" is read as 12345678\n"},
  };
  for (const Case& c : cases) expectWarnings(c);
}

// Messages repeat the option as typed, so -l1500 keeps its small letter. The advice depends on the
// case: --width is offered for 150 but not 1500, and "write -l60" appears when the number follows
// a bare -l, not after -S0.
TEST(Warnings, OptionWordsAndTheOrderOfTheKinds) {
  const Case cases[] = {
      {"-L150",
       {"-L150", "d.txt"},
       "a,5\n",
       0,
       kWarning + "-L150 reads 15 (--width=150 draws a wider chart)\n"},
      {"-L1500", {"-l1500", "d.txt"}, "a,5\n", 0, kWarning + "-l1500 reads 15\n"},
      {"-D20000",
       {"-D20000", "d.txt"},
       "a,5\n",
       0,
       kWarning + "-D20000 reads 2000 (-D reads four bytes: at most -D16E3)\n"},
      {"-L 60",
       {"-l", "60", "d.txt", "c.txt"},
       "a,5\n",
       0,
       kWarning + "60 is ignored (write -l60, without a blank)\n"},
      {"a number alone", {"-S0", "60", "d.txt", "c.txt"}, "a,5\n", 0, kWarning + "60 is ignored\n"},
      {"-L15x", {"-L15x", "d.txt"}, "a,5\n", 0, ""},
      // Kinds 1, 5 and 7 in their order, whatever the order they arose in.
      {"the order",
       {"7", "d.txt", "c.txt"},
       "x\ty,1\nb,q\n",
       0,
       kWarning + "d.txt:2: \"q\" is not a number, read as 0\n" + kWarning + "7 is ignored\n" +
           kWarning + "d.txt:1: an item holds a TAB; for TAB-separated data use --delimiter=tab\n"},
  };
  for (const Case& c : cases) expectWarnings(c);
}

}  // namespace
}  // namespace zunta::testing
