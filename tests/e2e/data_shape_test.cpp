// The data shapes of Linux tools: a header row, another delimiter, value
// first. Each run is compared with the plain comma-separated file of the
// same records, whose chart the other tests work out by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/program_runner.h"
#include "sjis.h"
#include "test_support.h"

namespace zunta::testing {
namespace {

struct Shape {
  const char* what;
  std::vector<std::string> options;
  std::string data;
  std::string plain;  // the same records as label,value lines
};

TEST(DataShapes, EachShapeChartsAsItsPlainRecords) {
  const Shape shapes[] = {
      {"a header row",
       {"--header"},
       "name,value\napple,30\nbanana,12.5\n",
       "apple,30\nbanana,12.5\n"},
      {"a header row in Shift-JIS",
       {"--header"},
       sjis("名前,値") + "\r\n" + sjis("東京") + ",5\r\n" + sjis("大阪") + ",3\r\n",
       sjis("東京") + ",5\r\n" + sjis("大阪") + ",3\r\n"},
      {"a quoted header ends at its line end", {"--header"}, "\"a\nb\",\"c\"\nx,1\n", "x,1\n"},
      {"TAB-separated",
       {"--delimiter=tab"},
       "apple\t30\nbanana\t12.5\n",
       "apple,30\nbanana,12.5\n"},
      {"semicolons, commas in labels", {"--delimiter=;"}, "a,b;3\nc;4\n", "\"a,b\",3\nc,4\n"},
      {"key=value",
       {"--delimiter=="},
       "mem=512\nswap, total=2.5\n\"a=b\"=3\n",
       "mem,512\n\"swap, total\",2.5\n\"a=b\",3\n"},
      {"uniq -c",
       {"--value-first"},
       "      5 apple\n      2 banana\n      1 \n",
       "apple,5\nbanana,2\n"},
      {"du", {"--value-first", "--delimiter=tab"}, "4\t./a\n8\t./b\n", "./a,4\n./b,8\n"},
      // Linux text: the label runs to the line end, its commas and quotes kept.
      {"value first, commas and quotes in labels",
       {"--value-first"},
       "      42 Smith, John\n       7 the \"x\" file\n",
       "\"Smith, John\",42\nthe \"x\" file,7\n"},
      // A delimiter given, or the Shift-JIS mode: the comma ends the label.
      {"value first, the comma given", {"--value-first", "--delimiter=,"}, "5 a,6\n", "a,5\n"},
      {"value first in Shift-JIS", {"-U0", "--value-first"}, "5 a,6\r\n", "a,5\r\n"},
      {"all three",
       {"--header", "--delimiter=tab", "--value-first"},
       "count\tname\n5\tapple\n2\tbanana\n",
       "apple,5\nbanana,2\n"},
      {"file order and -D", {"-S0", "-D3", "--value-first"}, "1 a\n2 b\n3 c\n", "a,1\nb,2\nc,3\n"},
      // A TAB ends a value written first; the label keeps its blanks.
      {"du -s", {"--value-first"}, "4\t./a\n8\t./b\n", "./a,4\n./b,8\n"},
      {"git shortlog -sn",
       {"--value-first"},
       "    12\tAnn Lee\n     3\tBo  Chen\n",
       "Ann Lee,12\nBo  Chen,3\n"},
      {"ps -eo rss,comm",
       {"--header", "--value-first"},
       "  RSS COMMAND\n 1200 bash\n  800 kworker/0:1 events\n",
       "bash,1200\nkworker/0:1 events,800\n"},
      // Runs of blanks and TABs, long enough for the sixteen-byte scan.
      {"blank-separated",
       {"--delimiter=blank"},
       "firefox-esr   \t 412345\n\t gnome-shell  198000.5  \nsystemd-journald 8800\n",
       "firefox-esr,412345\ngnome-shell,198000.5\nsystemd-journald,8800\n"},
      {"blank-separated, a header, CR LF, a quoted label",
       {"--delimiter=blank", "--header"},
       "NAME  SIZE\r\n\"big cat\"  5\r\nx,y 3\r\n",
       "big cat,5\r\n\"x,y\",3\r\n"},
      {"blank-separated Shift-JIS",
       {"--delimiter=blank"},
       sjis("東京") + "  5\r\n" + sjis("大阪") + "\t3\r\n",
       sjis("東京") + ",5\r\n" + sjis("大阪") + ",3\r\n"},
      // The value last: the label is the line before it, blanks and quotes kept.
      {"ps -eo comm,rss",
       {"--value-last"},
       "firefox-esr   412340\nWeb Content  \t 88120  \nSmith, John 7\nthe \"x\" file 3\n",
       "firefox-esr,412340\nWeb Content,88120\n\"Smith, John\",7\nthe \"x\" file,3\n"},
      {"/proc/meminfo",
       {"--value-last", "--units", "--header"},
       "MEM SIZE\nMemTotal:       16318412 kB\nMemFree:         1234567 kB\n",
       "MemTotal:,16318412 kB\nMemFree:,1234567 kB\n"},
      // Comment lines and blank lines wherever they stand, the header after them.
      {"a commented CSV",
       {"--comments"},
       "# sales\n\napple,30\n  # mid\n\t\nbanana,12.5\n\n",
       "apple,30\nbanana,12.5\n"},
      {"comments and a header",
       {"--comments=;", "--header", "--delimiter=tab"},
       "; exported\ncity\tsales\n\n; north\nOslo\t7\n",
       "Oslo,7\n"},
      // Names from the header, as many numbers as names.
      {"header names",
       {"--header", "--columns=city,Sales"},
       "city,region,sales\nOslo,north,7\nBergen,\"west, coast\",3\n",
       "Oslo,7\nBergen,3\n"},
      {"a name and a number after comments",
       {"--comments", "--header", "--delimiter=blank", "--columns=NAME,1"},
       "# top\n\nrss  name\n412 firefox\n88 bash\n",
       "firefox,412\nbash,88\n"},
      {"df -P",
       {"--header", "--delimiter=blank", "--columns=6,3"},
       "Filesystem 1024-blocks Used Available Capacity Mounted on\n"
       "/dev/sda1 100 40 60 40% /\ntmpfs 50 5 45 10% /run\n",
       "/,40\n/run,5\n"},
      {"a 3-column CSV",
       {"--header", "--columns=1,3"},
       "name,region,sales\nann,north,30\nbo,\"south, east\",12\n",
       "ann,30\nbo,12\n"},
      {"the value's column first",
       {"--columns=2,1", "-S0"},
       "5,apple\n3,pear\n",
       "apple,5\npear,3\n"},
      {"a value item runs to the delimiter",
       {"--columns=1,2"},
       "a,15 x,y\nb,7 kg\n",
       "a,15\nb,7\n"},
      {"columns past the record's", {"--columns=1,2"}, "a,1,x,y,z\nb,2\n", "a,1\nb,2\n"},
  };
  for (const Shape& s : shapes) {
    TempFolder folder;
    folder.write("shaped.txt", s.data);
    folder.write("plain.txt", s.plain);
    std::vector<std::string> words = s.options;
    words.push_back("shaped.txt");
    std::vector<std::string> plainWords;
    for (const std::string& o : s.options)
      if ((o.starts_with("-") && !o.starts_with("--")) || o == "--units") plainWords.push_back(o);
    plainWords.push_back("plain.txt");
    ProgramRun shaped = runZunta(folder, words);
    ProgramRun plain = runZunta(folder, plainWords);
    EXPECT_EQ(shaped.status, 0) << s.what;
    EXPECT_EQ(shaped.output, plain.output) << s.what;
    EXPECT_EQ(shaped.error, "") << s.what;
    // From a pipe the same, named "-" or not named at all.
    words.back() = "-";
    EXPECT_EQ(runZunta(folder, words, s.data).output, plain.output) << s.what;
    words.pop_back();
    EXPECT_EQ(runZunta(folder, words, s.data).output, plain.output) << s.what;
    words.push_back("-");
    // Into a chart file the same bytes as the plain one's.
    words.back() = "shaped.txt";
    words.push_back("c1.txt");
    plainWords.push_back("c2.txt");
    runZunta(folder, words);
    runZunta(folder, plainWords);
    EXPECT_EQ(folder.read("c1.txt"), folder.read("c2.txt")) << s.what;
  }
}

// A UTF-8 chart by hand on the console: the widest label, the scale line's
// text, and each record's label, bar and value as written.
std::string linuxChart(std::size_t widest, const std::string& scale,
                       const std::vector<std::tuple<std::string, std::size_t, std::string>>& bars) {
  const std::string axis = std::string(widest + 2, ' ') + " │\n";
  std::string chart = "\n**** 棒グラフ  made by ZUNTA.EXE *****\n\n" + std::string(21, ' ') +
                      "[*]= " + scale + "\n\n" + axis;
  for (const auto& [label, bar, value] : bars)
    chart += " " + label + std::string(widest - label.size() + 1, ' ') + " │" +
             std::string(bar, '*') + " " + value + "\n" + axis;
  return chart + "\n";
}

// The bundled examples with the options the README gives them: each the
// chart of its plain records (or, with units, worked out by hand), with the
// warning it documents.
TEST(DataShapes, TheExamplesChartWithTheirOptions) {
  const std::string examples = std::string(ZUNTA_SOURCE_DIR) + "/examples/";
  const struct {
    std::vector<std::string> words;
    std::string plain;
    std::string error;
    std::string chart = "";
  } cases[] = {
      {{"sales.csv"},
       "東京,120\n大阪,95.5\n名古屋,64\n福岡,48\n札幌,30.25\n仙台,22\n\"広島, "
       "岡山\",17.5\n那覇,9\n",
       ""},
      {{"--value-first", "uniq-counts.txt"}, "apple,42\nbanana,17\ncherry,9\n", ""},
      {{"--value-first", "du-sizes.txt"}, "src,1204\ntests,388\ndocs,96\n", ""},
      {{"--header", "--value-first", "ps-rss.txt"},
       "firefox-esr,412340\ngnome-shell,198004\nWeb Content,88120\nIsolated Web Co,40960\n"
       "bash,12288\n",
       ""},
      {{"--header", "--delimiter=blank", "--columns=6,3", "df-pm.txt"},
       "/,207369\n/run,2\n/boot/efi,6\n/srv/backup,587143\n",
       ""},
      // The sizes in bytes: 185 x 1,024^2, 676 x 1,024, 4 x 1,024, printed
      // as written. Wl 9, values of 4 characters: B = 79 - 9 - 5 - 5 = 60;
      // 676K of 185M is 0.21 of a character. The scale 193986560 / 60 is
      // 3233109.25 as a single, 3.0833 M.
      {{"--value-first", "--units", "du-h.txt"},
       "",
       "",
       linuxChart(9, "3.083M",
                  {{"build", 60, "185M"}, {"src", 0, "676K"}, {"README.md", 0, "4.0K"}})},
      // 98 x 1,024^3, 2.1 x 1,024^2, 6.1 x 1,024^2: B = 79 - 9 - 5 - 5 = 60;
      // the scale 105226698752 / 60 is 1753778304 as a single, 1.6333 G.
      {{"--header", "--delimiter=blank", "--columns=6,3", "--units", "df-h.txt"},
       "",
       "",
       linuxChart(9, "1.633G",
                  {{"/", 60, "98G"}, {"/boot/efi", 0, "6.1M"}, {"/dev/shm", 0, "2.1M"}})},
      {{"--header", "--columns=1,3", "regions.csv"},
       "Tokyo,120\nOsaka,95.5\nNagoya,64\n\"Kobe, Hyogo\",48\n",
       ""},
      {{"--delimiter=tab", "--header", "sales.tsv"}, "Tokyo,120\nOsaka,95.5\nNagoya,64\n", ""},
      {{"-U1", "windows-export.csv"}, "Café,95\nCrème brûlée,40\nThé vert,22\n", ""},
      // Read as detected, with the note that names the options.
      {{"commented.csv"},
       "apple,42\nbanana,17.5\ncherry,9\n",
       "zunta: note: commented.csv: read as if given --comments\n"},
      {{"pandas-export.csv"},
       "Tokyo,120\nOsaka,95.5\nNagoya,64\nFukuoka,48\n",
       "zunta: note: pandas-export.csv: read as if given --header --delimiter=, --columns=2,3\n"},
      {{"ps-comm-rss.txt"},
       "firefox-esr,412340\ngnome-shell,198004\nWeb Content,88120\nIsolated Web Co,40960\n"
       "bash,12288\n",
       "zunta: note: ps-comm-rss.txt: read as if given --header --value-last\n"},
      {{"umsatz.csv"},
       "",
       "zunta: note: umsatz.csv: read as if given --header --delimiter=';' --decimal-comma\n"},
      {{"cities.csv"},
       "Tokyo,37.4\nDelhi,28.5\nShanghai,25.6\nSao Paulo,21.7\n",
       "zunta: note: cities.csv: read as if given --header\n"},
      {{"uniq-counts.txt"},
       "apple,42\nbanana,17\ncherry,9\n",
       "zunta: note: uniq-counts.txt: read as if given --value-first\n"},
      {{"regions.csv"},
       "Tokyo,120\nOsaka,95.5\nNagoya,64\n\"Kobe, Hyogo\",48\n",
       "zunta: note: regions.csv: read as if given --header --delimiter=, --columns=1,3\n"},
      {{"windows-export.csv"},
       "",
       "zunta: warning: windows-export.csv: read as Shift-JIS text (its lines end in CR LF); if "
       "it is UTF-8 text, -U1 reads it so\n"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    std::ifstream file(examples + c.words.back(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    folder.write(c.words.back(), bytes.str());
    folder.write("plain.txt", c.plain);
    ProgramRun run = runZunta(folder, c.words);
    EXPECT_EQ(run.status, 0) << c.words.back();
    EXPECT_EQ(run.error, c.error) << c.words.back();
    if (!c.plain.empty()) {
      EXPECT_EQ(run.output, runZunta(folder, {"plain.txt"}).output) << c.words.back();
    }
    if (!c.chart.empty()) {
      EXPECT_EQ(run.output, c.chart) << c.words.back();
    }
  }
}

const std::string kBadComments =
    "needs one ASCII character other than a blank, TAB, quote or the delimiter, or none\n";

TEST(DataShapes, TheHeaderLineCountsInTheWarningsAndTheModeIsTheDatas) {
  TempFolder folder;
  folder.write("d.txt", "name,value\napple,x\n");
  EXPECT_EQ(runZunta(folder, {"--header", "d.txt"}).error,
            "zunta: warning: d.txt:2: \"x\" is not a number, read as 0\n"
            "zunta: no value above 0 to scale the bars by (error 11)\n");
  // The line end after the header decides the mode.
  folder.write("m.txt", "name,value\r\napple,30\n");
  EXPECT_EQ(runZunta(folder, {"--header", "m.txt"}).output.substr(0, 2), "\n*");
  EXPECT_EQ(runZunta(folder, {"m.txt"}).output.substr(0, 2), "\r\n");
  struct Bad {
    std::string word, error;
  } bad[] = {
      {"--header=1", "zunta: --header=1: takes no value\n"},
      {"--value-first=yes", "zunta: --value-first=yes: takes no value\n"},
      {"--delimiter=x", "zunta: --delimiter=x: needs one of , ; | = tab blank\n"},
      {"--delimiter", "zunta: --delimiter: needs a value, as in --delimiter=tab\n"},
      {"--comments=", "zunta: --comments=: " + kBadComments},
      {"--comments=ab", "zunta: --comments=ab: " + kBadComments},
      {"--comments= ", "zunta: --comments= : " + kBadComments},
      {"--comments=\t", "zunta: --comments=\\x09: " + kBadComments},
      {"--comments=\"", "zunta: --comments=\": " + kBadComments},
      {"--comments=é", "zunta: --comments=é: " + kBadComments},
      // The comma separates the items unless --delimiter says otherwise.
      {"--comments=,", "zunta: --comments=,: " + kBadComments},
  };
  for (const Bad& b : bad) {
    ProgramRun run = runZunta(folder, {b.word, "d.txt"});
    EXPECT_EQ(run.status, 2) << b.word;
    EXPECT_EQ(run.error, b.error);
  }
  // The comma is no delimiter of these.
  for (const char* reading : {"--delimiter=;", "--delimiter=blank", "--value-last"})
    EXPECT_EQ(runZunta(folder, {reading, "--comments=,", "d.txt"}).error.find("--comments"),
              std::string::npos)
        << reading;
}

// A name that is not in the header ends the run once the header is read,
// before the chart file is opened; names need --header, and one the window
// cuts is waited for on a pipe.
TEST(DataShapes, ColumnNamesComeFromTheHeader) {
  TempFolder folder;
  folder.write("d.txt", "city,region,amount\nOslo,north,7\nBergen,west,3\n");
  std::string utf8Usage = BEL + BEL;
  for (const std::string& line : usageLines()) utf8Usage += line + "\n";
  ProgramRun missing = runZunta(folder, {"--header", "--columns=city,sales", "d.txt", "c.txt"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.output, utf8Usage);
  EXPECT_EQ(missing.error,
            "zunta: --columns=city,sales: the header has no column \"sales\" (it has: city, "
            "region, amount)\n");
  EXPECT_FALSE(folder.exists("c.txt"));
  ProgramRun one = runZunta(folder, {"--header", "--columns=amount,AMOUNT", "d.txt"});
  EXPECT_EQ(one.status, 2);
  EXPECT_EQ(one.error,
            "zunta: --columns=amount,AMOUNT: needs two different column numbers from 1 to 255, as "
            "in --columns=2,5\n");
  ProgramRun noHeader = runZunta(folder, {"--columns=city,amount", "d.txt"});
  EXPECT_EQ(noHeader.status, 2);
  EXPECT_EQ(noHeader.output, usageScreen());
  EXPECT_EQ(noHeader.error, "zunta: --columns=city,amount: column names need --header\n");
  // --count takes a name for its item.
  EXPECT_EQ(runZunta(folder, {"--count", "--header", "--columns=REGION", "d.txt"}).output,
            runZunta(folder, {"--count", "--header", "--columns=2", "d.txt"}).output);
  const std::string wide = std::string(5000, 'x') + ",city,amount\n1,Oslo,7\n2,Bergen,3\n";
  folder.write("plain.txt", "Oslo,7\nBergen,3\n");
  ProgramRun piped = runZunta(folder, {"-U1", "--header", "--columns=city,amount"}, wide);
  EXPECT_EQ(piped.error, "");
  EXPECT_EQ(piped.output, runZunta(folder, {"-U1", "plain.txt"}).output);
}

// The options that cannot go together are checked once every option word
// has read, in this order, the first that fails naming itself; before the
// data file is opened.
TEST(DataShapes, ConflictsInTheirOrder) {
  TempFolder folder;
  const std::string kBadColumns =
      "needs two different column numbers from 1 to 255, as in --columns=2,5\n";
  struct Case {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"--value-last", "--value-first", "--columns=1,2"},
       "zunta: --value-first cannot be combined with --columns\n"},
      {{"--value-last", "--value-first", "--delimiter=;"},
       "zunta: --value-last cannot be combined with --value-first\n"},
      {{"--delimiter=tab", "--columns=city", "--value-last"},
       "zunta: --value-last cannot be combined with --columns\n"},
      {{"--value-last", "--delimiter=blank", "--count"},
       "zunta: --value-last cannot be combined with --delimiter\n"},
      {{"--count", "--value-last", "--units"},
       "zunta: --count cannot be combined with --value-last\n"},
      {{"--count", "--columns=1,2", "--units"}, "zunta: --count cannot be combined with --units\n"},
      {{"--count", "--columns=a,b", "--decimal-comma"},
       "zunta: --count cannot be combined with --decimal-comma\n"},
      {{"--count", "--header", "--columns=a,b"},
       "zunta: --count cannot be combined with --columns\n"},
      {{"--columns=3", "--decimal-comma", "--delimiter=,"}, "zunta: --columns=3: " + kBadColumns},
      {{"--columns=a,b", "--decimal-comma", "--delimiter=,"},
       "zunta: --columns=a,b: column names need --header\n"},
      {{"--decimal-comma", "--delimiter=,", "--comments=,"},
       "zunta: --decimal-comma needs --delimiter=';' (or tab, '|', blank)\n"},
      {{"--delimiter=;", "--comments=;"},
       "zunta: --comments=;: needs one ASCII character other than a blank, TAB, quote or the "
       "delimiter, or none\n"},
      // An option word's own line comes first.
      {{"--value-last", "--value-first", "--comments=ab"},
       "zunta: --comments=ab: needs one ASCII character other than a blank, TAB, quote or the "
       "delimiter, or none\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    std::vector<std::string> words = c.words;
    words.push_back("missing.csv");
    ProgramRun run = runZunta(folder, words);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, usageScreen());
    EXPECT_EQ(run.error, c.error);
  }
  // Blanks separate the items of --value-last, so a decimal comma needs no delimiter.
  folder.write("d.txt", "a b 1,5\nc 2\n");
  folder.write("plain.txt", "a b,1.5\nc,2\n");
  ProgramRun comma = runZunta(folder, {"-U0", "--value-last", "--decimal-comma", "d.txt"});
  EXPECT_EQ(comma.status, 0);
  EXPECT_EQ(comma.output, runZunta(folder, {"-U0", "plain.txt"}).output);
}

std::string utf16(const std::string& ascii, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return out;
}

// A value that blanks end, read where a read of the file ends inside its
// blanks, is the value it is written as: it charts as the same record does
// at the file's start (sorted by value, where it comes first either way).
TEST(DataShapes, AValueBeforeBlanksAtTheEndOfARead) {
  constexpr std::size_t kRead = 65536;  // the reader's read of a file
  std::string records;
  for (int i = 0; records.size() < kRead - 40; ++i)
    records += "record " + std::to_string(i) + std::string(10, 'r') + "," +
               std::to_string(i % 9 + 1) + "\r\n";
  // "1e3" ends two bytes before the read's end, its blanks run on past it.
  const std::string label(kRead - 2 - 4 - records.size(), 'L');
  const std::string edge = label + ",1e3      \r\n";
  std::string after;
  while (after.size() < kRead) after += "after" + std::string(10, 'a') + ",2\r\n";
  TempFolder folder;
  folder.write("edge.txt", records + edge + after);
  folder.write("first.txt", edge + records + after);
  ProgramRun atTheEdge = runZunta(folder, {"edge.txt"});
  ProgramRun atTheStart = runZunta(folder, {"first.txt"});
  EXPECT_EQ(atTheEdge.status, 0);
  EXPECT_EQ(atTheEdge.error, "");
  EXPECT_EQ(atTheEdge.output, atTheStart.output);
}

// UTF-16 data (the byte-order mark decides, no option needed) charts as
// its UTF-8 text; -U0 reads the bytes as they are.
TEST(DataShapes, Utf16DataIsReadAsItsText) {
  TempFolder folder;
  const std::string tsv = "name\tvalue\r\napple\t30\r\nbanana\t12.5\r\n";
  folder.write("export.txt", utf16(tsv, false));
  folder.write("big.txt", utf16("apple,30\nbanana,12.5\n", true));
  folder.write("plain.txt", "apple,30\nbanana,12.5\n");
  const std::string plain = runZunta(folder, {"plain.txt"}).output;
  EXPECT_EQ(runZunta(folder, {"--delimiter=tab", "--header", "export.txt"}).output, plain);
  EXPECT_EQ(runZunta(folder, {"--delimiter=tab", "--header", "-"}, utf16(tsv, false)).output,
            plain);
  EXPECT_EQ(runZunta(folder, {"big.txt"}).output, plain);
  EXPECT_EQ(runZunta(folder, {"-U1", "big.txt"}).output, plain);
  // -U0: the bytes as they are, NUL bytes dropped; the mark is a label's.
  ProgramRun raw = runZunta(folder, {"-U0", "--delimiter=tab", "export.txt"});
  EXPECT_EQ(raw.status, 0);
  EXPECT_EQ(raw.output.substr(0, 2), "\r\n");
}

// --width=N: the chart line's N + 1 columns, and a console as wide as the
// chart needs, so no line is broken at column 80.
TEST(DataShapes, WidthWidensTheChartAndTheConsole) {
  TempFolder folder;
  folder.write("d.txt", "apple,30\r\nbanana,12\r\n");
  // B = 121 - 6 - 3 - 5 = 107: apple's bar is 107, banana's 12 * 107 / 30 = 42.8, so 43.
  ProgramRun run = runZunta(folder, {"--width=120", "d.txt"});
  EXPECT_EQ(run.status, 0);
  const std::string glyph = kGlyph;
  EXPECT_NE(run.output.find("\r\n apple  " + glyph + std::string(107, '*') + " 30 \r\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\r\n banana " + glyph + std::string(43, '*') + " 12 \r\n"),
            std::string::npos);
  // The last of -L and --width gives the number; -L keeps the 80 columns.
  EXPECT_EQ(runZunta(folder, {"--width=120", "-L60", "d.txt"}).output,
            runZunta(folder, {"-L60", "d.txt"}).output);
  EXPECT_EQ(runZunta(folder, {"-L60", "--width=0120", "d.txt"}).output, run.output);
  // Not on a terminal, auto is the default 78.
  EXPECT_EQ(runZunta(folder, {"--width=AUTO", "d.txt"}).output, runZunta(folder, {"d.txt"}).output);
  for (const std::string word : {"--width=9", "--width=1001", "--width=abc", "--width="}) {
    ProgramRun bad = runZunta(folder, {word, "d.txt"});
    EXPECT_EQ(bad.status, 2) << word;
    EXPECT_EQ(bad.error, "zunta: " + word + ": needs a number from 10 to 1000, or auto\n");
  }
  // Two words: --width without a value, then a number that is ignored.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--width", "d.txt"}, {"--width", "120", "d.txt"}}) {
    ProgramRun bad = runZunta(folder, words);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.error, "zunta: --width: needs a value, as in --width=120\n");
  }
}

}  // namespace
}  // namespace zunta::testing
