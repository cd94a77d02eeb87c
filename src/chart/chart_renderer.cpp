#include "chart/chart_renderer.h"

#include <cstring>

#include "errors/run_error.h"
#include "number/number_text.h"
#include "stop/trap_keys.h"
#include "text/sjis_text.h"

namespace zunta {

namespace {

// **** 棒グラフ  made by ZUNTA.EXE *****
constexpr std::string_view kTitle = "**** \x96_\x83O\x83\x89\x83t  made by ZUNTA.EXE *****";
constexpr std::string_view kScalePrefix = "                     [";
constexpr std::string_view kScaleInfix = "]=";
constexpr long kLongestBar = 32767;
constexpr std::size_t kChartLineWidth = OutputChannel::kChartFileWidth;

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

// writeBarLine and writeAxisLine for a channel whose items are plain bytes:
// the same bytes and check points, without the work item by item.
// `labelColumns` is the widest label's width; it is below 2^15 here (the
// first axis line raised 6 otherwise), so the gap is exact in integers.
// `axisLine` is the axis line's bytes, the same for every record.
void writePlainLines(OutputChannel& channel, const ChartSource& source, std::string_view label,
                     Single value, int labelColumns, std::string_view axisLine) {
  const ChartMetrics& m = source.metrics;
  const std::string_view graph = source.graphChar;
  checkPoint();
  auto gap = static_cast<std::size_t>(labelColumns - static_cast<long>(textWidth(label)) + 1);
  auto labelPart = [&] {
    channel.appendBytes(" ");
    channel.appendBytes(label);
    channel.appendRun(' ', gap % kChartLineWidth);
    channel.appendBytes(kAxisGlyph);
  };
  long count = 0;
  try {
    count = barLength(value, m.barAreaWidth, m.maxValue);
  } catch (const RunError&) {
    labelPart();
    channel.endAppendedLine();
    throw;
  }
  labelPart();
  if (graph.size() == 1) {
    channel.appendRun(graph[0], static_cast<std::size_t>(count));
  } else {
    for (long i = 0; i < count; ++i) channel.appendBytes(graph);
  }

  checkPoint();
  char text[kMaxNumberText + 3];
  std::size_t length = formatNumberText(value, text);
  std::memcpy(text + length, " \r\n", 3);
  channel.appendBytes(std::string_view(text, length + 3));
  channel.endAppendedLine();

  checkPoint();
  channel.appendBytes(axisLine);
  channel.endAppendedLine();
}

}  // namespace

long barLength(Single v, Single barArea, Single maxValue) {
  Single x = v * barArea;
  x = x / maxValue;
  float f = x.value();
  // Below one half there is no character, also for ratios just under zero,
  // which the half-up step alone would lift to one.
  if (f < 0.5f) return 0;
  // From 32,767.5 on the half-up step gives 32,768 characters or more: too long.
  if (f >= kLongestBar + 0.5f) throw RunError(err::kOverflow);
  // Below 2^15 the whole part and the fraction are exact in single
  // precision; the step up by one is a single addition and rounds, so the
  // largest single below a power of two steps up to the next whole number.
  auto whole = static_cast<long>(f);
  if (f - static_cast<float>(whole) < 0.5f) return whole;
  float up = f + 1.0f;
  return static_cast<long>(up);
}

bool renderChart(ChartOrder order, OutputChannel& channel, const ChartSource& source,
                 const std::function<bool(int rank)>& pauseIfDue) {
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

  const int labelColumns = indent - 2;
  const bool plain = channel.itemsArePlainBytes();
  std::string axisLine;
  if (plain) {
    axisLine.assign(static_cast<std::size_t>(indent) % kChartLineWidth, ' ');
    axisLine.append(kAxisGlyph);
    axisLine.append("\r\n");
  }
  const int count = source.table.recordCount;
  for (int step = 1; step <= count; ++step) {
    checkPoint();
    std::string_view label;
    Single value;
    if (order == ChartOrder::kValueOrder) {
      auto slot = static_cast<std::size_t>(count - step + 1);
      label = source.table.labels[source.ordering.sortedSlot(slot)];
      value = source.ordering.sortedValue(slot);
    } else {
      auto slot = static_cast<std::size_t>(step);
      label = source.table.labels[slot];
      value = source.table.values[slot];
    }
    if (plain) {
      writePlainLines(channel, source, label, value, labelColumns, axisLine);
    } else {
      writeBarLine(channel, source, label, value);
      writeAxisLine(channel, indent);
    }
    if (!pauseIfDue(step)) return false;
  }
  return true;
}

}  // namespace zunta
