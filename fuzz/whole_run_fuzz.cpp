// Whole runs of the program in-process, from a command line and a data file.
// The run works in a private folder of its own, its command lines name only
// files of a fixed set in that folder, and its standard input is empty, so no
// input can reach outside the folder or wait for a key.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_program.h"
#include "in_process_run.h"
#include "text/text_mode.h"

namespace {

const char* const kWords[] = {
    "DATA.TXT",
    "DATA.TXT",
    "DATA.TXT",
    "CHART.TXT",
    "CHART.TXT",
    "MISSING.TXT",
    "SUB/X.TXT",
    "DIR",
    "LINK.TXT",
    "SCRN:",
    "KYBD:",
    "LPT1:",
    "DATA?.TXT",
    "A:DATA.TXT",
    "",
    "-L",
    "-L20",
    "-L90",
    "-l5",
    "-S0",
    "-S1",
    "-G",
    "-Gx",
    "-G#",
    "-P",
    "-P3",
    "-P30",
    "-D",
    "-D5.5",
    "-D16E3",
    "-D-1",
    "-D&HFF",
    "-",
    "--version",
    "60",
    "./DATA.TXT",
    // Picked only from a first byte of 128 on, so that older inputs keep their words.
    "-U1",
    "-U0",
    "-G█",
    "-G東",
    "-Gé",
    "-U1",
    // Picked only from a first byte of 192 on: the long options.
    "--header",
    "--delimiter=tab",
    "--delimiter=;",
    "--delimiter=|",
    "--value-first",
    "--width=120",
    "--width=auto",
    "--width=5",
    "--quiet",
    "--bogus",
    // Picked only from a first byte of 224 on: the data shapes of commands.
    "--delimiter=blank",
    "--columns=2,1",
    "--columns=1,3",
    "--columns=6,3",
    "--columns=1,1",
    "--columns",
    "--width",
    // Picked only from a first byte of 240 on: the picture.
    "--title=Sales",
    "--title=",
    "--title=売上",
    "--title=€",
    "--top=1",
    "--top=3",
    "--top=0",
    "--compact",
    "--blocks",
    "--color",
    "--color=auto",
    // Picked only from a first byte of 248 on: any amount of data.
    "--count",
    "--count",
    "--columns=2",
    "--columns=1",
    "--top=2",
    "-S0",
    // Also from 248 on: values as people write them.
    "--units",
    "--decimal-comma",
    "--units",
    // And Linux text read as it comes.
    "--value-last",
    "--comments",
    "--comments=;",
    "--delimiter==",
    "--header",
    "--columns=name,value",
    "--value-first",
};
constexpr std::size_t kEveryWord = sizeof kWords / sizeof kWords[0];
constexpr std::size_t kPictureWords = kEveryWord - 9 - 7;
constexpr std::size_t kDataWords = kPictureWords - 11;
constexpr std::size_t kLongWords = kDataWords - 7;
constexpr std::size_t kAllWords = kLongWords - 10;
constexpr std::size_t kShiftJisWords = kAllWords - 6;

using zunta::fuzz::Outcome;

// The documented console.
Outcome runOnce(const std::vector<std::string>& arguments) {
  return zunta::fuzz::runOnce(arguments, true);
}

// エラーです！, the head of the error line, in Shift-JIS and in UTF-8.
const std::string kErrorHead = "\x83G\x83\x89\x81[\x82\xC5\x82\xB7\x81I";
const std::string kUtf8ErrorHead = "エラーです！";

void checkNothingAfterTheErrorLine(const std::string& output) {
  // The last head: a label may hold the same bytes.
  std::size_t head = output.rfind(kErrorHead);
  std::size_t utf8Head = output.rfind(kUtf8ErrorHead);
  const bool utf8 = utf8Head != std::string::npos && (head == std::string::npos || utf8Head > head);
  if (utf8) head = utf8Head;
  if (head == std::string::npos) return;
  // The rest of the error line: its two numbers in print zones (a zone may
  // end the line first), then the line end; after it only the report of an
  // error the trap could not take.
  static const std::regex line(
      "( |\r\n)* 0 ( |\r\n)* [0-9]+ \r\n(\r\n[A-Za-z/ -]+ in line No line number in module ZUNTA   "
      " at address "
      "0000:0000\r\n)?");
  static const std::regex utf8Line(
      "( |\n)* 0 ( |\n)* [0-9]+ \n(\n[A-Za-z/ -]+ in line No line number in module ZUNTA   "
      " at address "
      "0000:0000\n)?");
  std::size_t rest = head + (utf8 ? kUtf8ErrorHead.size() : kErrorHead.size());
  if (!std::regex_match(output.begin() + static_cast<std::ptrdiff_t>(rest), output.end(),
                        utf8 ? utf8Line : line)) {
    std::abort();
  }
}

// In a chart file whose lines hold no line ends of their labels, every axis
// and bar line has the axis glyph in the same column: the same byte in the
// Shift-JIS mode, the same display column in UTF-8.
void checkGlyphsLineUp(const std::string& chart, const std::string& data) {
  if (data.find('"') != std::string::npos || chart.empty()) return;
  const bool utf8 = chart[0] == '\n';
  const zunta::TextMode mode = utf8 ? zunta::TextMode::kUtf8 : zunta::TextMode::kShiftJis;
  const std::string end(zunta::lineEndBytes(mode));
  const std::string glyph(zunta::axisGlyph(mode));
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    std::size_t at = chart.find(end, start);
    if (at == std::string::npos) break;
    lines.push_back(chart.substr(start, at - start));
    start = at + end.size();
  }
  if (lines.size() < 6) return;
  const std::string& axis = lines[5];
  // Runs of blanks wrap at 255 columns: a label that wide (its bar line is
  // longer still) puts the glyph elsewhere, even where the axis line is short.
  if (axis.size() < glyph.size() || axis.size() > 250) return;
  for (std::size_t i = 6; i < lines.size(); ++i)
    if (lines[i].size() > 250) return;
  if (!axis.ends_with(glyph)) std::abort();
  const std::size_t column = zunta::textWidth(mode, axis) - 2;
  for (std::size_t i = 6; i < lines.size(); ++i) {
    // The bytes that take the columns before the glyph.
    const std::string& text = lines[i];
    std::size_t pos = 0, width = 0;
    while (pos < text.size() && width < column) {
      std::size_t length = zunta::charLength(mode, text, pos);
      width += static_cast<std::size_t>(
          zunta::charWidth(mode, std::string_view(text).substr(pos, length)));
      pos += length;
    }
    if (width != column || text.compare(pos, glyph.size(), glyph) != 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zunta::fuzz::enterPrivateFolder();
  ::mkdir("DIR", 0755);
  std::ofstream("DATA.TXT") << "";
  if (::symlink("DATA.TXT", "LINK.TXT") != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte counts the words of the command line, the next bytes pick
  // them; the rest is the data file.
  std::size_t words = data[0] % 6;
  if (size < 1 + words) return 0;
  std::vector<std::string> arguments;
  const std::size_t wordCount = data[0] >= 248   ? kEveryWord
                                : data[0] >= 240 ? kPictureWords
                                : data[0] >= 224 ? kDataWords
                                : data[0] >= 192 ? kLongWords
                                : data[0] >= 128 ? kAllWords
                                                 : kShiftJisWords;
  for (std::size_t i = 0; i < words; ++i) arguments.emplace_back(kWords[data[1 + i] % wordCount]);
  std::string bytes(reinterpret_cast<const char*>(data) + 1 + words, size - 1 - words);
  std::ofstream("DATA.TXT", std::ios::binary | std::ios::trunc) << bytes;

  Outcome first = runOnce(arguments);
  Outcome second = runOnce(arguments);
  if (first.output != second.output || first.chart != second.chart || first.status != second.status)
    std::abort();
  if (first.status != 0 && first.status != 1 && first.status != 2) std::abort();
  if (first.error != second.error) std::abort();
  // Standard error: a note and warnings, then one error line for status 1 and 2 only,
  // each line "zunta: ..." with no control byte in it.
  std::size_t lineStart = 0;
  bool errorLine = false;
  while (lineStart < first.error.size()) {
    std::size_t end = first.error.find('\n', lineStart);
    if (end == std::string::npos || errorLine) std::abort();
    std::string_view line = std::string_view(first.error).substr(lineStart, end - lineStart);
    if (!line.starts_with("zunta: ")) std::abort();
    errorLine = !line.starts_with("zunta: warning: ") && !line.starts_with("zunta: note: ");
    for (char c : line)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    lineStart = end + 1;
  }
  if ((first.status != 0) != errorLine) std::abort();
  if (first.status == 1) checkNothingAfterTheErrorLine(first.output);
  if (first.status == 0) checkGlyphsLineUp(first.chart, bytes);
  return 0;
}
