#pragma once

#include <cstddef>
#include <string_view>

#include "text/fixed_text.h"

namespace zunta {

/// **** 棒グラフ  made by ZUNTA.EXE *****, the chart's title, on its second line.
inline constexpr FixedText kTitle = {"**** \x96_\x83O\x83\x89\x83t  made by ZUNTA.EXE *****",
                                     "**** 棒グラフ  made by ZUNTA.EXE *****"};

/// The most bytes of a file that tell whether it is a chart.
inline constexpr std::size_t kChartStartBytes = 1 + 1 + 48;

/// True when `firstBytes`, a file's first bytes (up to kChartStartBytes, all
/// of it when it is shorter), may be replaced by a chart: none at all, or
/// the start of a chart in either text mode (a line end, then the title),
/// or a beginning of that.
bool mayReplaceWithChart(std::string_view firstBytes);

}  // namespace zunta
