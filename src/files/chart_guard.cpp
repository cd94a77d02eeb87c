#include "files/chart_guard.h"

#include <string>

#include "text/text_mode.h"

namespace zunta {

namespace {

bool beginsAs(std::string_view bytes, TextMode mode) {
  std::string start(lineEndBytes(mode));
  start += kTitle.in(mode);
  // A file shorter than the start must be a beginning of it.
  if (bytes.size() < start.size()) return std::string_view(start).starts_with(bytes);
  return bytes.starts_with(start);
}

}  // namespace

static_assert(kTitle.utf8.size() + 1 <= kChartStartBytes &&
                  kTitle.shiftJis.size() + 2 <= kChartStartBytes,
              "the start of a chart fits the bytes looked at");

bool mayReplaceWithChart(std::string_view firstBytes) {
  return firstBytes.empty() || beginsAs(firstBytes, TextMode::kShiftJis) ||
         beginsAs(firstBytes, TextMode::kUtf8);
}

}  // namespace zunta
