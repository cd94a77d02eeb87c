// Data that almost fits a reading: the shape of a command's output or an
// export, changed at a few places, charted by a whole run in-process with no
// option that says how a line is split. A reading found says so in a note,
// and the note's options given with the same data chart the same bytes; with
// none found, the plain reading stands, as --delimiter=, asks for it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_program.h"
#include "in_process_run.h"

namespace {

// The shapes, with LF line ends.
const char* const kShapes[] = {
    "apple,30\nbanana,12.5\ncherry,7\n",
    "      5 apple\n      2 banana pie\n      1 \n",
    "4\t./docs\n120\t./src, old\n",
    "COMMAND           RSS\nsystemd         12345\nWeb Content     88120\n",
    "apple 30\nbanana 12\n200 847\n",
    "NAME    CPU(cores)   MEMORY(bytes)\nweb-1   3m           12Mi\ndb-2    250m         1024Mi\n",
    "MemTotal:       16318412 kB\nMemFree:         1234567 kB\nHugePages_Total:       0\n",
    "city,population\nTokyo,37400068\nDelhi,28514000\n",
    "city,region,sales\nTokyo,Kanto,30\nOsaka,\"Kansai, west\",12\n",
    ",city,sales\n0,Tokyo,30\n1,Osaka,12\n",
    "name\tvalue\napple\t30\nbanana\t12.5\n",
    "Stadt;Umsatz\nBerlin;1.234,5\nHamburg;987,25\n",
    "alpha=3\nbeta=5\n",
    "# fruit\napple,30\n\nbanana,12\n",
    "a|1\nb|2\n",
    "151M\t./a\n1,2G\t./b\n",
};
constexpr std::size_t kShapeCount = sizeof kShapes / sizeof kShapes[0];

using zunta::fuzz::Outcome;

// An English user's run, so that CR LF text is UTF-8 too.
Outcome runOnce(const std::vector<std::string>& arguments) {
  return zunta::fuzz::runOnce(arguments, false);
}

// The words of a note's options, as a shell hands them on.
std::vector<std::string> wordsOf(std::string_view options) {
  std::vector<std::string> words(1);
  for (char c : options) {
    if (c == ' ') {
      words.emplace_back();
    } else if (c != '\'') {
      words.back() += c;
    }
  }
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zunta::fuzz::enterPrivateFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte picks the shape, the second its line ends and the
  // options given with it; then pairs of bytes each change one byte of the
  // shape (a place, then its byte: 0 takes the byte out, 1 puts a line end
  // in), and what is left is appended.
  std::string bytes = kShapes[data[0] % kShapeCount];
  const unsigned flags = data[1];
  std::size_t at = 2;
  for (; at + 1 < size && data[at] != 0xFF; at += 2) {
    const std::size_t place = data[at] % (bytes.size() + 1);
    if (data[at + 1] == 0) {
      if (place < bytes.size()) bytes.erase(place, 1);
    } else {
      bytes.insert(place, 1, data[at + 1] == 1 ? '\n' : static_cast<char>(data[at + 1]));
    }
  }
  if (at < size) bytes.append(reinterpret_cast<const char*>(data) + at + 1, size - at - 1);
  if ((flags & 1) != 0) {
    std::string crlf;
    for (char c : bytes) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    bytes = crlf;
  }
  std::vector<std::string> given;
  if ((flags & 2) != 0) given.emplace_back("--header");
  if ((flags & 4) != 0) given.emplace_back("--units");
  if ((flags & 8) != 0) given.emplace_back("--decimal-comma");
  if ((flags & 16) != 0) given.emplace_back("-S0");
  std::ofstream("DATA.TXT", std::ios::binary | std::ios::trunc) << bytes;

  std::vector<std::string> words = given;
  words.insert(words.end(), {"DATA.TXT", "CHART.TXT"});
  const Outcome detected = runOnce(words);
  const std::string head = "zunta: note: DATA.TXT: read as if given ";
  std::vector<std::string> pinned = given;
  std::string rest = detected.error;
  const bool found = detected.error.starts_with(head);
  if (found) {
    const std::size_t end = detected.error.find('\n');
    if (end == std::string::npos) std::abort();
    const std::vector<std::string> options =
        wordsOf(std::string_view(detected.error).substr(head.size(), end - head.size()));
    pinned.insert(pinned.end(), options.begin(), options.end());
    rest = detected.error.substr(end + 1);
  } else if ((flags & 8) == 0) {
    pinned.emplace_back("--delimiter=,");
  } else {
    return 0;  // the comma cannot be the decimal point as well
  }
  // One note at most, and only first.
  if (rest.find("zunta: note:") != std::string::npos) std::abort();
  pinned.insert(pinned.end(), {"DATA.TXT", "CHART.TXT"});
  const Outcome explicitly = runOnce(pinned);
  // The warnings' hints name the delimiter given, so only a note's options
  // give standard error's lines too.
  if (explicitly.output != detected.output || explicitly.chart != detected.chart ||
      explicitly.status != detected.status || (found && explicitly.error != rest))
    std::abort();
  return 0;
}
