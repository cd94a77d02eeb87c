#include "driver/command_line.h"

#include <cstdint>

#include "textio/number_from_text.h"
#include "textio/sjis_text.h"

namespace zunta {

namespace {

struct Word {
  std::size_t start;
  std::size_t length;
};

std::vector<Word> cutWords(const std::string& tail) {
  std::vector<Word> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= tail.size(); ++i) {
    if (i == tail.size() || tail[i] == ' ') {
      words.push_back({start, i - start});
      start = i + 1;
    }
  }
  return words;
}

// Bytes `from` (1-based) up to `count` bytes of a word, fewer when it is shorter.
std::string_view wordBytes(std::string_view word, std::size_t from, std::size_t count) {
  if (word.size() < from) return {};
  return word.substr(from - 1, count);
}

Single optionNumber(std::string_view word, std::size_t count) {
  return toSingle(numberFromText(wordBytes(word, 3, count)));
}

}  // namespace

CommandTail readCommandTail(const std::vector<std::string>& arguments) {
  std::string joined;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += arguments[i];
  }
  std::size_t stop = joined.find('\r');
  if (stop != std::string::npos) joined.resize(stop);
  std::size_t first = joined.find_first_not_of(' ');
  joined.erase(0, first == std::string::npos ? joined.size() : first);

  CommandTail tail{joined, joined};
  for (std::size_t i = 0; i < tail.upper.size(); ++i) {
    auto b = static_cast<std::uint8_t>(tail.upper[i]);
    if (isLeadByte(b)) {
      ++i;  // the second byte stays as it is
    } else if (b >= 'a' && b <= 'z') {
      tail.upper[i] = static_cast<char>(b - 'a' + 'A');
    }
  }
  return tail;
}

TailOutcome interpretCommandTail(const CommandTail& tail, ChartOptions& options) {
  const std::string& upper = tail.upper;
  std::vector<Word> words = cutWords(upper);
  auto wordAt = [&](std::size_t k) {  // 1-based
    return std::string_view(upper).substr(words[k - 1].start, words[k - 1].length);
  };
  const std::size_t n = words.size();
  std::size_t fileNames = 2;
  if (n == 1 || wordAt(n - 1).find_first_of("/-") != std::string_view::npos) fileNames = 1;

  bool columnLimitGiven = false;
  bool graphCharGiven = false;
  for (std::size_t k = 1; k + fileNames <= n; ++k) {
    std::string_view word = wordAt(k);
    char letter = word.size() >= 2 ? word[1] : '\0';
    char third = word.size() >= 3 ? word[2] : '\0';
    if (letter == 'L') {
      options.columnLimit = optionNumber(word, 2);
      columnLimitGiven = true;
    }
    if (letter == 'S' && word.size() >= 3 && third == '1') options.sortByValue = true;
    if (letter == 'S' && word.size() >= 3 && third == '0') options.sortByValue = false;
    if (letter == 'G') {
      options.graphChar = std::string(wordBytes(word, 3, 1));
      graphCharGiven = true;
    }
    if (letter == 'P') {
      options.pausing = true;
      options.pageLines = optionNumber(word, 2);
      if (options.pageLines.isZero()) options.pageLines = Single(24);
    }
    if (letter == 'D') options.recordLimit = optionNumber(word, 4);
    if (letter == 'H' || letter == '?') return TailOutcome::kUsageAsked;
  }

  if (!columnLimitGiven || options.columnLimit.isZero()) options.columnLimit = Single(78);
  if (!graphCharGiven || options.graphChar.empty()) options.graphChar.assign(1, '*');
  if (options.recordLimit.isZero()) options.recordLimit = Single(100);

  auto nameAt = [&](std::size_t k) {
    return tail.asGiven.substr(words[k - 1].start, words[k - 1].length);
  };
  if (fileNames == 1) {
    options.dataFileName = nameAt(n);
    options.chartFileName.clear();
  } else {
    options.dataFileName = nameAt(n - 1);
    options.chartFileName = nameAt(n);
  }

  if (options.dataFileName.empty() || upper.empty()) return TailOutcome::kNoDataFileName;
  if (options.pausing && !options.chartFileName.empty()) return TailOutcome::kPagingRefused;
  return TailOutcome::kOptions;
}

}  // namespace zunta
