// The figures of whole runs of the built program: wall time, peak memory and
// page faults of runs in turns, and user-space instructions under callgrind.
#include "whole_runs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_data.h"

namespace bench {

namespace {

// Runs the built program and the commands compared with it as child processes, and prints their
// figures. Time, peak and faults come from inTurns, which hands the commands to the launcher and
// parses one line of numbers for each; instruction counts come from instructionsOf, which searches
// callgrind's log. Both start their child through outputOf. The printing functions share one
// folder: a data file must be written before the run that names it, and CHART.TXT holds whatever
// chart was written last, so the order of runs decides what cat copies.
struct Measure {
  double wallMs = 0;
  double fastestMs = 0;
  long peakKb = 0;         // the median
  long highestPeakKb = 0;  // of all the runs
  long faults = 0;
};

// One measured command: where its standard output goes, the file removed
// before each run (outside its time, so the run creates it; empty for
// none), and its words.
struct Command {
  // Must not be empty, as the launcher would then take the next word for it. The launcher opens
  // this file and removes `fresh` without first moving to the folder, so both need full paths,
  // while names in `argv` are relative to the folder.
  std::string out;
  std::string fresh;
  std::vector<std::string> argv;
};

// The standard output of a program run to its end in `folder`.
std::string outputOf(const std::vector<std::string>& argv, const std::string& folder = ".") {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) std::abort();
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeEnds[1], 1);
    ::close(pipeEnds[0]);
    // The child's exit code is not passed on: a folder that can't be entered or a program that
    // can't be started shows up to the caller only as missing output.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    std::vector<char*> args;
    // execvp takes pointers to non-const characters. They point into the child's own copy of
    // `argv`, which lasts until the new program replaces it.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  // The parent has closed its write end by now; otherwise read would never report the end of the
  // output. The pipe is emptied before waitpid because a child that fills it stops until someone
  // reads, and both would wait forever.
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return output;
}

// The commands run in turns by the small launcher, `runs` times each, in
// `folder`: a change in the machine's speed during the runs (frequent on a
// shared machine) weighs on each of them alike, and each run's peak is its
// own, not the bench's pages.
std::vector<Measure> inTurns(const std::string& folder, int runs,
                             const std::vector<Command>& commands) {
  // For two commands the words become FOLDER RUNS OUT FRESH PROGRAM ARGS -- OUT FRESH PROGRAM
  // ARGS, so no command may contain a word that is just "--".
  std::vector<std::string> argv = {ZUNTA_TURNS, folder, std::to_string(runs)};
  for (const Command& c : commands) {
    // Compares addresses, not contents, so that two equal commands still get a separator between
    // them.
    if (&c != &commands.front()) argv.push_back("--");
    argv.push_back(c.out);
    // An empty word would leave the launcher's field unset, and the program's name would be taken
    // for the file to remove.
    argv.push_back(c.fresh.empty() ? "-" : c.fresh);
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
  }
  std::istringstream lines(outputOf(argv));
  std::vector<Measure> figures;
  // Reads five numbers at a time, in the order the launcher prints them; the loop ends at the
  // first incomplete set.
  for (Measure m; lines >> m.wallMs >> m.fastestMs >> m.peakKb >> m.highestPeakKb >> m.faults;)
    figures.push_back(m);
  // Callers index the result by the position of their command, so a missing line must stop the
  // bench here.
  if (figures.size() != commands.size()) std::abort();
  return figures;
}

// An odd number of runs has a true middle: of 31 sorted runs the launcher takes index 15, with 15
// on either side. Its first, unmeasured run comes on top of these.
Measure median(const std::string& folder, const std::vector<std::string>& argv, int runs = 31) {
  return inTurns(folder, runs, {{"/dev/null", "", argv}}).front();
}

void report(const char* name, const Measure& m) {
  // User and system times are counted in scheduler ticks, too coarse here.
  std::printf("  %-48s %7.2f ms wall (fastest %6.2f) %6ld KB peak (highest %6ld) %5ld faults\n",
              name, m.wallMs, m.fastestMs, m.peakKb, m.highestPeakKb, m.faults);
}

