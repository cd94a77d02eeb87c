#include "files/chart_guard.h"

#include <algorithm>
#include <optional>
#include <string>

#include "text/text_mode.h"

namespace zunta {

namespace {

// A chart's line ends: CR LF in the Shift-JIS mode, LF in UTF-8.
constexpr std::string_view kLineEnds[] = {"\r\n", "\n"};

bool beginsAs(std::string_view bytes, TextMode mode, const ChartLook& look) {
  std::string start(lineEndBytes(mode));
  start += look.title.in(mode);
  // A file shorter than the start must be a beginning of it.
  if (bytes.size() < start.size()) return std::string_view(start).starts_with(bytes);
  return bytes.starts_with(start);
}

// Where the title line of a chart whose lines end in `end` ends: after the
// first line end, the first CR or LF; npos for none (or no such start).
std::size_t titleLineEnd(std::string_view bytes, std::string_view end) {
  if (!bytes.starts_with(end)) return std::string_view::npos;
  return bytes.find_first_of("\r\n", end.size());
}

// What follows the title line of a chart whose lines end in `end`: the
// bytes after its two line ends; nullopt when no such lines begin it.
std::optional<std::string_view> afterTitleLines(std::string_view bytes, std::string_view end) {
  const std::size_t titleEnd = titleLineEnd(bytes, end);
  if (titleEnd == std::string_view::npos) return std::nullopt;
  std::string_view rest = bytes.substr(titleEnd);
  for (int i = 0; i < 2; ++i) {
    if (!rest.starts_with(end)) return std::nullopt;
    rest.remove_prefix(end.size());
  }
  return rest;
}

// The first lines of a chart with a title of its own.
bool beginsAsTitledChart(std::string_view bytes, std::string_view end, const ChartLook& look) {
  std::optional<std::string_view> rest = afterTitleLines(bytes, end);
  return rest && rest->starts_with(look.scalePrefix);
}

// All that a run left that ended before its scale line (no room for bars,
// a write cut short): the three lines, then nothing or the scale line's
// first blanks. Bytes that fill what the guard reads may go on past it.
bool isLeftBeforeScaleLine(std::string_view bytes, std::string_view end, const ChartLook& look) {
  std::optional<std::string_view> rest = afterTitleLines(bytes, end);
  return rest && bytes.size() < kGuardBytes && rest->size() < look.scalePrefix.size() &&
         look.scalePrefix.starts_with(*rest);
}

}  // namespace

ChartStart chartStartOf(std::string_view firstBytes, const ChartLook& look) {
  if (firstBytes.empty()) return ChartStart::kReplaceable;
  // No longer than a chart's first line, or all a run left before its
  // scale line: only what a cut write or an early error leaves.
  for (TextMode mode : {TextMode::kShiftJis, TextMode::kUtf8}) {
    const std::string_view end = lineEndBytes(mode);
    const std::string_view title = look.title.in(mode);
    if (firstBytes.size() > end.size() + title.size()) continue;
    const std::string_view inEnd = firstBytes.substr(0, std::min(firstBytes.size(), end.size()));
    if (end.starts_with(inEnd) && title.starts_with(firstBytes.substr(inEnd.size())))
      return ChartStart::kReplaceable;
  }
  // What a run left ends in two line ends and at most some blanks: looked
  // at from the end first, as most files end otherwise.
  const std::size_t lastOther = firstBytes.find_last_not_of(' ');
  const std::string_view beforeBlanks =
      firstBytes.substr(0, lastOther == std::string_view::npos ? 0 : lastOther + 1);
  if (std::ranges::any_of(kLineEnds, [&](std::string_view end) {
        return beforeBlanks.ends_with(end) &&
               beforeBlanks.substr(0, beforeBlanks.size() - end.size()).ends_with(end) &&
               isLeftBeforeScaleLine(firstBytes, end, look);
      }))
    return ChartStart::kReplaceable;
  const bool begins = beginsAs(firstBytes, TextMode::kShiftJis, look) ||
                      beginsAs(firstBytes, TextMode::kUtf8, look) ||
                      std::ranges::any_of(kLineEnds, [&](std::string_view end) {
                        return beginsAsTitledChart(firstBytes, end, look);
                      });
  return begins ? ChartStart::kChartIfItEnds : ChartStart::kNotAChart;
}

bool mayReplaceWithChart(std::string_view firstBytes, const ChartLook& look) {
  return chartStartOf(firstBytes, look) != ChartStart::kNotAChart;
}

bool endsAsChart(std::string_view lastBytes) {
  if (lastBytes.empty()) return false;
  const char last = lastBytes.back();
  if (last != '\r' && last != '\n') return true;
  // The last line, from its end back to the line end before it: the axis
  // ends an axis line, so it is met at once on most charts.
  std::size_t at = lastBytes.size() - 1;
  if (last == '\n' && at > 0 && lastBytes[at - 1] == '\r') --at;
  const std::string_view sjis = axisGlyph(TextMode::kShiftJis);
  const std::string_view utf8 = axisGlyph(TextMode::kUtf8).substr(1);
  while (at > 0 && lastBytes[at - 1] != '\r' && lastBytes[at - 1] != '\n') {
    const std::string_view before = lastBytes.substr(0, at);
    if (before.ends_with(sjis) || before.ends_with(utf8)) return true;
    --at;
  }
  return false;
}

bool isChartHeadOnly(std::string_view bytes, const ChartLook& look) {
  return std::ranges::any_of(kLineEnds, [&](std::string_view end) {
    // Cut right after the title line's end: only the fixed title tells a
    // chart there, as a blank line and one line of its own may be a note.
    const std::size_t titleEnd = titleLineEnd(bytes, end);
    if (titleEnd != std::string_view::npos && bytes.substr(titleEnd) == end) {
      const std::string_view title = bytes.substr(end.size(), titleEnd - end.size());
      return title == look.title.utf8 || title == look.title.shiftJis;
    }
    std::optional<std::string_view> rest = afterTitleLines(bytes, end);
    if (!rest || !rest->starts_with(look.scalePrefix)) return false;
    const std::size_t scaleEnd = rest->find_first_of("\r\n");
    if (scaleEnd == std::string_view::npos) return false;
    const std::string_view after = rest->substr(scaleEnd);
    return after == end || after == std::string(end) + std::string(end);
  });
}

std::size_t chartBytesWanted(std::string_view soFar, const ChartLook& look) {
  if (soFar.size() < kChartStartBytes) return kChartStartBytes;
  std::size_t wanted = soFar.size();
  for (std::string_view end : kLineEnds) {
    if (!soFar.starts_with(end)) continue;
    const std::size_t titleEnd = titleLineEnd(soFar, end);
    // Until the title line ends, the chart's first lines may still come.
    const std::size_t needed = titleEnd == std::string_view::npos
                                   ? kGuardBytes
                                   : titleEnd + 2 * end.size() + look.scalePrefix.size();
    wanted = std::max(wanted, needed);
  }
  return std::min(wanted, kGuardBytes);
}

}  // namespace zunta
