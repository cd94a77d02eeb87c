// make bench: the speed and memory figures of whole runs of the built
// program, then micro-benchmarks of the number core.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_renderer.h"
#include "data/chart_metrics.h"
#include "data/data_table.h"
#include "data/item_reader.h"
#include "data/record_reader.h"
#include "errors/run_error.h"
#include "number/number_from_text.h"
#include "number/number_text.h"

namespace {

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
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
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
  std::vector<std::string> argv = {ZUNTA_TURNS, folder, std::to_string(runs)};
  for (const Command& c : commands) {
    if (&c != &commands.front()) argv.push_back("--");
    argv.push_back(c.out);
    argv.push_back(c.fresh.empty() ? "-" : c.fresh);
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
  }
  std::istringstream lines(outputOf(argv));
  std::vector<Measure> figures;
  for (Measure m; lines >> m.wallMs >> m.fastestMs >> m.peakKb >> m.highestPeakKb >> m.faults;)
    figures.push_back(m);
  if (figures.size() != commands.size()) std::abort();
  return figures;
}

Measure median(const std::string& folder, const std::vector<std::string>& argv, int runs = 31) {
  return inTurns(folder, runs, {{"/dev/null", "", argv}}).front();
}

void report(const char* name, const Measure& m) {
  // User and system times are counted in scheduler ticks, too coarse here.
  std::printf("  %-48s %7.2f ms wall (fastest %6.2f) %6ld KB peak (highest %6ld) %5ld faults\n",
              name, m.wallMs, m.fastestMs, m.peakKb, m.highestPeakKb, m.faults);
}

// A value with one decimal from 0.1 to 9999.9, as most data writes it.
std::string oneDecimal(std::mt19937& random) {
  std::uniform_int_distribution<int> tenths(1, 99999);
  const int n = tenths(random);
  std::string text = std::to_string(n / 10);
  text += '.';
  text += static_cast<char>('0' + n % 10);
  return text;
}

// The largest chart's data: 16,000 records, labels of 7 to 40 ASCII letters
// and digits, CR LF.
std::string largestChartData(unsigned seed = 16000) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> length(7, 40);
  constexpr std::string_view kChars =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
  std::string bytes;
  for (int i = 0; i < 16000; ++i) {
    for (int n = length(random); n > 0; --n) bytes += kChars[pick(random)];
    bytes += ',';
    bytes += oneDecimal(random);
    bytes += "\r\n";
  }
  return bytes;
}

// The same size of chart with Japanese labels only, as a Linux program
// writes them: 2 to 12 kanji and kana followed by digits, UTF-8, LF.
std::string japaneseUtf8ChartData(unsigned seed = 16001) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> length(2, 12), digits(1, 4), digit('0', '9');
  std::uniform_int_distribution<int> kana(0x3041, 0x3093), kanji(0x4E00, 0x9FA0);
  auto utf8 = [](int code) {
    std::string c;
    c += static_cast<char>(0xE0 | (code >> 12));
    c += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    c += static_cast<char>(0x80 | (code & 0x3F));
    return c;
  };
  std::string bytes;
  for (int i = 0; i < 16000; ++i) {
    for (int n = length(random); n > 0; --n)
      bytes += utf8(random() % 2 ? kana(random) : kanji(random));
    for (int n = digits(random); n > 0; --n) bytes += static_cast<char>(digit(random));
    bytes += ',';
    bytes += oneDecimal(random);
    bytes += '\n';
  }
  return bytes;
}

// The same size of chart with half of its labels Japanese (hiragana and
// kanji of 1 to 20 characters): Shift-JIS with CR LF line ends.
std::string japaneseChartData() {
  std::mt19937 random(8000);
  std::uniform_int_distribution<int> ascii(1, 40), japanese(1, 20);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::uniform_int_distribution<int> hiragana(0x9F, 0xF1);  // after the lead byte 0x82
  std::uniform_int_distribution<int> kanjiLead(0x89, 0x97), kanjiTrail(0x40, 0x7E);
  std::uniform_real_distribution<double> value(0, 100000);
  std::string bytes;
  for (int i = 0; i < 16000; ++i) {
    if (i % 2 == 0) {
      for (int n = ascii(random); n > 0; --n) bytes += static_cast<char>(letter(random));
    } else {
      for (int n = japanese(random); n > 0; --n) {
        if (random() % 2) {
          bytes += '\x82';
          bytes += static_cast<char>(hiragana(random));
        } else {
          bytes += static_cast<char>(kanjiLead(random));
          bytes += static_cast<char>(kanjiTrail(random));
        }
      }
    }
    char number[32];
    std::snprintf(number, sizeof number, ",%.2f\r\n", value(random));
    bytes += number;
  }
  return bytes;
}

