// The data the figures chart, made by the same seeds every time.
#include "bench_data.h"

#include <iconv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace bench {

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
std::string largestChartData(unsigned seed) {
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
std::string japaneseUtf8ChartData(unsigned seed) {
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

// A small chart's data: 100 records "record N,V", CR LF.
void writeHundredRecords(const std::string& folder) {
  std::string hundred;
  std::mt19937 random(100);
  for (int i = 1; i <= 100; ++i)
    hundred += "record " + std::to_string(i) + "," + oneDecimal(random) + "\r\n";
  std::ofstream(folder + "/HUNDRED.TXT", std::ios::binary) << hundred;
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

}  // namespace bench