// The user-space instructions of one run under callgrind, which counts the
// same on a busy machine as on an idle one; 0 when valgrind is missing.
long long instructionsOf(const std::vector<std::string>& argv, const std::string& folder) {
  const std::string log = folder + "/callgrind.log";
  // Valgrind's own messages go to a log file because outputOf captures only standard output; the
  // profile itself is not needed and goes to /dev/null.
  std::vector<std::string> counted = {"valgrind", "--tool=callgrind",
                                      "--callgrind-out-file=/dev/null", "--log-file=" + log};
  counted.insert(counted.end(), argv.begin(), argv.end());
  outputOf(counted, folder);
  std::ifstream in(log);
  std::string line;
  long long count = 0;
  while (std::getline(in, line)) {
    // The 12 skips the length of "Collected : ", so "Collected : 8000000" gives 8000000. Without
    // such a line the count stays 0, which callers take as no figure.
    std::size_t at = line.find("Collected : ");
    if (at != std::string::npos) count = std::atoll(line.c_str() + at + 12);
  }
  ::unlink(log.c_str());
  return count;
}

}  // namespace

void printInstructions(const std::string& folder, const std::string& program) {
  const std::vector<std::string> largestRun = {program, "-D16E3", "LARGEST.TXT", "CHART.TXT"};
  // The base of most ratios below. LARGEST.TXT must already be in the folder, written by the
  // caller.
  long long count = instructionsOf(largestRun, folder);
  // Leaving here also keeps `ratio` from dividing by zero.
  if (count == 0) {
    std::printf("  instructions: valgrind is missing (apt-get install valgrind)\n");
    return;
  }
  // The divisor is the record count of largestChartData: 8,000,000 instructions would print as
  // 8.00 M and 500 a record.
  std::printf("  largest chart: %.2f M user-space instructions (callgrind), %.0f a record\n",
              static_cast<double>(count) / 1e6, static_cast<double>(count) / 16000.0);
  // Reads LARGEST.TXT back and writes the same records in other layouts, so the ratios compare
  // equal data.
  writeOtherShapes(folder);
  long long tsv = instructionsOf(
      {program, "-D16E3", "--delimiter=tab", "--value-first", "LARGEST.TSV", "CHART.TXT"}, folder);
  long long utf16 = instructionsOf({program, "-D16E3", "LARGEST16.TXT", "CHART.TXT"}, folder);
  long long columns = instructionsOf(
      {program, "-D16E3", "--delimiter=blank", "--columns=2,1", "LARGEST.COLS", "CHART.TXT"},
      folder);
  auto ratio = [count](long long other) {
    return static_cast<double>(other) / static_cast<double>(count);
  };
  std::printf("  the same as TSV, value first: %.2f M (%.2f x); as UTF-16: %.2f M (%.2f x)\n",
              static_cast<double>(tsv) / 1e6, ratio(tsv), static_cast<double>(utf16) / 1e6,
              ratio(utf16));
  std::printf("  as blank-separated columns, value first: %.2f M (%.2f x)\n",
              static_cast<double>(columns) / 1e6, ratio(columns));
  // The same file as in the columns run above, so the difference between the two lies in the
  // options alone.
  long long valueFirst = instructionsOf(
      {program, "-D16E3", "-U1", "--value-first", "LARGEST.COLS", "CHART.TXT"}, folder);
  std::printf("  VALUE LABEL lines, -U1 --value-first: %.2f M (%.2f x; target: at most 1.1 x)\n",
              static_cast<double>(valueFirst) / 1e6, ratio(valueFirst));
  // No option: the reading is detected on the window's lines.
  long long detected = instructionsOf({program, "-D16E3", "LARGEST.COLS", "CHART.TXT"}, folder);
  std::printf(
      "  VALUE LABEL lines, no options (read value first as detected): %.2f M (%.2f x; target: at"
      " most 1.1 x)\n",
      static_cast<double>(detected) / 1e6, ratio(detected));
  long long units =
      instructionsOf({program, "-D16E3", "--units", "LARGEST.UNITS", "CHART.TXT"}, folder);
  std::printf("  --units, a unit on every value: %.2f M (%.2f x; target: at most 1.15 x)\n",
              static_cast<double>(units) / 1e6, ratio(units));
  long long utf8 = instructionsOf({program, "-D16E3", "-U1", "LARGEST.TXT", "CHART.TXT"}, folder);
  // Compared with the -U1 run just before it, not with the base run, so that the ratio shows only
  // what the two added options cost.
  long long picture = instructionsOf(
      {program, "-D16E3", "-U1", "--compact", "--blocks", "LARGEST.TXT", "CHART.TXT"}, folder);
  std::printf("  read as UTF-8 (-U1): %.2f M; with -U1 --compact --blocks: %.2f M (%.2f x -U1's)\n",
              static_cast<double>(utf8) / 1e6, static_cast<double>(picture) / 1e6,
              static_cast<double>(picture) / static_cast<double>(utf8));
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the program starts.
  std::ofstream(folder + "/JAPANESE.TXT", std::ios::binary) << japaneseUtf8ChartData();
  long long japanese = instructionsOf({program, "-D16E3", "JAPANESE.TXT", "CHART.TXT"}, folder);
  std::printf("  Japanese UTF-8 labels: %.2f M (target: at most 16 M)\n",
              static_cast<double>(japanese) / 1e6);
  std::ofstream(folder + "/SJIS.TXT", std::ios::binary) << japaneseChartData();
  long long shiftJis = instructionsOf({program, "-D16E3", "SJIS.TXT", "CHART.TXT"}, folder);
  std::printf("  half of the labels Japanese, Shift-JIS: %.2f M (%.2f x)\n",
              static_cast<double>(shiftJis) / 1e6, ratio(shiftJis));
  writeHundredRecords(folder);
  long long hundred = instructionsOf({program, "HUNDRED.TXT", "CHART.TXT"}, folder);
  std::printf("  100-record chart: %.1f K\n", static_cast<double>(hundred) / 1e3);
  std::printf(
      "  targets: at most 1.2 x (TSV, columns) and 1.5 x (UTF-16); the picture at most"
      " 1.1 x -U1's\n");
}

