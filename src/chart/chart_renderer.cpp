#include "chart/chart_renderer.h"

#include "chart/item_lines.h"
#include "chart/plain_lines.h"
#include "stop/stop_key_trap.h"

namespace zunta {

namespace {

// The header, the scale line and the first axis line's indent.
int writeChartHead(OutputChannel& channel, const ChartSource& source, const ChartLayout& layout) {
  checkPoint();
  const ChartPicture& picture = source.picture;
  channel.writeText("", Terminator::kLineEnd);
  channel.writeText(
      picture.title ? std::string_view(*picture.title) : kTitle.in(channel.textMode()),
      Terminator::kLineEnd);
  channel.writeText("", Terminator::kLineEnd);

  checkPoint();
  const Single scale = layout.scale();
  channel.writeText(kScalePrefix);
  channel.writeText(source.graphChar);
  channel.writeText(kScaleInfix);
  // The scale is a single's text whatever the values' format.
  writeValueItem(channel, ValueFormat(), scale, {}, -1, Terminator::kLineEnd);
  channel.writeText("", Terminator::kLineEnd);
  return layout.axisIndent();
}

// The records in the chart's order, each laid out as its bar row and handed
// to `writeLines` with whether it is the last, with the pause after each;
// false when a pause ends the run. `kMayHaveBlocks` as ChartLayout::row;
// `kMayCount` false: the table keeps no exact counts.
template <bool kMayHaveBlocks, bool kMayCount, typename WriteLines>
bool writeRecords(ChartOrder order, const ChartSource& source, const ChartLayout& layout,
                  const std::function<bool(int rank)>& pauseIfDue, WriteLines writeLines) {
  const int count = source.table.recordCount;
  // Read through copies at hand: as far as the compiler knows, the lines'
  // bytes may be stored over anything else.
  const LabelTable::View labels = source.table.labels.view();
  const Single* const values = source.table.values.data();
  const std::uint16_t* const byValue = source.ordering.slotsInOrder();
  // What the measurements kept for the values' texts, where they did.
  const std::vector<ValueFormat::Memo>& memos = source.metrics.valueMemos;
  const bool measured = memos.size() > static_cast<std::size_t>(count);
  const std::uint64_t* const counts =
      kMayCount && !source.table.counts.empty() ? source.table.counts.data() : nullptr;
  const bool pausing = static_cast<bool>(pauseIfDue);
  for (int step = 1; step <= count; ++step) {
    checkPoint();
    // In value order the largest comes first.
    const std::size_t slot = order == ChartOrder::kValueOrder
                                 ? byValue[static_cast<std::size_t>(count - step)]
                                 : static_cast<std::size_t>(step);
    BarRow row = layout.row<kMayHaveBlocks>(labels[slot], labels.width(slot), values[slot],
                                            measured ? memos[slot] : ValueFormat::Memo{});
    if (kMayCount && counts != nullptr) row.count = static_cast<std::int64_t>(counts[slot]);
    writeLines(row, step == count);
    if (pausing && !pauseIfDue(step)) return false;
  }
  return true;
}

BarStyle barStyleOf(const ChartPicture& picture) {
  return picture.blocks ? BarStyle::kBlocks : BarStyle::kCharacters;
}

bool renderItemByItem(ChartOrder order, OutputChannel& channel, const ChartSource& source,
                      const std::function<bool(int rank)>& pauseIfDue) {
  const ChartLayout layout(source.metrics, barStyleOf(source.picture));
  ItemLineWriter lines(channel, source.graphChar, source.picture,
                       writeChartHead(channel, source, layout), layout.valueFormat());
  lines.writeAxisLine();
  return writeRecords<true, true>(order, source, layout, pauseIfDue,
                                  [&](const BarRow& row, bool last) { lines.write(row, last); });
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
  const ChartLayout layout(source.metrics, barStyleOf(source.picture));
  const int indent = writeChartHead(channel, source, layout);
  ItemLineWriter(channel, source.graphChar, source.picture, indent, layout.valueFormat())
      .writeAxisLine();
  PlainLineWriter lines(channel, source.graphChar, indent, source.picture.compact,
                        layout.valueFormat());
  if (source.picture.compact || source.picture.blocks) {
    return writeRecords<true, false>(
        order, source, layout, pauseIfDue,
        [&](const BarRow& row, bool last) { lines.write<true>(row, last); });
  }
  return writeRecords<false, false>(
      order, source, layout, pauseIfDue,
      [&](const BarRow& row, bool last) { lines.write<false>(row, last); });
#endif
}

}  // namespace zunta
