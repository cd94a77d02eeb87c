#include "data/layout_sample.h"

#include <algorithm>

#include "data/byte_scan.h"
#include "text/sjis_text.h"

namespace zunta {

namespace {

bool isBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

bool isSkippable(std::string_view text, char comment) {
  std::size_t first = 0;
  while (first < text.size() && (isBlankOrTab(text[first]) || text[first] == '\0')) ++first;
  return first == text.size() || text[first] == comment;
}

// Where the line from `start` ends (its line end's first byte) outside
// quoted items; npos when no line end does.
std::size_t lineEndFrom(std::string_view window, std::size_t start, char delimiter) {
  const std::string_view rest = window.substr(start);
  const std::size_t lf = std::min(rest.find('\n'), rest.size());
  const std::size_t end = std::min(rest.substr(0, lf).find('\r'), lf);
  // No quote before it, the common line: it ends there.
  if (delimiter == 0 || rest.substr(0, end).find('"') == std::string_view::npos)
    return end == rest.size() ? std::string_view::npos : start + end;
  bool itemStart = true;  // an item may begin here, blanks before it skipped
  bool quoted = false;
  for (std::size_t at = 0; at < rest.size(); ++at) {
    const char c = rest[at];
    if (quoted) {
      quoted = c != '"';
    } else if (c == '\r' || c == '\n') {
      return start + at;
    } else if (itemStart && c == '"') {
      quoted = true;
      itemStart = false;
    } else if (delimiter == kBlankRuns) {
      itemStart = isBlankOrTab(c);
    } else if (c == delimiter) {
      itemStart = true;
    } else if (c != ' ') {
      itemStart = false;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<SampleLine> sampleLines(std::string_view window, bool endsData, char delimiter,
                                    char comment) {
  if (const std::size_t end = window.find('\x1A'); end != std::string_view::npos) {
    window = window.substr(0, end);
    endsData = true;
  }
  std::vector<SampleLine> lines;
  auto add = [&](std::size_t start, std::size_t end) {
    const std::string_view text = window.substr(start, end - start);
    lines.push_back(
        {text, static_cast<std::uint32_t>(lines.size() + 1), isSkippable(text, comment)});
  };
  std::size_t start = 0;
  while (start < window.size() && lines.size() < kMostSampleLines) {
    const std::size_t end = lineEndFrom(window, start, delimiter);
    if (end == std::string_view::npos) break;
    add(start, end);
    start = end + (window.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  // The data's end ends its last line; the empty rest after a line end is no line.
  if (endsData && start < window.size() && lines.size() < kMostSampleLines)
    add(start, window.size());
  return lines;
}

namespace {

// The items that runs of blanks and TABs separate.
std::vector<std::string_view> blankSeparatedItems(std::string_view line) {
  std::vector<std::string_view> items;
  for (std::size_t at = 0;;) {
    while (at < line.size() && isBlankOrTab(line[at])) ++at;
    if (at == line.size()) return items;
    const std::size_t start = at;
    if (line[at] == '"') at = std::min(line.find('"', at + 1), line.size() - 1) + 1;
    while (at < line.size() && !isBlankOrTab(line[at])) ++at;
    items.push_back(line.substr(start, at - start));
  }
}

}  // namespace

std::vector<std::string_view> sampleItems(std::string_view line, char delimiter, TextMode mode) {
  if (delimiter == kBlankRuns) return blankSeparatedItems(line);
  std::vector<std::string_view> items;
  // In the Shift-JIS mode a delimiter from 0x40 on may be a second byte.
  const bool secondBytes =
      mode == TextMode::kShiftJis && static_cast<unsigned char>(delimiter) >= 0x40;
  std::size_t start = 0;
  bool itemStart = true;
  bool quoted = false;
  for (std::size_t at = 0; at < line.size();) {
    const char c = line[at++];
    if (quoted) {
      quoted = c != '"';
    } else if (itemStart && c == '"') {
      quoted = true;
      itemStart = false;
    } else if (c == delimiter) {
      items.push_back(line.substr(start, at - 1 - start));
      start = at;
      itemStart = true;
    } else if (c != ' ') {
      itemStart = false;
      if (secondBytes && isLeadByte(static_cast<unsigned char>(c)) && at < line.size()) ++at;
    }
  }
  items.push_back(line.substr(start));
  return items;
}

std::string delimiterName(char delimiter) {
  switch (delimiter) {
    case '\t':
      return "tab";
    case kBlankRuns:
      return "blank";
    default:
      return std::string(1, delimiter);
  }
}

std::string delimiterWord(char delimiter) {
  if (delimiter == ';' || delimiter == '|') return std::string("'") + delimiter + "'";
  return delimiterName(delimiter);
}

}  // namespace zunta
