// Linux text read as it comes: plain zunta on what commands print and
// programs export finds the reading that charts it, says so in one line,
// and charts exactly what the options that line names chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/program_runner.h"
#include "sjis.h"
#include "test_support.h"

namespace zunta::testing {
namespace {

const std::function<void()> kEnglish = [] { ::setenv("LANG", "C.UTF-8", 1); };

struct Row {
  const char* what;
  std::string data;  // its lines end in LF
  // The options the note names; empty when no reading is found.
  std::string note;
  // With none found: what kind 1's hint says.
  std::string hint = {};
  std::vector<std::string> given = {};
};

std::string withCrLf(const std::string& data) {
  std::string crlf;
  for (char b : data) crlf += b == '\n' ? std::string("\r\n") : std::string(1, b);
  return crlf;
}

// The words of a note's options, as a shell would hand them on.
std::vector<std::string> wordsOf(const std::string& options) {
  std::vector<std::string> words;
  std::string word;
  for (char c : options + " ") {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else if (c != '\'') {
      word += c;
    }
  }
  return words;
}

std::vector<std::string> joined(std::vector<std::string> words,
                                const std::vector<std::string>& more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

const Row kRows[] = {
    {"sort | uniq -c", "      5 apple\n      2 banana\n      1 cherry pie\n", "--value-first"},
    {"uniq -c with the count of empty lines first", "      3 \n      5 apple\n      2 pear\n",
     "--value-first"},
    {"wc -l *", "  120 main.c\n   45 util.c\n  165 total\n", "--value-first"},
    {"du -s *", "4\t./docs\n120\t./src\n8\t./Backup, 2024\n", "--value-first"},
    {"git shortlog -sn", "    12\tAnn Lee\n     3\tBo Chen\n", "--value-first"},
    {"ps -eo comm,rss",
     "COMMAND           RSS\nsystemd         12345\nWeb Content     88120\nbash             4100\n",
     "--header --value-last"},
    {"awk '{print k, v}'", "apple 30\nbanana 12.5\ncherry 7\n", "--value-last"},
    {"awk '{print code, n}'", "200 847\n404 12\n500 3\n", "--value-last"},
    {"kubectl top pods",
     "NAME    CPU(cores)   MEMORY(bytes)\nweb-1   3m           12Mi\ndb-2    250m         1024Mi\n",
     "--header --delimiter=blank --columns=1,3 --units"},
    {"/proc/meminfo with --units",
     "MemTotal:       16318412 kB\nMemFree:         1234567 kB\nHugePages_Total:       0\n",
     "--value-last",
     {},
     {"--units"}},
    {"a CSV with a header", "city,population\nTokyo,37400068\nDelhi,28514000\n", "--header"},
    {"a 3-column CSV", "city,region,sales\nTokyo,Kanto,30\nOsaka,\"Kansai, west\",12\n",
     "--header --delimiter=, --columns=1,3"},
    {"pandas to_csv() with its index column", ",city,sales\n0,Tokyo,30\n1,Osaka,12\n",
     "--header --delimiter=, --columns=2,3"},
    {"a TSV export", "name\tvalue\napple\t30\nbanana\t12.5\n", "--header --delimiter=tab"},
    {"a German ; file", "Stadt;Umsatz\nBerlin;1.234,5\nHamburg;987,25\n",
     "--header --delimiter=';' --decimal-comma"},
    {"key=value", "alpha=3\nbeta=5\ngamma=2\n", "--delimiter=="},
    {"a # comment first", "# fruit sold today\napple,30\nbanana,12\n", "--comments"},
    {"a blank line inside", "apple,30\n\nbanana,12\n", "--comments"},
    {"with picture and long options",
     "      5 apple\n      2 banana\n",
     "--value-first",
     {},
     {"-S0", "--compact", "--title=Fruit", "--top=1"}},
    // No reading fits: the plain reading and its warnings, with a hint.
    {"ls -l",
     "total 8\n-rw-r--r-- 1 ann staff  120 Jan  1 10:00 a.txt\n"
     "-rw-r--r-- 1 ann staff 4096 Jan  1 10:00 b.txt\n",
     "",
     "; columns? --header --delimiter=blank --columns=L,V picks the label's and the value's "
     "column (1 to 9)"},
    {"ps aux",
     "USER PID %CPU %MEM VSZ RSS TTY STAT START TIME COMMAND\n"
     "root 1 0.0 0.1 16800 11800 ? Ss 10:00 0:01 init\n"
     "ann 812 1.5 2.0 90000 40000 ? Sl 10:01 0:30 firefox\n",
     "",
     "; columns? --header --delimiter=blank --columns=L,V picks the label's and the value's "
     "column (1 to 11)"},
    {"df -h",
     "Filesystem Size Used Avail Use% Mounted on\n/dev/sda1 100G 40G 60G 40% /\n"
     "tmpfs 50M 5M 45M 10% /run\n",
     "",
     "; columns? --header --delimiter=blank --columns=L,V picks the label's and the value's "
     "column (1 to 6)"},
    {"free -m",
     "               total        used        free\nMem:           15896        8000        7896\n"
     "Swap:           2047           0        2047\n",
     "",
     "; columns? --header --delimiter=blank --columns=L,V picks the label's and the value's "
     "column (1 to 4)"},
    {"docker stats",
     "CONTAINER ID   NAME   CPU %   MEM USAGE / LIMIT   PIDS\n"
     "5b2e4a3c1d2f   web    0.00%   7.5MiB / 1.9GiB     2\n"
     "9a8b7c6d5e4f   db     1.20%   300MiB / 1.9GiB     31\n",
     "",
     "; columns? --header --delimiter=blank --columns=L,V picks the label's and the value's "
     "column (1 to 7)"},
    {"labels only", "apple\nbanana\napple\n", "", "; labels only? --count counts them"},
};

// Each row from a file and from a pipe, in LF and in CR LF: its note first
// on standard error, and the chart and the rest of standard error that the
// note's options give; with none found, what --delimiter=, (the plain
// reading) gives, and the hint that names the options that may read it.
TEST(DetectedReadings, CommandOutputsChartAsTheirNoteSays) {
  for (const Row& row : kRows) {
    for (const bool crlf : {false, true}) {
      SCOPED_TRACE(std::string(row.what) + (crlf ? " (CR LF)" : " (LF)"));
      TempFolder folder;
      const std::string data = crlf ? withCrLf(row.data) : row.data;
      folder.write("d.txt", data);
      const std::vector<std::string> pinned =
          row.note.empty() ? std::vector<std::string>{"--delimiter=,"} : wordsOf(row.note);
      for (const bool pipe : {false, true}) {
        const std::string name = pipe ? "-" : "d.txt";
        const std::vector<std::string> named =
            pipe ? std::vector<std::string>{} : std::vector<std::string>{"d.txt"};
        const std::string input = pipe ? data : "";
        ProgramRun detected = runZunta(folder, joined(row.given, named), input, kEnglish);
        ProgramRun explicitly =
            runZunta(folder, joined(joined(row.given, pinned), named), input, kEnglish);
        const std::string note =
            row.note.empty() ? ""
                             : "zunta: note: " + name + ": read as if given " + row.note + "\n";
        std::string error = detected.error;
        std::string pinnedError = explicitly.error;
        if (row.note.empty()) {
          // The plain reading's warnings, with the hint that the delimiter
          // given would not name.
          EXPECT_EQ(error.find("zunta: note:"), std::string::npos);
          const std::size_t hint = error.find(row.hint);
          ASSERT_NE(hint, std::string::npos) << error;
          error.erase(hint, row.hint.size());
          if (const std::size_t at = pinnedError.find(row.hint); at != std::string::npos)
            pinnedError.erase(at, row.hint.size());
        } else {
          EXPECT_EQ(error.substr(0, note.size()), note);
          error.erase(0, note.size());
          EXPECT_EQ(detected.status, 0) << detected.error;
        }
        EXPECT_EQ(error, pinnedError);
        EXPECT_EQ(detected.output, explicitly.output);
        EXPECT_EQ(detected.status, explicitly.status);
        // Into a chart file the same bytes.
        runZunta(folder, joined(row.given, {name, "c1.txt"}), input, kEnglish);
        runZunta(folder, joined(joined(row.given, pinned), {name, "c2.txt"}), input, kEnglish);
        EXPECT_EQ(folder.read("c1.txt"), folder.read("c2.txt"));
      }
    }
  }
}

// The readings found chart the records a reader of the data means, worked
// out by hand as label,value lines.
TEST(DetectedReadings, TheReadingsChartTheRecordsMeant) {
  const struct {
    const char* what;
    std::string data;
    std::string records;
  } cases[] = {
      {"uniq -c", "      5 Smith, John\n      2 Ann \"Bo\" Lee\n",
       "\"Smith, John\",5\nAnn \"Bo\" Lee,2\n"},
      {"ps -eo comm,rss", "COMMAND  RSS\nWeb Content  88120\nbash  4100\n",
       "Web Content,88120\nbash,4100\n"},
      {"a 3-column CSV", "city,region,sales\nTokyo,Kanto,30\nOsaka,Kansai,12\n",
       "Tokyo,30\nOsaka,12\n"},
      {"a comment and a blank line", "# today\napple,30\n\nbanana,12\n", "apple,30\nbanana,12\n"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    folder.write("d.txt", c.data);
    folder.write("plain.txt", c.records);
    runZunta(folder, {"d.txt", "c1.txt"}, "", kEnglish);
    runZunta(folder, {"plain.txt", "c2.txt"}, "", kEnglish);
    EXPECT_EQ(folder.read("c1.txt"), folder.read("c2.txt")) << c.what;
  }
}

// The Shift-JIS mode reads as before: the data's first bytes are read once,
// from a pipe as from a file, and no reading is looked for.
TEST(DetectedReadings, ShiftJisDataIsReadAsBefore) {
  const std::string uniq = "      5 apple\r\n      2 banana\r\n";
  const struct {
    const char* what;
    std::string data;
    bool japanese;
  } cases[] = {
      {"ASCII with CR LF, a Japanese user's", uniq, true},
      {"Shift-JIS letters", "      5 " + sjis("東京") + "\r\n      2 " + sjis("大阪") + "\r\n",
       true},
      {"Shift-JIS letters, an English user's",
       "      5 " + sjis("東京") + "\n      2 " + sjis("大阪") + "\n", false},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    folder.write("d.txt", c.data);
    const std::function<void()> locale = c.japanese ? std::function<void()>{} : kEnglish;
    const ProgramRun plain = runZunta(folder, {"-U0", "d.txt"}, "", locale);
    for (const ProgramRun& run :
         {runZunta(folder, {"d.txt"}, "", locale), runZunta(folder, {"-"}, c.data, locale)}) {
      EXPECT_EQ(run.output, plain.output) << c.what;
      EXPECT_EQ(run.error.find("zunta: note:"), std::string::npos) << c.what;
    }
  }
}

// The note stands first whatever ends the run; --quiet drops it.
TEST(DetectedReadings, TheNoteStandsWhateverEndsTheRun) {
  TempFolder folder;
  folder.write("d.txt", "      5 apple\n      2 banana\n      1 cherry\n");
  folder.write("notes.txt", "my notes\n");
  const std::string note = "zunta: note: d.txt: read as if given --value-first\n";
  const ProgramRun kept = runZunta(folder, {"d.txt", "notes.txt"}, "", kEnglish);
  EXPECT_EQ(kept.status, 2);
  EXPECT_EQ(kept.error,
            note +
                "zunta: notes.txt: not replaced: it is not a chart (remove it first, or "
                "name another chart file)\n");
  // Error 9 leaves the option words' warnings and the note.
  const ProgramRun tooMany = runZunta(folder, {"-D1", "7", "d.txt", "c.txt"}, "", kEnglish);
  EXPECT_EQ(tooMany.error, note + "zunta: warning: 7 is ignored\n" +
                               "zunta: more records than -D allows: give -D the number of "
                               "records, at most -D16E3 (error 9)\n");
  EXPECT_EQ(runZunta(folder, {"--quiet", "d.txt"}, "", kEnglish).error, "");
}

// Lines past the sample that do not fit the reading found get the warnings
// its options give, whose hints know the reading.
TEST(DetectedReadings, DataPastTheSampleGetsTheWarningsOfTheReadingFound) {
  std::string counts;
  for (int i = 1; i <= 300; ++i) counts += "      5 label" + std::to_string(i) + "\n";
  TempFolder folder;
  folder.write("d.txt", counts + "  many apples\n");
  const ProgramRun run = runZunta(folder, {"-D301", "d.txt"}, "", kEnglish);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.error,
            "zunta: note: d.txt: read as if given --value-first\n"
            "zunta: warning: d.txt:301: \"many\" is not a number, read as 0\n");
}

// A Japanese user's plain text is told by the line end after a header: a
// reading that would add --header and so make the text Shift-JIS is not
// taken, and the plain reading stands.
TEST(DetectedReadings, AHeaderThatWouldChangeTheModeIsNotAdded) {
  TempFolder folder;
  folder.write("d.txt", "city,population\nTokyo,374\r\nDelhi,285\r\n");
  const ProgramRun run = runZunta(folder, {"d.txt"});
  const ProgramRun plain = runZunta(folder, {"--delimiter=,", "d.txt"});
  EXPECT_EQ(run.error.find("zunta: note:"), std::string::npos) << run.error;
  EXPECT_EQ(run.output, plain.output);
  EXPECT_EQ(run.error, plain.error);
  // Elsewhere the line ends decide nothing.
  EXPECT_EQ(runZunta(folder, {"d.txt"}, "", kEnglish).error.substr(0, 45),
            "zunta: note: d.txt: read as if given --header");
}

// With -U1 and UTF-16 data the window is read for the sample and handed on:
// nothing is lost from a pipe. (A Japanese user's CR LF text is Shift-JIS
// without -U1.)
TEST(DetectedReadings, TheWindowOfUtf16AndU1DataIsTheSample) {
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("      5 apple\n      2 banana\n")) utf16 += std::string{c, '\0'};
  std::string many;
  for (int i = 1; i <= 900; ++i)
    many += "      " + std::to_string(i % 97 + 1) + " l" + std::to_string(i) + "\r\n";
  const struct {
    const char* what;
    std::vector<std::string> words;
    std::string data;
  } cases[] = {
      {"UTF-16", {}, utf16},
      {"-U1", {"-U1"}, "      5 apple\r\n      2 banana\r\n"},
      {"-U1, more than the window", {"-U1", "-D1000"}, many},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    folder.write("d.txt", c.data);
    const ProgramRun pinned = runZunta(folder, joined(c.words, {"--value-first", "d.txt"}));
    EXPECT_EQ(pinned.error, "") << c.what;
    for (const ProgramRun& run :
         {runZunta(folder, joined(c.words, {"d.txt"})), runZunta(folder, c.words, c.data)}) {
      EXPECT_EQ(run.output, pinned.output) << c.what;
      EXPECT_NE(run.error.find("read as if given --value-first"), std::string::npos) << c.what;
    }
  }
}

}  // namespace
}  // namespace zunta::testing