// --count and --top over 2,000,000 lines, against the pipelines they stand
// in for, 11 turns; the instructions a record beside the largest chart's.
void printLongDataFigures(const std::string& folder, const std::string& program) {
  std::ofstream(folder + "/PATHS.TXT", std::ios::binary) << webLogPaths();
  std::ofstream(folder + "/RECORDS.TXT", std::ios::binary) << manyRecords();
  // The pipelines need `sh -c` because the launcher starts programs without a shell. Their time
  // covers the whole pipeline, but their peak is that of its largest single process, not the sum.
  const std::vector<Measure> counts = inTurns(
      folder, 11,
      {{"/dev/null", "", {program, "--count", "--top=20", "PATHS.TXT"}},
       {"/dev/null",
        "",
        {"sh", "-c",
         "mawk '{c[$0]++} END{for (k in c) print c[k], k}' PATHS.TXT | sort -rn | head -20"}},
       {"/dev/null", "", {"sh", "-c", "LC_ALL=C sort PATHS.TXT | uniq -c | sort -rn | head -20"}}});
  report("--count --top=20, 2,000,000 request paths", counts[0]);
  report("mawk's count | sort -rn | head -20", counts[1]);
  report("sort | uniq -c | sort -rn | head -20", counts[2]);
  // The program's time is the divisor, so larger is better for it: 400 ms against 100 ms prints
  // 4.00.
  std::printf(
      "  mawk / --count = %.2f (target: at least 2); sort | uniq -c / --count = %.2f"
      " (target: at least 8); peak target below 8 MB\n",
      counts[1].wallMs / counts[0].wallMs, counts[2].wallMs / counts[0].wallMs);
  // The last program of the pipeline gets no file name and charts the 20 lines arriving on its
  // standard input.
  const std::vector<Measure> tops =
      inTurns(folder, 11,
              {{"/dev/null", "", {program, "--top=20", "RECORDS.TXT"}},
               {"/dev/null",
                "",
                {"sh", "-c", "LC_ALL=C sort -t, -k2 -rn RECORDS.TXT | head -20 | " + program}}});
  report("--top=20, 2,000,000 records", tops[0]);
  report("sort -t, -k2 -rn | head -20 | zunta", tops[1]);
  std::printf("  sort | head | zunta / --top = %.2f (target: at least 5); peak target below 8 MB\n",
              tops[1].wallMs / tops[0].wallMs);
  // Relies on the caller having written LARGEST.TXT to the folder, as this function writes only
  // PATHS.TXT and RECORDS.TXT.
  const long long largest = instructionsOf({program, "-D16E3", "LARGEST.TXT", "CHART.TXT"}, folder);
  const long long top = instructionsOf({program, "--top=20", "RECORDS.TXT"}, folder);
  // Both counts are 0 without valgrind, and then no line is printed. The divisors are the record
  // counts of manyRecords and largestChartData.
  if (largest > 0 && top > 0)
    std::printf(
        "  --top=20: %.0f instructions a record; the largest chart %.0f (target: at most"
        " those)\n",
        static_cast<double>(top) / 2e6, static_cast<double>(largest) / 16000.0);
}

