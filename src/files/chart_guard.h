#pragma once

#include <cstddef>
#include <string_view>

#include "text/fixed_text.h"

namespace zunta {

/// **** 棒グラフ  made by ZUNTA.EXE *****, the chart's title, on its second line.
inline constexpr FixedText kTitle = {"**** \x96_\x83O\x83\x89\x83t  made by ZUNTA.EXE *****",
                                     "**** 棒グラフ  made by ZUNTA.EXE *****"};

/// The bytes of a file that tell whether the fixed-title chart begins it.
inline constexpr std::size_t kChartStartBytes = 1 + 1 + 48;
/// The most bytes of a file the guard reads: a chart with a title of its
/// own is told by its first lines within these.
inline constexpr std::size_t kGuardBytes = 131104;

/// True when `firstBytes`, a file's first bytes (as many as chartBytesWanted
/// asks for, fewer only where the file ends), may be replaced by a chart:
/// none at all; the start of a chart in either text mode (a line end, then
/// the title) or a beginning of that; the first lines of a chart with any
/// title (a line end, a line, then two line ends and the scale line's 21
/// blanks and "[", the line ends all CR LF or all LF); or all that a run
/// with a title left when it ended before its scale line (the three lines,
/// then nothing or only some of those blanks).
bool mayReplaceWithChart(std::string_view firstBytes);

/// What a file's first bytes say of it: no chart; a file a chart may
/// replace as it is (none at all, a beginning of a chart's first line, or
/// all that a run left before its scale line); or a chart's first lines,
/// which a chart may replace only when the file also ends as a chart.
enum class ChartStart { kNotAChart, kReplaceable, kChartIfItEnds };
ChartStart chartStartOf(std::string_view firstBytes);

/// How many of a file's last bytes endsAsChart looks at.
inline constexpr std::size_t kChartEndBytes = 4096;

/// True when `lastBytes`, a file's last bytes (kChartEndBytes or more, all
/// of it when it is shorter), end as a chart may: its last line holds the
/// axis glyph, or the file ends without a line end (a write cut short). A
/// note appended after a chart ends otherwise.
bool endsAsChart(std::string_view lastBytes);

/// True when `bytes`, a whole file, are what a chart cut short at a line end
/// before its first axis line leaves (past what mayReplaceWithChart takes
/// as it is): a line end and the title line, then one line end, or two, the
/// scale line and one or two (the line ends all of one kind).
bool isChartHeadOnly(std::string_view bytes);

/// How many of a file's first bytes mayReplaceWithChart needs, given those
/// read so far: more only while they may be a titled chart's first lines.
std::size_t chartBytesWanted(std::string_view soFar);

}  // namespace zunta
