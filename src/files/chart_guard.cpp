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

bool mayReplaceWithChart(std::string_view firstBytes, const ChartLook& look) {
  return firstBytes.empty() || beginsAs(firstBytes, TextMode::kShiftJis, look) ||
         beginsAs(firstBytes, TextMode::kUtf8, look) ||
         std::ranges::any_of(kLineEnds, [&](std::string_view end) {
           return beginsAsTitledChart(firstBytes, end, look) ||
                  isLeftBeforeScaleLine(firstBytes, end, look);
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
