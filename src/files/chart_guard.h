#pragma once

#include <cstddef>
#include <string_view>

#include "text/fixed_text.h"

namespace zunta {

/// What the guard knows of a chart's first lines, given by the layer that
/// draws charts: a line end, the title line, an empty line, then the scale
/// line, which begins with `scalePrefix`.
struct ChartLook {
  /// The fixed title, in each text mode.
  FixedText title;
  std::string_view scalePrefix;
};

/// The bytes of a file that tell whether the fixed-title chart begins it.
inline constexpr std::size_t kChartStartBytes = 1 + 1 + 48;

/// True when the fixed title's line end and the title fit kChartStartBytes
/// in either mode.
constexpr bool chartStartFits(const ChartLook& look) {
  return look.title.utf8.size() + 1 <= kChartStartBytes &&
         look.title.shiftJis.size() + 2 <= kChartStartBytes;
}
/// The most bytes of a file the guard reads: a chart with a title of its
/// own is told by its first lines within these.
inline constexpr std::size_t kGuardBytes = 131104;

/// True when `firstBytes`, a file's first bytes (as many as chartBytesWanted
/// asks for, fewer only where the file ends), may be replaced by a chart of
/// `look`: none at all; the start of a chart in either text mode (a line end,
/// then the title) or a beginning of that; the first lines of a chart with
/// any title (a line end, a line, then two line ends and the scale prefix,
/// the line ends all CR LF or all LF); or all that a run with a title left
/// when it ended before its scale line (the three lines, then nothing or a
/// beginning of the scale prefix's blanks).
bool mayReplaceWithChart(std::string_view firstBytes, const ChartLook& look);

/// What a file's first bytes say of it: no chart; a file a chart may
/// replace as it is (none at all, a beginning of a chart's first line, or
/// all that a run left before its scale line); or a chart's first lines,
/// which a chart may replace only when the file also ends as a chart.
enum class ChartStart { kNotAChart, kReplaceable, kChartIfItEnds };
ChartStart chartStartOf(std::string_view firstBytes, const ChartLook& look);

/// How many of a file's last bytes endsAsChart looks at.
inline constexpr std::size_t kChartEndBytes = 4096;

/// True when `lastBytes`, a file's last bytes (kChartEndBytes or more, all
/// of it when it is shorter), end as a chart may: its last line holds the
/// axis glyph, or the file ends without a line end (a write cut short). A
/// note appended after a chart ends otherwise.
bool endsAsChart(std::string_view lastBytes);

/// True when `bytes`, a whole file, are what a chart cut short at a line end
/// before its first axis line leaves (past what mayReplaceWithChart takes
/// as it is): a line end and the fixed title's line, then one line end; or
/// a line end, the title line, two line ends, the scale line and one or two
/// (the line ends all of one kind).
bool isChartHeadOnly(std::string_view bytes, const ChartLook& look);

/// How many of a file's first bytes mayReplaceWithChart needs, given those
/// read so far: more only while they may be a titled chart's first lines.
std::size_t chartBytesWanted(std::string_view soFar, const ChartLook& look);

}  // namespace zunta
