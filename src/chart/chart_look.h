#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/terminal_color.h"  // kColorStart, kColorEnd
#include "text/fixed_text.h"

namespace zunta {

// The chart's fixed look. A chart begins with a line end, the title line, an
// empty line, the scale line (kScalePrefix, the graph character, kScaleInfix,
// the scale's number) and an empty line; every record then has its bar line
// and, unless compact, an axis line; the last line is an axis line.

/// **** 棒グラフ  made by ZUNTA.EXE *****, the chart's title, on its second line.
inline constexpr FixedText kTitle = {"**** \x96_\x83O\x83\x89\x83t  made by ZUNTA.EXE *****",
                                     "**** 棒グラフ  made by ZUNTA.EXE *****"};

/// The scale line up to its graph character, and what stands between that
/// and the scale's number.
inline constexpr std::string_view kScalePrefix = "                     [";
inline constexpr std::string_view kScaleInfix = "]=";

/// How the chart looks beyond the old options; the defaults are the old
/// chart.
struct ChartPicture {
  /// The title line's bytes in the run's mode; none for the fixed title.
  std::optional<std::string> title;
  /// No axis line between the records (one after the last).
  bool compact = false;
  /// Bars of full blocks and an eighth block (the UTF-8 mode).
  bool blocks = false;
  /// Each bar's characters between kColorStart and kColorEnd.
  bool color = false;
};

/// The full block, and the eighth blocks for 1 to 7 eighths.
inline constexpr std::string_view kFullBlock = "\xE2\x96\x88";
inline constexpr std::string_view kEighthBlocks[8] = {"",
                                                      "\xE2\x96\x8F",
                                                      "\xE2\x96\x8E",
                                                      "\xE2\x96\x8D",
                                                      "\xE2\x96\x8C",
                                                      "\xE2\x96\x8B",
                                                      "\xE2\x96\x8A",
                                                      "\xE2\x96\x89"};

}  // namespace zunta
