#include "chart/chart_renderer.h"

#include "chart/plain_lines.h"
#include "chart/record_line.h"
#include "errors/run_error.h"
#include "number/number_text.h"
#include "stop/stop_key_trap.h"
#include "text/text_mode.h"

namespace zunta {

namespace {

constexpr std::string_view kScalePrefix = "                     [";
constexpr std::string_view kScaleInfix = "]=";

// The header, the scale line and the first axis line; returns the indent of
// the axis lines, roundToInteger(labelWidth + 2).
int writeChartHead(OutputChannel& channel, const ChartSource& source) {
  const ChartMetrics& m = source.metrics;
  checkPoint();
  const ChartPicture& picture = source.picture;
  channel.writeText("", Terminator::kLineEnd);
  channel.writeText(
      picture.title ? std::string_view(*picture.title) : kTitle.in(channel.textMode()),
      Terminator::kLineEnd);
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
  return roundToInteger(m.labelWidth + Single(2));
}

// The records in the chart's order, each handed to `writeLines` with
// whether it is the last, with the pause after each; false when a pause
// ends the run.
template <typename WriteLines>
bool writeRecords(ChartOrder order, const ChartSource& source,
                  const std::function<bool(int rank)>& pauseIfDue, WriteLines writeLines) {
  const int count = source.table.recordCount;
  // Read through copies at hand: as far as the compiler knows, the lines'
  // bytes may be stored over anything else.
  const LabelTable::View labels = source.table.labels.view();
  const Single* const values = source.table.values.data();
  const std::uint16_t* const byValue = source.ordering.slotsInOrder();
  // The digits the measurements worked out, where they did.
  const std::vector<NumberDigits>& digits = source.metrics.valueDigits;
  const bool measured = digits.size() > static_cast<std::size_t>(count);
  const bool pausing = static_cast<bool>(pauseIfDue);
  for (int step = 1; step <= count; ++step) {
    checkPoint();
    // In value order the largest comes first.
    const std::size_t slot = order == ChartOrder::kValueOrder
                                 ? byValue[static_cast<std::size_t>(count - step)]
                                 : static_cast<std::size_t>(step);
    writeLines(RecordLine{labels[slot], labels.width(slot), values[slot],
                          measured ? digits[slot] : NumberDigits{}},
               step == count, slot);
    if (pausing && !pauseIfDue(step)) return false;
  }
  return true;
}

// The careful way, item by item.

void writeAxisLine(OutputChannel& channel, int indent) {
  checkPoint();
  channel.writeSpaces(indent);
  channel.writeText("");
  channel.writeText(axisGlyph(channel.textMode()), Terminator::kLineEnd);
}

void writeBarLine(OutputChannel& channel, const ChartSource& source, const RecordLine& record,
                  std::size_t slot) {
  const ChartMetrics& m = source.metrics;
  checkPoint();
  channel.writeSpaces(1);
  channel.writeText("");
  channel.writeText(record.label);
  Single gap = m.labelWidth - toSingle(static_cast<double>(record.labelWidth)) + Single(1);
  channel.writeSpaces(roundToInteger(gap));
  channel.writeText("");
  channel.writeText(axisGlyph(channel.textMode()));
  const ChartPicture& picture = source.picture;
  const BlockBar bar = picture.blocks
                           ? blockBar(record.value, m.barAreaWidth, m.maxValue)
                           : BlockBar{barLength(record.value, m.barAreaWidth, m.maxValue), 0};
  // A bar of no characters gets no colour.
  const bool colored = picture.color && bar.characters() > 0;
  if (colored) channel.writeControl(kColorStart);
  channel.writeRepeated(source.graphChar, bar.full);
  if (bar.eighths > 0) channel.writeText(kEighthBlocks[bar.eighths]);
  if (colored) channel.writeControl(kColorEnd);
  checkPoint();
  // A count kept exactly is written as its digits.
  const std::vector<std::uint64_t>& counts = source.table.counts;
  if (!counts.empty()) {
    channel.writeInteger(static_cast<std::int64_t>(counts[slot]), Terminator::kLineEnd);
    return;
  }
  channel.writeNumber(record.value, Terminator::kLineEnd, record.digits);
}

bool renderItemByItem(ChartOrder order, OutputChannel& channel, const ChartSource& source,
                      const std::function<bool(int rank)>& pauseIfDue) {
  const int indent = writeChartHead(channel, source);
  writeAxisLine(channel, indent);
  return writeRecords(order, source, pauseIfDue,
                      [&](const RecordLine& record, bool last, std::size_t slot) {
                        writeBarLine(channel, source, record, slot);
                        if (!source.picture.compact || last) writeAxisLine(channel, indent);
                      });
}

}  // namespace

bool renderChart(ChartOrder order, OutputChannel& channel, const ChartSource& source,
                 const std::function<bool(int rank)>& pauseIfDue) {
  return renderItemByItem(order, channel, source, pauseIfDue);
}

bool renderChart(ChartOrder order, ChartFileChannel& channel, const ChartSource& source,
                 const std::function<bool(int rank)>& pauseIfDue) {
#ifdef ZUNTA_CAREFUL_ONLY
  return renderItemByItem(order, channel, source, pauseIfDue);
#else
  // Coloured bars item by item: a chart file on a terminal takes the
  // colour apart from the text; so do exact counts, whose text is no single's.
  if (source.picture.color || !source.table.counts.empty())
    return renderItemByItem(order, channel, source, pauseIfDue);
  const int indent = writeChartHead(channel, source);
  writeAxisLine(channel, indent);
  PlainLineWriter lines(channel, source, indent);
  if (source.picture.compact || source.picture.blocks) {
    return writeRecords(
        order, source, pauseIfDue,
        [&](const RecordLine& record, bool last, std::size_t) { lines.write<true>(record, last); });
  }
  return writeRecords(
      order, source, pauseIfDue,
      [&](const RecordLine& record, bool last, std::size_t) { lines.write<false>(record, last); });
#endif
}

}  // namespace zunta