// The same records as a Linux program writes them: UTF-8, LF line ends.
std::string asUtf8WithLf(const std::string& shiftJis) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
  std::string out(shiftJis.size() * 2, '\0');
  char* in = const_cast<char*>(shiftJis.data());
  char* to = out.data();
  std::size_t inLeft = shiftJis.size(), outLeft = out.size();
  if (iconv(cd, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)) std::abort();
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  std::string lf;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (!(out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n')) lf += out[i];
  return lf;
}

// Made in a child process: a forked run starts with the bench's own pages,
// which would count in its peak.
void writeJapaneseChartData(const std::string& folder) {
  pid_t child = ::fork();
  if (child == 0) {
    const std::string japanese = japaneseChartData();
    std::ofstream(folder + "/SJIS.TXT", std::ios::binary) << japanese;
    std::ofstream(folder + "/UTF8.TXT", std::ios::binary) << asUtf8WithLf(japanese);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

std::string writeLargestChartData(const std::string& folder) {
  std::string path = folder + "/LARGEST.TXT";
  std::ofstream(path, std::ios::binary) << largestChartData();
  return path;
}

std::string writeLongFile(const std::string& folder) {
  std::string path = folder + "/LONG.TXT";
  std::ofstream out(path, std::ios::binary);
  for (int i = 1; i <= 50; ++i) out << "record " << i << "," << i * 3 << "\r\n";
  out << "\r\n";
  std::string block;
  for (int i = 0; i < 10000; ++i) block += "unread record," + std::to_string(i) + "\r\n";
  for (std::size_t written = 0; written < 200u * 1000 * 1000; written += block.size()) out << block;
  return path;
}

// The largest items: one label or one number of 100 MB, and labels that
// fill the tables' budget of 64 MiB.
void writeLargestItems(const std::string& folder) {
  const std::string hundredMegabytes(100u << 20, 'x');
  std::ofstream(folder + "/LABEL.TXT", std::ios::binary) << hundredMegabytes << ",5\r\n";
  std::ofstream(folder + "/NUMBER.TXT", std::ios::binary)
      << "a,1" << std::string(100u << 20, '0') << "\r\n";
  std::ofstream budget(folder + "/BUDGET.TXT", std::ios::binary);
  const std::string label(32000, 'l');
  for (int i = 0; i < 2100; ++i) budget << label << "," << i << "\r\n";
}

// The user-space instructions of one run under callgrind, which counts the
// same on a busy machine as on an idle one; 0 when valgrind is missing.
long long instructionsOf(const std::vector<std::string>& argv, const std::string& folder) {
  const std::string log = folder + "/callgrind.log";
  std::vector<std::string> counted = {"valgrind", "--tool=callgrind",
                                      "--callgrind-out-file=/dev/null", "--log-file=" + log};
  counted.insert(counted.end(), argv.begin(), argv.end());
  outputOf(counted, folder);
  std::ifstream in(log);
  std::string line;
  long long count = 0;
  while (std::getline(in, line)) {
    std::size_t at = line.find("Collected : ");
    if (at != std::string::npos) count = std::atoll(line.c_str() + at + 12);
  }
  ::unlink(log.c_str());
  return count;
}

// The largest chart's records as other tools write them: value first and
// TAB-separated, as `VALUE LABEL` columns with LF line ends, and the same as
// a UTF-16 "Unicode text" file.
void writeOtherShapes(const std::string& folder) {
  std::ifstream in(folder + "/LARGEST.TXT", std::ios::binary);
  std::string line, tsv, columns;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t comma = line.find(',');
    tsv += line.substr(comma + 1) + "\t" + line.substr(0, comma) + "\r\n";
    columns += line.substr(comma + 1) + " " + line.substr(0, comma) + "\n";
  }
  std::ofstream(folder + "/LARGEST.TSV", std::ios::binary) << tsv;
  std::ofstream(folder + "/LARGEST.COLS", std::ios::binary) << columns;
  std::ifstream csv(folder + "/LARGEST.TXT", std::ios::binary);
  std::string utf16 = "\xFF\xFE";
  for (char c; csv.get(c);) utf16 += std::string{c, '\0'};
  std::ofstream(folder + "/LARGEST16.TXT", std::ios::binary) << utf16;
}

void printInstructions(const std::string& folder, const std::string& program = ZUNTA_BINARY) {
  const std::vector<std::string> largestRun = {program, "-D16E3", "LARGEST.TXT", "CHART.TXT"};
  long long count = instructionsOf(largestRun, folder);
  if (count == 0) {
    std::printf("  instructions: valgrind is missing (apt-get install valgrind)\n");
    return;
  }
  std::printf("  largest chart: %.2f M user-space instructions (callgrind), %.0f a record\n",
              static_cast<double>(count) / 1e6, static_cast<double>(count) / 16000.0);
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
  long long utf8 = instructionsOf({program, "-D16E3", "-U1", "LARGEST.TXT", "CHART.TXT"}, folder);
  long long picture = instructionsOf(
      {program, "-D16E3", "-U1", "--compact", "--blocks", "LARGEST.TXT", "CHART.TXT"}, folder);
  std::printf("  with -U1: %.2f M; with -U1 --compact --blocks: %.2f M (%.2f x -U1's)\n",
              static_cast<double>(utf8) / 1e6, static_cast<double>(picture) / 1e6,
              static_cast<double>(picture) / static_cast<double>(utf8));
  std::ofstream(folder + "/JAPANESE.TXT", std::ios::binary) << japaneseUtf8ChartData();
  long long japanese = instructionsOf({program, "-D16E3", "JAPANESE.TXT", "CHART.TXT"}, folder);
  std::printf("  Japanese UTF-8 labels: %.2f M (target: at most 16 M)\n",
              static_cast<double>(japanese) / 1e6);
  std::ofstream(folder + "/SJIS.TXT", std::ios::binary) << japaneseChartData();
  long long shiftJis = instructionsOf({program, "-D16E3", "SJIS.TXT", "CHART.TXT"}, folder);
  std::printf("  half of the labels Japanese, Shift-JIS: %.2f M (%.2f x)\n",
              static_cast<double>(shiftJis) / 1e6, ratio(shiftJis));
  std::printf(
      "  targets: at most 1.2 x (TSV, columns) and 1.5 x (UTF-16); the picture at most"
      " 1.1 x -U1's\n");
}

// 2,000,000 request paths of a web log: 5,000 distinct, heavy-tailed (the
// k-th most frequent about 1/k as often as the first), LF line ends.
std::string webLogPaths() {
  const char* const kinds[] = {"/static/css/site%d.css", "/static/js/app.%d.js",
                               "/img/photo%d.jpg",       "/api/v1/items/%d",
                               "/blog/post-%d.html",     "/search?q=term%d"};
  std::mt19937 random(2000000);
  std::vector<std::string> paths;
  std::vector<double> weights;
  for (int i = 0; i < 5000; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, kinds[random() % 6], i);
    paths.emplace_back(path);
    weights.push_back(1.0 / (i + 1));
  }
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  std::string log;
  for (int line = 0; line < 2000000; ++line) log += paths[pick(random)] + "\n";
  return log;
}

// 2,000,000 records "itemN,V", V a whole number below 100,000, LF line ends.
std::string manyRecords() {
  std::mt19937 random(2000001);
  std::string data;
  for (int i = 1; i <= 2000000; ++i)
    data += "item" + std::to_string(i) + "," + std::to_string(random() % 100000) + "\n";
  return data;
}

// --count and --top over 2,000,000 lines, against the pipelines they stand
// in for, 11 turns; the instructions a record beside the largest chart's.
void printLongDataFigures(const std::string& folder, const std::string& program) {
  std::ofstream(folder + "/PATHS.TXT", std::ios::binary) << webLogPaths();
  std::ofstream(folder + "/RECORDS.TXT", std::ios::binary) << manyRecords();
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
  std::printf(
      "  mawk / --count = %.2f (target: at least 2); sort | uniq -c / --count = %.2f"
      " (target: at least 8); peak target below 8 MB\n",
      counts[1].wallMs / counts[0].wallMs, counts[2].wallMs / counts[0].wallMs);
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
  const long long largest = instructionsOf({program, "-D16E3", "LARGEST.TXT", "CHART.TXT"}, folder);
  const long long top = instructionsOf({program, "--top=20", "RECORDS.TXT"}, folder);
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
  const std::string chart = folder + "/CHART.TXT";
  const std::string copy = folder + "/COPY.TXT";
  const std::vector<std::string> largestRun = {program, "-D16E3", "LARGEST.TXT", "CHART.TXT"};
  const std::vector<std::string> catRun = {"cat", "CHART.TXT"};
  // The chart and cat writing the same bytes into a new file, 101 turns.
  const std::vector<Measure> created =
      inTurns(folder, 101, {{"/dev/null", chart, largestRun}, {copy, copy, catRun}});
  const std::vector<Measure> replaced =
      inTurns(folder, 31, {{"/dev/null", "", largestRun}, {copy, "", catRun}});
  report("largest chart (16,000 records), new chart file", created[0]);
  report("cat of that chart into a new file", created[1]);
  report("largest chart, replacing the chart file", replaced[0]);
  report("cat of that chart, replacing a file", replaced[1]);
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

  writeJapaneseChartData(folder);
  const std::vector<Measure> modes =
      inTurns(folder, 31,
              {{"/dev/null", chart, {program, "-D16E3", "SJIS.TXT", "CHART.TXT"}},
               {"/dev/null", chart, {program, "-D16E3", "UTF8.TXT", "CHART.TXT"}}});
  std::ofstream(folder + "/JAPANESE.TXT", std::ios::binary) << japaneseUtf8ChartData();
  const std::vector<Measure> japanese =
      inTurns(folder, 31,
              {{"/dev/null", chart, {program, "-D16E3", "JAPANESE.TXT", "CHART.TXT"}},
               {copy, copy, catRun}});
  report("largest chart, Japanese UTF-8 labels", japanese[0]);
  report("cat of that chart into a new file", japanese[1]);
  std::printf("  Japanese labels / cat = %.2f (target: at most 2.0)\n",
              japanese[0].wallMs / japanese[1].wallMs);
  {
    std::string hundred;
    std::mt19937 random(100);
    for (int i = 1; i <= 100; ++i)
      hundred += "record " + std::to_string(i) + "," + oneDecimal(random) + "\r\n";
    std::ofstream(folder + "/HUNDRED.TXT", std::ios::binary) << hundred;
  }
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
  writeLargestItems(folder);
  report("a label of 100 MB", median(folder, {program, "LABEL.TXT"}, 5));
  report("a number of 100 MB", median(folder, {program, "NUMBER.TXT"}, 5));
  report("labels beyond the 64 MiB budget (2,100 of 32,000 bytes)",
         median(folder, {program, "-D3000", "BUDGET.TXT"}, 5));
  std::printf("  targets: long file < 5 ms, < 5 MB;\n");
  std::printf("  largest items: peak within 64 MiB and a few MiB more\n");
  printLongDataFigures(folder, program);
  std::printf("\n");
  std::filesystem::remove_all(folder);
}

void BM_NumberText(benchmark::State& state) {
  std::mt19937 random(1);
  std::uniform_real_distribution<float> value(-100000, 100000);
  std::vector<zunta::Single> values;
  for (int i = 0; i < 1024; ++i) values.push_back(zunta::toSingle(value(random)));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(zunta::numberText(values[i++ & 1023]));
}
BENCHMARK(BM_NumberText);

void BM_NumberFromText(benchmark::State& state) {
  const char* texts[] = {"12.5", "-3", "98765.43", "1E3", "&H1F", "  42"};
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(zunta::numberFromText(texts[i++ % 6], zunta::TextMode::kShiftJis));
}
BENCHMARK(BM_NumberFromText);

void BM_ReadItems(benchmark::State& state) {
  std::string data;
  for (int i = 0; i < 1000; ++i)
    data += "label number " + std::to_string(i) + "," + std::to_string(i * 7) + ".25\r\n";
  for (auto _ : state) {
    zunta::BufferedReader source(data);
    zunta::ItemReader reader(source, zunta::TextMode::kShiftJis);
    for (int i = 0; i < 1000; ++i) {
      benchmark::DoNotOptimize(reader.readLabelItem());
      benchmark::DoNotOptimize(reader.readValueItem());
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_ReadItems);

// The phases of the largest chart in memory, without the kernel's part.
zunta::DataTable loadedTable(const std::string& data) {
  zunta::DataTable table = zunta::createDataTable(zunta::Single(16001));
  zunta::BufferedReader source(data);
  zunta::RecordReader reader(source, zunta::TextMode::kShiftJis, zunta::RecordForm{});
  (void)zunta::loadRecords(reader, table);  // to the end of the data
  zunta::countRecords(table);
  return table;
}

void BM_LoadLargestChart(benchmark::State& state) {
  const std::string data = largestChartData();
  for (auto _ : state) benchmark::DoNotOptimize(loadedTable(data).recordCount);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_LoadLargestChart)->Unit(benchmark::kMicrosecond);

void BM_MeasureAndSortLargestChart(benchmark::State& state) {
  const zunta::DataTable table = loadedTable(largestChartData());
  for (auto _ : state) {
    benchmark::DoNotOptimize(zunta::measureChart(table, zunta::Single(79)));
    zunta::ValueOrdering ordering(table);
    benchmark::DoNotOptimize(ordering.sortedSlot(1));
  }
}
BENCHMARK(BM_MeasureAndSortLargestChart)->Unit(benchmark::kMicrosecond);

class DiscardingSink final : public zunta::ByteSink {
 public:
  void put(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
};

void BM_RenderLargestChart(benchmark::State& state) {
  const zunta::DataTable table = loadedTable(largestChartData());
  const zunta::ChartMetrics metrics = zunta::measureChart(table, zunta::Single(79));
  const zunta::ValueOrdering ordering(table);
  DiscardingSink sink;
  for (auto _ : state) {
    zunta::ChartFileChannel channel(sink, zunta::TextMode::kShiftJis);
    zunta::renderChart(static_cast<zunta::ChartOrder>(state.range(0)), channel,
                       {table, ordering, metrics, "*"}, [](int) { return true; });
    channel.flush();
  }
}
BENCHMARK(BM_RenderLargestChart)
    ->Arg(static_cast<int>(zunta::ChartOrder::kValueOrder))
    ->Arg(static_cast<int>(zunta::ChartOrder::kFileOrder))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The runs measured are a Japanese user's, whose CR LF data is charted in
  // the old bytes, wherever the bench runs.
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("ZUNTA_OPTIONS");
  ::setenv("LANG", "ja_JP.UTF-8", 1);
  if (argc > 2 && std::string(argv[1]) == "--largest-data") {
    // The largest chart's data for a profiler: zunta -D16E3 FILE CHART.
    std::ofstream(argv[2], std::ios::binary) << largestChartData();
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "--instructions") {
    // The one figure that does not move with the machine's load; another
    // build of the program may be named to compare with.
    std::string folder = (std::filesystem::temp_directory_path() / "zunta-instructions").string();
    std::filesystem::create_directories(folder);
    writeLargestChartData(folder);
    printInstructions(folder,
                      argc > 2 ? std::filesystem::absolute(argv[2]).string() : ZUNTA_BINARY);
    std::filesystem::remove_all(folder);
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "--long-data") {
    // --count and --top over 2,000,000 lines alone.
    std::string folder = (std::filesystem::temp_directory_path() / "zunta-long-data").string();
    std::filesystem::create_directories(folder);
    writeLargestChartData(folder);
    printLongDataFigures(folder, ZUNTA_BINARY);
    std::filesystem::remove_all(folder);
    return 0;
  }
  printFigures();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
