/*
 * Checks that the options needed to read some data can be worked out from a sample of it. The
 * helper detected passes a window to detectReading and turns the options it adds into words, or
 * into "plain" when it returns nothing, so whole command outputs can be compared with a short
 * option string. The other tests take the parts one at a time: which lines are in the sample,
 * which items count as numbers, how the options are written, and how found options join those
 * already given.
 */
#include "data/reading_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/text_mode.h"

namespace zunta {
namespace {

// What detection says of `window`, the whole data: the options its note
// names, or "plain" when it finds nothing to add.
std::string detected(const std::string& window, const ReadingOptions& given = {},
                     bool dataGoesOn = false) {
  // The flag means that data follows the window, so the last unfinished line is not to be judged.
  // Only the added options are printed; a given one never shows up in the result.
  const std::optional<FoundReading> found = detectReading(window, dataGoesOn, given);
  return found ? optionWords(found->added) : "plain";
}

// These small builders return a complete ReadingOptions, so a table row can name the given options
// in its initializer.
ReadingOptions givenHeader() {
  ReadingOptions given;
  given.header = true;
  return given;
}

// With units already given, the meminfo row expects --value-last alone instead of --value-last
// --units.
ReadingOptions givenUnits() {
  ReadingOptions given;
  given.units = true;
  return given;
}

// With the decimal comma given, the ; file expects only its delimiter to be added.
ReadingOptions givenDecimalComma() {
  ReadingOptions given;
  given.decimalComma = true;
  return given;
}

// Everyday command outputs and exports, each with the reading the rules
// give it (worked out from them line by line), in LF and in CR LF.
TEST(DetectReading, CommandOutputsAndExportsGetTheirReadings) {
  // Rows with a near twin show what decides a reading. In the kubectl output 250m is no number
  // even with units but 1024Mi is, so the value is column 3, counted from 1. In "200 847" both
  // items are numbers and the last one is the value. A first line such as "a,151M" asks for
  // --units, not --header, because its value is a number with a unit.
  struct Case {
    const char* what;
    std::string data;
    // Compared as one string, so the order of the options matters as well as their choice.
    std::string options;
    // Empty unless a row sets it, which stands for a user who gave no options.
    ReadingOptions given = {};
  } cases[] = {
      {"a plain CSV", "apple,30\nbanana,12.5\ncherry,-7\n", "plain"},
      {"a plain CSV and its last empty line", "apple,30\nbanana,12\n\n", "plain"},
      {"sort | uniq -c", "      5 apple\n      2 banana\n      1 cherry\n", "--value-first"},
      {"uniq -c counts the empty lines first", "      3 \n      5 apple\n      2 pear\n",
       "--value-first"},
      {"wc -l *", "  10 a.txt\n  20 b.txt\n  30 total\n", "--value-first"},
      {"du -s *", "4\t./a\n8\t./b, 2024\n", "--value-first"},
      {"git shortlog -sn", "    12\tAnn Lee\n     3\tBo Chen\n", "--value-first"},
      {"ps -eo comm,rss", "COMMAND           RSS\nsystemd         12345\nWeb Content     88120\n",
       "--header --value-last"},
      {"awk '{print k, v}'", "apple 30\nbanana 12\n", "--value-last"},
      {"awk '{print code, n}'", "200 847\n404 12\n500 3\n", "--value-last"},
      {"kubectl top",
       "NAME    CPU(cores)   MEMORY(bytes)\nweb-1   3m           12Mi\ndb-2    250m         "
       "1024Mi\n",
       "--header --delimiter=blank --columns=1,3 --units"},
      {"/proc/meminfo",
       "MemTotal:       16318412 kB\nMemFree:         1234567 kB\nHugePages_Total:       0\n",
       "--value-last --units"},
      {"/proc/meminfo with --units",
       "MemTotal:       16318412 kB\nMemFree:         1234567 kB\nHugePages_Total:       0\n",
       "--value-last", givenUnits()},
      {"a CSV with a header", "city,population\nTokyo,37400068\nDelhi,28514000\n", "--header"},
      {"a 3-column CSV", "city,region,sales\nTokyo,Kanto,30\nOsaka,\"Kansai, west\",12\n",
       "--header --delimiter=, --columns=1,3"},
      {"a 3-column CSV with --header", "city,region,sales\nTokyo,Kanto,30\nOsaka,Kansai,12\n",
       "--delimiter=, --columns=1,3", givenHeader()},
      {"pandas to_csv() with its index", ",city,sales\n0,Tokyo,30\n1,Osaka,12\n",
       "--header --delimiter=, --columns=2,3"},
      {"an id column quoted", "\"1\",Tokyo,30\n\"2\",Osaka,12\n", "--delimiter=, --columns=2,3"},
      {"a TSV export", "name\tvalue\napple\t30\nbanana\t12.5\n", "--header --delimiter=tab"},
      {"a German ; file", "Stadt;Umsatz\nBerlin;1.234,5\nHamburg;987,25\n",
       "--header --delimiter=';' --decimal-comma"},
      {"a German ; file with --decimal-comma", "Berlin;1.234,5\nHamburg;987,25\n",
       "--delimiter=';'", givenDecimalComma()},
      {"| between label and value", "a|1\nb|2\n", "--delimiter='|'"},
      {"the value first, then a comma", "42,apple\n7,pear\n", "--delimiter=, --value-first"},
      {"key=value", "alpha=3\nbeta=5\n", "--delimiter=="},
      {"a # comment first", "# sales by fruit\napple,30\nbanana,12\n", "--comments"},
      {"a blank line inside", "apple,30\n\nbanana,12\n", "--comments"},
      {"a comment above a header", "# export\ncity,pop\na,1\nb,2\n", "--comments --header"},
      {"du -h", "151M\t./a\n3K\t./b\n", "--value-first --units"},
      {"du -h in German", "1,2G\t./a\n3K\t./b\n",
       "--delimiter=tab --value-first --units --decimal-comma"},
      {"a number with a unit is no header", "a,151M\nb,3\n", "--units"},
      // None fits: the plain reading stands, with its warnings.
      {"ls -l",
       "total 8\n-rw-r--r-- 1 ann staff  120 Jan  1 10:00 a.txt\n"
       "-rw-r--r-- 1 ann staff 4096 Jan  1 10:00 b.txt\n",
       "plain"},
      {"ps aux",
       "USER PID %CPU %MEM VSZ RSS TTY STAT START TIME COMMAND\n"
       "root 1 0.0 0.1 16800 11800 ? Ss 10:00 0:01 init\n"
       "ann 812 1.5 2.0 90000 40000 ? Sl 10:01 0:30 firefox\n",
       "plain"},
      {"df -h",
       "Filesystem Size Used Avail Use% Mounted on\n/dev/sda1 100G 40G 60G 40% /\n"
       "tmpfs 50M 5M 45M 10% /run\n",
       "plain"},
      {"free -m",
       "               total        used        free\nMem:           15896        8000        "
       "7896\n"
       "Swap:           2047           0        2047\n",
       "plain"},
      {"docker stats",
       "CONTAINER ID   NAME   CPU %   MEM USAGE / LIMIT   PIDS\n"
       "5b2e4a3c1d2f   web    0.00%   7.5MiB / 1.9GiB     2\n"
       "9a8b7c6d5e4f   db     1.20%   300MiB / 1.9GiB     31\n",
       "plain"},
      {"labels only", "apple\nbanana\ncherry\n", "plain"},
      {"comments only", "# nothing yet\n\n", "plain"},
      {"a version is no header", "v,1.5.3\nb,2\nc,3\n", "plain"},
      {"an empty label inside, value first", "      5 apple\n      3 \n      2 pear\n", "plain"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detected(c.data, c.given), c.options) << c.what;
    std::string crlf;
    // Turns each LF into CR LF and leaves other bytes alone. The expected options stay the same,
    // so a CR must never end up in an item, where it would spoil a number at the end of a line.
    for (char b : c.data) crlf += b == '\n' ? std::string("\r\n") : std::string(1, b);
    EXPECT_EQ(detected(crlf, c.given), c.options) << c.what << " (CR LF)";
  }
}

// The sample: the lines that end in the window, at most 200, a quoted
// item's line ends inside its line, the data's first 0x1A its end.
TEST(DetectReading, TheSampleIsTheLinesThatEndInTheWindow) {
  // The line the window's end cuts is not in it, whatever it holds.
  EXPECT_EQ(detected("      5 apple\n      2 banana\nbroken", {}, true), "--value-first");
  // The same bytes as above, but now the data ends here: "broken" is a full line without a leading
  // number, and that one line rules out --value-first.
  EXPECT_EQ(detected("      5 apple\n      2 banana\nbroken", {}, false), "plain");
  // A CR last in the window ends its line.
  EXPECT_EQ(detected("      5 apple\r\n      2 banana\r", {}, true), "--value-first");
  // After 200 lines nothing more is looked at.
  std::string many;
  // Builds exactly 200 lines, "      1 label" to "      200 label", each with a number first.
  for (int i = 0; i < 200; ++i) many += "      " + std::to_string(i + 1) + " label\n";
  EXPECT_EQ(detected(many + "not a count line\n"), "--value-first");
  EXPECT_EQ(detected(many.substr(0, many.size() - 1) + " x\tTAB\n"), "plain");
  // A quoted label's line end is inside its line.
  EXPECT_EQ(detected("name,value\n\"two\nlines\",3\nb,4\n"), "--header");
  // NUL bytes are left out; the first 0x1A ends the data.
  EXPECT_EQ(detected("      5 a" + std::string(1, '\0') + "pple\n      2 b\n\x1A" + " junk"),
            "--value-first");
  // Nothing that is not skippable: nothing to detect.
  EXPECT_EQ(detected(""), "plain");
  // A line of blanks and TABs is skippable just like an empty one, so no line is left to judge.
  EXPECT_EQ(detected("\n  \t\n"), "plain");
}

// An item counts only if all of it is a number, apart from blanks around it: " -3.5 " does, 12abc
// and a quoted 12 do not. 1e39 has a valid form but is beyond the single-precision range, which
// ends near 3.4e38.
TEST(DetectReading, NumbersAreWholeItems) {
  struct Case {
    const char* item;
    // The first two are passed in and the third is the expected answer. They change the outcome
    // for the same text: 151M and 45% are numbers only with units. With a decimal comma the dot
    // groups thousands, so 1.234,5 is a number and 1.5 is not.
    bool units, decimalComma, number;
  } cases[] = {
      {"12", false, false, true},
      {" -3.5 ", false, false, true},
      {"1e3", false, false, true},
      {"&H1F", false, false, true},
      {"45%", false, false, false},
      {"5!", false, false, false},
      {"12abc", false, false, false},
      {"\"12\"", false, false, false},
      {"1,234", false, false, false},
      {"", false, false, false},
      {"151M", false, false, false},
      {"151M", true, false, true},
      {"45%", true, false, true},
      {"16318412 kB", true, false, true},
      {"250m", true, false, false},
      {"1.234,5", false, true, true},
      {"987,25", false, true, true},
      {"1.5", false, true, false},
      {"1,2G", true, true, true},
      {"1e39", false, false, false},
      {"\xEF\xBC\x91\xEF\xBC\x92", false, false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isSampleNumber(c.item, c.units, c.decimalComma), c.number)
        << c.item << " units " << c.units << " decimal comma " << c.decimalComma;
}

// The words are meant to be pasted into a command line, so ; and | are put in quotes; a shell
// would otherwise end the command or start a pipe there.
TEST(DetectReading, TheNoteNamesTheOptionsInTheirOrderAsAShellTakesThem) {
  // Fields are set for six options at once, so the expected string fixes the order of all six.
  ReadingOptions all;
  all.comments = true;
  all.header = true;
  all.delimiter = ';';
  all.columns = RecordColumns{2, 5};
  all.units = true;
  all.decimalComma = true;
  EXPECT_EQ(optionWords(all),
            "--comments --header --delimiter=';' --columns=2,5 --units --decimal-comma");
  ReadingOptions pipe;
  pipe.delimiter = '|';
  pipe.valueFirst = true;
  EXPECT_EQ(optionWords(pipe), "--delimiter='|' --value-first");
  // The same object is used again, so valueFirst has to be cleared before valueLast is set. Blank
  // runs have no single character to print and are written as the word blank.
  pipe.delimiter = kBlankRuns;
  pipe.valueFirst = false;
  pipe.valueLast = true;
  EXPECT_EQ(optionWords(pipe), "--delimiter=blank --value-last");
}

// The reading found holds the given options: the data is read by them all.
TEST(DetectReading, TheReadingFoundHoldsTheGivenOptions) {
  // Both given options matter to the sample below: its first line is a header, and 5K and 2M are
  // numbers only with units.
  ReadingOptions given;
  given.header = true;
  given.units = true;
  const std::optional<FoundReading> found =
      detectReading("NAME SIZE\n      5K apple\n      2M pear\n", false, given);
  ASSERT_TRUE(found);
  EXPECT_EQ(optionWords(found->added), "--value-first");
  // Built from all, not from added: added holds just --value-first here, and a form made from it
  // would lose the header and the units.
  const RecordForm form = recordFormOf(found->all, TextMode::kUtf8);
  EXPECT_EQ(form.shape, RecordShape::kValueFirst);
  EXPECT_TRUE(form.header);
  EXPECT_TRUE(form.units);
  // Neither given nor found, so it keeps its default.
  EXPECT_FALSE(form.decimalComma);
}

}  // namespace
}  // namespace zunta
