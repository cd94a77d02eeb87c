#include "files/chart_guard.h"

#include <string>

#include "text/text_mode.h"

namespace zunta {

namespace {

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

// The first lines of a chart with a title of its own.
bool beginsAsTitledChart(std::string_view bytes, std::string_view end, const ChartLook& look) {
  const std::size_t titleEnd = titleLineEnd(bytes, end);
  if (titleEnd == std::string_view::npos) return false;
  std::string rest(end);
  rest += end;
  rest += look.scalePrefix;
  return bytes.substr(titleEnd).starts_with(rest);
}

}  // namespace

bool mayReplaceWithChart(std::string_view firstBytes, const ChartLook& look) {
  return firstBytes.empty() || beginsAs(firstBytes, TextMode::kShiftJis, look) ||
         beginsAs(firstBytes, TextMode::kUtf8, look) ||
         beginsAsTitledChart(firstBytes, "\r\n", look) ||
         beginsAsTitledChart(firstBytes, "\n", look);
}

std::size_t chartBytesWanted(std::string_view soFar, const ChartLook& look) {
  if (soFar.size() < kChartStartBytes) return kChartStartBytes;
  std::size_t wanted = soFar.size();
  for (std::string_view end : {std::string_view("\r\n"), std::string_view("\n")}) {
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
