#pragma once

#include "chart/chart_look.h"
#include "files/chart_guard.h"

namespace zunta {

/// The chart's look as the guard tells a chart by it.
inline constexpr ChartLook kChartLook = {kTitle, kScalePrefix};
static_assert(chartStartFits(kChartLook), "the start of a chart fits the bytes looked at");

}  // namespace zunta