void printFigures() {
  std::string folder = (std::filesystem::temp_directory_path() / "zunta-bench").string();
  std::filesystem::create_directories(folder);
  writeLargestChartData(folder);
  writeLongFile(folder);
  const std::string program = ZUNTA_BINARY;

  std::printf(
      "zunta figures (medians, the fastest run and the highest peak; started in turns by\n"
      "a small launcher, no shell between; a peak moves by up to 64 pages, as the kernel\n"
      "counts resident pages in batches)\n");
  // Full paths, for the launcher's use; the commands name the same files relative to the folder.
  const std::string chart = folder + "/CHART.TXT";
  const std::string copy = folder + "/COPY.TXT";
  const std::vector<std::string> largestRun = {program, "-D16E3", "LARGEST.TXT", "CHART.TXT"};
  const std::vector<std::string> catRun = {"cat", "CHART.TXT"};
  // The chart and cat writing the same bytes into a new file, 101 turns.
  const std::vector<Measure> created =
      inTurns(folder, 101, {{"/dev/null", chart, largestRun}, {copy, copy, catRun}});
  // Nothing is removed before these runs, so they overwrite the files left by the 101 turns above
  // and must come after them.
  const std::vector<Measure> replaced =
      inTurns(folder, 31, {{"/dev/null", "", largestRun}, {copy, "", catRun}});
  report("largest chart (16,000 records), new chart file", created[0]);
  report("cat of that chart into a new file", created[1]);
  report("largest chart, replacing the chart file", replaced[0]);
  report("cat of that chart, replacing a file", replaced[1]);
  // Taken from the runs that create their file; printed again after the instruction counts.
  const double ratio = created[0].wallMs / created[1].wallMs;
  std::printf("  chart size %ju bytes; largest chart / cat = %.2f (new file), %.2f (replaced)\n",
              static_cast<std::uintmax_t>(std::filesystem::file_size(chart)), ratio,
              replaced[0].wallMs / replaced[1].wallMs);
  printInstructions(folder);
  std::printf(
      "  beside it: %.2f x cat's wall time, %ld page faults (cat %ld), peak %ld KB (highest"
      " %ld)\n",
      ratio, created[0].faults, created[1].faults, created[0].peakKb, created[0].highestPeakKb);
  std::printf("  targets: at most 9.0 M instructions, 1.5 x cat, 180 page faults, 1800 KB peak\n");
  // The same records read as UTF-8: the values are kept as written.
  const std::vector<Measure> asUtf8 = inTurns(
      folder, 31, {{"/dev/null", chart, {program, "-D16E3", "-U1", "LARGEST.TXT", "CHART.TXT"}}});
  report("largest chart read as UTF-8 (-U1), new chart file", asUtf8[0]);
  std::printf("  as UTF-8 / as Shift-JIS = %.2f, %ld page faults, peak %ld KB\n",
              asUtf8[0].wallMs / created[0].wallMs, asUtf8[0].faults, asUtf8[0].peakKb);

  // The only writer of UTF8.TXT. It also writes SJIS.TXT, which printInstructions leaves unwritten
  // when it returns early.
  writeJapaneseChartData(folder);
  const std::vector<Measure> modes =
      inTurns(folder, 31,
              {{"/dev/null", chart, {program, "-D16E3", "SJIS.TXT", "CHART.TXT"}},
               {"/dev/null", chart, {program, "-D16E3", "UTF8.TXT", "CHART.TXT"}}});
  std::ofstream(folder + "/JAPANESE.TXT", std::ios::binary) << japaneseUtf8ChartData();
  // Within a turn the chart is written before cat reads it, so cat copies the Japanese chart and
  // not one left by an earlier run.
  const std::vector<Measure> japanese =
      inTurns(folder, 31,
              {{"/dev/null", chart, {program, "-D16E3", "JAPANESE.TXT", "CHART.TXT"}},
               {copy, copy, catRun}});
  report("largest chart, Japanese UTF-8 labels", japanese[0]);
  report("cat of that chart into a new file", japanese[1]);
  std::printf("  Japanese labels / cat = %.2f (target: at most 2.0)\n",
              japanese[0].wallMs / japanese[1].wallMs);
  writeHundredRecords(folder);
  // cat writing that chart into a new file: what making a small file
  // takes on this file system, beside a program that does nothing.
  const std::vector<Measure> small =
      inTurns(folder, 101,
              {{"/dev/null", chart, {program, "HUNDRED.TXT", "CHART.TXT"}},
               {"/dev/null", "", {"/bin/true"}},
               {copy, copy, catRun}});
  report("100-record chart, new chart file", small[0]);
  report("/bin/true", small[1]);
  report("cat of that chart into a new file", small[2]);
  std::printf("  100 records / true = %.2f (target: at most 1.2); cat / true = %.2f\n",
              small[0].wallMs / small[1].wallMs, small[2].wallMs / small[1].wallMs);
  // Both runs discard the chart: the first opens /dev/null by name as its chart file, the second
  // inherits it from the launcher as standard output.
  const std::vector<Measure> devices =
      inTurns(folder, 31,
              {{"/dev/null", "", {program, "-D16E3", "LARGEST.TXT", "/dev/null"}},
               {"/dev/null", "", {program, "-D16E3", "LARGEST.TXT"}}});
  report("largest chart into /dev/null as its chart file", devices[0]);
  report("largest chart on standard output (/dev/null)", devices[1]);
  std::printf("  chart file /dev/null / standard output = %.2f (target: at most 1.5)\n",
              devices[0].wallMs / devices[1].wallMs);
  report("largest chart, half Japanese, Shift-JIS CR LF", modes[0]);
  report("the same records in UTF-8 with LF", modes[1]);
  std::printf("  UTF-8 / Shift-JIS = %.2f (target: at most 1.25)\n",
              modes[1].wallMs / modes[0].wallMs);

  report("200 MB data file, data ends after 50 records", median(folder, {program, "LONG.TXT"}));
  report("usage screen (start-up alone)", median(folder, {program, "-H", "X"}));
  // Written only now, as the files are large: the label alone is 104,857,600 bytes.
  writeLargestItems(folder);
  report("a label of 100 MB", median(folder, {program, "LABEL.TXT"}, 5));
  report("a number of 100 MB", median(folder, {program, "NUMBER.TXT"}, 5));
  // The labels add up to 2,100 x 32,000 = 67,200,000 bytes, just over the 67,108,864 of 64 MiB.
  // Fewer or shorter labels would no longer pass the budget.
  report("labels beyond the 64 MiB budget (2,100 of 32,000 bytes)",
         median(folder, {program, "-D3000", "BUDGET.TXT"}, 5));
  std::printf("  targets: long file < 5 ms, < 5 MB;\n");
  std::printf("  largest items: peak within 64 MiB and a few MiB more\n");
  // Must run before the folder is removed, as it still needs LARGEST.TXT from the start of this
  // function.
  printLongDataFigures(folder, program);
  std::printf("\n");
  std::filesystem::remove_all(folder);
}

}  // namespace bench
