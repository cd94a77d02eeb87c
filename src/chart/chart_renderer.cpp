#include "chart/chart_renderer.h"

#include "chart/item_lines.h"
#include "chart/plain_lines.h"
#include "number/number_forms.h"
#include "number/units.h"
#include "stop/stop_key_trap.h"

namespace zunta {

namespace {

void writeScalePrefix(OutputChannel& channel, const ChartSource& source) {
  channel.writeText(kScalePrefix);
  channel.writeText(source.graphChar);
  channel.writeText(kScaleInfix);
}

// The scale in Linux text: four digits, in the charted values' unit where
// they share one kind; its length.
std::size_t formatScale(Single scale, const DataTable& table, char* out) {
  const LoadNotes::ChartedUnits units =
      table.notes.chartedUnits(static_cast<std::size_t>(table.recordCount));
  if (units.kind && units.first) return formatScaleWithUnit(scale, *units.kind, *units.first, out);
  return formatFourDigits(scale, out);
}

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
  if (layout.valueFormat().blankAfter()) {
    const Single scale = layout.scale();
    writeScalePrefix(channel, source);
    // The scale is a single's text whatever the values' format.
    writeValueItem(channel, ValueFormat(), scale, {}, -1, {}, Terminator::kLineEnd);
  } else {
    const Single scale = layout.quotient();
    writeScalePrefix(channel, source);
    // No bar has room: no scale to show.
    if (layout.barAreaBelowZero()) {
      channel.writeText("", Terminator::kLineEnd);
    } else {
      char text[1 + kMaxScaleText];
      text[0] = ' ';
      const std::size_t length = 1 + formatScale(scale, source.table, text + 1);
      channel.writeText(std::string_view(text, length), Terminator::kLineEnd);
    }
  }
  channel.writeText("", Terminator::kLineEnd);
  return layout.axisIndent();
}

// The records in the chart's order, each laid out as its bar row and handed
// to `writeLines` with whether it is the last, with the pause after each;
// false when a pause ends the run. `kMayHaveBlocks` as ChartLayout::row;
// `kMayCount` false: the table keeps no exact counts; `kTexts` false: the
// format prints no texts as written.
template <bool kMayHaveBlocks, bool kMayCount, bool kTexts, typename WriteLines>
bool writeRecords(ChartOrder order, const ChartSource& source, const ChartLayout& layout,
                  const std::function<bool(int rank)>& pauseIfDue, WriteLines writeLines) {
  const int count = source.table.recordCount;
  // Read through copies at hand: as far as the compiler knows, the lines'
  // bytes may be stored over anything else.
  const LabelTable::View labels = source.table.labels.view();
  const LabelTable::View texts = source.table.valueTexts.view();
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
    if (kTexts) row.text = texts[slot];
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
  return writeRecords<true, true, true>(
      order, source, layout, pauseIfDue,
      [&](const BarRow& row, bool last) { lines.write(row, last); });
}

#ifndef ZUNTA_CAREFUL_ONLY
// The chart file's lines in one piece, the values printed in `kKind`.
template <ValueFormat::Kind kKind>
bool renderInPieces(ChartOrder order, ChartFileChannel& channel, const ChartSource& source,
                    const std::function<bool(int rank)>& pauseIfDue) {
  constexpr bool kTexts = kKind == ValueFormat::Kind::kAsWritten;
  const ChartLayout layout(source.metrics, barStyleOf(source.picture));
  const int indent = writeChartHead(channel, source, layout);
  ItemLineWriter(channel, source.graphChar, source.picture, indent, layout.valueFormat())
      .writeAxisLine();
  PlainLineWriter lines(channel, source.graphChar, indent, source.picture.compact,
                        layout.valueFormat());
  if (source.picture.compact || source.picture.blocks) {
    return writeRecords<true, false, kTexts>(
        order, source, layout, pauseIfDue,
        [&](const BarRow& row, bool last) { lines.write<true, kKind>(row, last); });
  }
  return writeRecords<false, false, kTexts>(
      order, source, layout, pauseIfDue,
      [&](const BarRow& row, bool last) { lines.write<false, kKind>(row, last); });
}
#endif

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
  // colour apart from the text; so do exact counts, whose text is no value's.
  if (!source.picture.color) {
    switch (source.metrics.valueFormat.kind()) {
      case ValueFormat::Kind::kSevenDigits:
        return renderInPieces<ValueFormat::Kind::kSevenDigits>(order, channel, source, pauseIfDue);
      case ValueFormat::Kind::kAsWritten:
        return renderInPieces<ValueFormat::Kind::kAsWritten>(order, channel, source, pauseIfDue);
      case ValueFormat::Kind::kExactCount:
        break;
    }
  }
  return renderItemByItem(order, channel, source, pauseIfDue);
#endif
}

}  // namespace zunta
