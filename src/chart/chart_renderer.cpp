#include "chart/chart_renderer.h"

#include "textio/run_error.h"
#include "textio/sjis_text.h"
#include "textio/trap_keys.h"

namespace zunta {

namespace {

// **** 棒グラフ  made by ZUNTA.EXE *****
constexpr std::string_view kTitle = "**** \x96_\x83O\x83\x89\x83t  made by ZUNTA.EXE *****";
constexpr std::string_view kScalePrefix = "                     [";
constexpr std::string_view kScaleInfix = "]=";
constexpr long kLongestBar = 32767;

// `indent` is roundToInteger(labelWidth + 2), the same for every axis line.
void writeAxisLine(OutputChannel& channel, int indent) {
  checkPoint();
  channel.writeSpaces(indent);
  channel.writeText("");
  channel.writeText(kAxisGlyph, Terminator::kLineEnd);
}

void writeBarLine(OutputChannel& channel, const ChartSource& source, std::string_view label,
                  Single value) {
  const ChartMetrics& m = source.metrics;
  checkPoint();
  channel.writeSpaces(1);
  channel.writeText("");
  channel.writeText(label);
  Single gap = m.labelWidth - toSingle(static_cast<double>(textWidth(label))) + Single(1);
  channel.writeSpaces(roundToInteger(gap));
  channel.writeText("");
  channel.writeText(kAxisGlyph);
  long count = barLength(value, m.barAreaWidth, m.maxValue);
  channel.writeRepeated(source.graphChar, count);
  checkPoint();
  channel.writeNumber(value, Terminator::kLineEnd);
}

}  // namespace

long barLength(Single v, Single barArea, Single maxValue) {
  Single x = v * barArea;
  x = x / maxValue;
  // Below one half there is no character, also for ratios just under zero,
  // which the half-up step alone would lift to one.
  if (x < toSingle(0.5)) return 0;
  Single whole = floorValue(x);
  if (whole + toSingle(0.5) <= x) x = x + Single(1);
  if (x < Single(1)) return 0;
  double count = floorValue(x).toDouble();
  if (count > kLongestBar) throw RunError(err::kOverflow);
  return static_cast<long>(count);
}

void renderChart(ChartOrder order, OutputChannel& channel, const ChartSource& source,
                 const std::function<void(int rank)>& pauseIfDue) {
  const ChartMetrics& m = source.metrics;
  checkPoint();
  channel.writeText("", Terminator::kLineEnd);
  channel.writeText(kTitle, Terminator::kLineEnd);
  channel.writeText("", Terminator::kLineEnd);

  checkPoint();
  Single t = m.maxValue * Single(1000);
  t = t / m.barAreaWidth;
  Single scale = floorValue(t) / Single(1000);
  channel.writeText(kScalePrefix);
  channel.writeText(source.graphChar);
  channel.writeText(kScaleInfix);
  channel.writeNumber(scale, Terminator::kLineEnd);
  channel.writeText("", Terminator::kLineEnd);
  const int indent = roundToInteger(m.labelWidth + Single(2));
  writeAxisLine(channel, indent);

  const int count = source.table.recordCount;
  for (int step = 1; step <= count; ++step) {
    checkPoint();
    if (order == ChartOrder::kValueOrder) {
      auto slot = static_cast<std::size_t>(count - step + 1);
      writeBarLine(channel, source, source.table.labels[source.ordering.sortedSlot(slot)],
                   source.ordering.sortedValue(slot));
    } else {
      auto slot = static_cast<std::size_t>(step);
      writeBarLine(channel, source, source.table.labels[slot], source.table.values[slot]);
    }
    writeAxisLine(channel, indent);
    pauseIfDue(step);
  }
}

}  // namespace zunta
