#include "chart/chart_renderer.h"

#include <cstring>

#include "errors/run_error.h"
#include "bytes/byte_buffer.h"
#include "number/number_text.h"
#include "stop/stop_key_trap.h"
#include "text/text_mode.h"

namespace zunta {

namespace {

constexpr std::string_view kScalePrefix = "                     [";
constexpr std::string_view kScaleInfix = "]=";
constexpr std::size_t kChartLineWidth = ChartFileChannel::kWidth;

// One record as the lines show it.
struct RecordLine {
  std::string_view label;
  std::size_t labelWidth;  // its columns
  Single value;
};

// The header, the scale line and the first axis line; returns the indent of
// the axis lines, roundToInteger(labelWidth + 2).
int writeChartHead(OutputChannel& channel, const ChartSource& source) {
  const ChartMetrics& m = source.metrics;
  checkPoint();
  channel.writeText("", Terminator::kLineEnd);
  channel.writeText(kTitle.in(channel.textMode()), Terminator::kLineEnd);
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

// The records in the chart's order, each handed to `writeLines`, with the
// pause after each; false when a pause ends the run.
template <typename WriteLines>
bool writeRecords(ChartOrder order, const ChartSource& source,
                  const std::function<bool(int rank)>& pauseIfDue, WriteLines writeLines) {
  const int count = source.table.recordCount;
  // Read through copies at hand: as far as the compiler knows, the lines'
  // bytes may be stored over anything else.
  const LabelTable::View labels = source.table.labels.view();
  const Single* const values = source.table.values.data();
  const std::uint16_t* const byValue = source.ordering.slotsInOrder();
  const bool pausing = static_cast<bool>(pauseIfDue);
  for (int step = 1; step <= count; ++step) {
    checkPoint();
    // In value order the largest comes first.
    const std::size_t slot = order == ChartOrder::kValueOrder
                                 ? byValue[static_cast<std::size_t>(count - step)]
                                 : static_cast<std::size_t>(step);
    writeLines(RecordLine{labels[slot], labels.width(slot), values[slot]});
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

void writeBarLine(OutputChannel& channel, const ChartSource& source, const RecordLine& record) {
  const ChartMetrics& m = source.metrics;
  checkPoint();
  channel.writeSpaces(1);
  channel.writeText("");
  channel.writeText(record.label);
  Single gap = m.labelWidth - toSingle(static_cast<double>(record.labelWidth)) + Single(1);
  channel.writeSpaces(roundToInteger(gap));
  channel.writeText("");
  channel.writeText(axisGlyph(channel.textMode()));
  long count = barLength(record.value, m.barAreaWidth, m.maxValue);
  channel.writeRepeated(source.graphChar, count);
  checkPoint();
  channel.writeNumber(record.value, Terminator::kLineEnd);
}

bool renderItemByItem(ChartOrder order, OutputChannel& channel, const ChartSource& source,
                      const std::function<bool(int rank)>& pauseIfDue) {
  const int indent = writeChartHead(channel, source);
  writeAxisLine(channel, indent);
  return writeRecords(order, source, pauseIfDue, [&](const RecordLine& record) {
    writeBarLine(channel, source, record);
    writeAxisLine(channel, indent);
  });
}

#ifndef ZUNTA_CAREFUL_ONLY

// The quick way for the chart file, whose items are plain bytes: the same
// bytes and check points as item by item, a record's two lines made in one
// piece when they fit. Blocks of fixed size are copied, and only the
// lengths move the end along, so that no branch depends on a label's length.

constexpr std::size_t kBlankBlock = 64;  // a gap up to this is one block of blanks
constexpr std::size_t kBarBlock = 32;
constexpr std::size_t kLongestBlockBar = 512;
constexpr std::size_t kGlyphRoom = 4;  // an axis glyph has at most four bytes
// The number's text with the room formatNumberText asks, its blank and line end.
constexpr std::size_t kNumberRoom = kMaxNumberText + 3;
// The most one piece writes: the blank, a label's block, a block of blanks
// (the gap), the glyph's room, the longest bar in blocks, the number's room,
// and the longest axis line (the indent's blanks modulo the line width, the
// glyph, the line end).
constexpr std::size_t kLongestAxisLine = kChartLineWidth - 1 + kGlyphRoom + 2;
constexpr std::size_t kAxisBlock = 32;  // the axis line is copied in blocks of this
constexpr std::size_t kAxisRoom = (kLongestAxisLine + kAxisBlock - 1) / kAxisBlock * kAxisBlock;
constexpr std::size_t kLineRoom = 1024;
static_assert(kLongestBlockBar % kBarBlock == 0, "a bar's blocks end within its room");
static_assert(1 + LabelTable::kReadAhead + kBlankBlock + kGlyphRoom + kLongestBlockBar +
                      kNumberRoom + kAxisRoom <=
                  kLineRoom,
              "one piece fits its room");

// The bytes that every record's lines share, made once.
struct PlainParts {
  std::string axisLine;     // the axis line
  std::string axisBlocks;   // the same, then blanks to the end of its last block
  std::string gapAndGlyph;  // the longest gap's blanks, then the axis glyph
  std::size_t glyphBytes;
  char glyph[kGlyphRoom];
  // The blank after the number and the line end: three bytes copied, the
  // first numberEndBytes of them kept.
  char numberEnd[3];
  std::size_t numberEndBytes;
  char barBlock[kBarBlock];  // a one-byte graph character, a block of it
};

PlainParts plainPartsOf(TextMode mode, int indent, std::string_view graph) {
  PlainParts parts{};
  std::memset(parts.barBlock, graph.empty() ? ' ' : graph[0], kBarBlock);
  parts.axisLine.assign(static_cast<std::size_t>(indent) % kChartLineWidth, ' ');
  parts.axisLine.append(axisGlyph(mode));
  parts.axisLine.append(lineEndBytes(mode));
  parts.axisBlocks = parts.axisLine;
  parts.axisBlocks.resize(kAxisRoom, ' ');
  // A gap is below the line width's blanks: runs of blanks are taken modulo it.
  parts.gapAndGlyph.assign(kChartLineWidth - 1, ' ');
  parts.gapAndGlyph.append(axisGlyph(mode));
  parts.glyphBytes = axisGlyph(mode).size();
  std::memcpy(parts.glyph, axisGlyph(mode).data(), parts.glyphBytes);
  const std::string_view end = lineEndBytes(mode);
  parts.numberEnd[0] = ' ';
  parts.numberEnd[1] = end[0];
  parts.numberEnd[2] = end.size() > 1 ? end[1] : end[0];
  parts.numberEndBytes = 1 + end.size();
  return parts;
}

// The number's text, the blank after it and the line end at `out` (room for
// kNumberRoom bytes); returns their length.
std::size_t putNumberLineEnd(char* out, Single value, const PlainParts& parts) {
  const std::size_t length = formatNumberText(value, out);
  std::memcpy(out + length, parts.numberEnd, sizeof parts.numberEnd);
  return length + (parts.numberEndBytes == 3 ? 3u : 2u);  // two or three, as the compiler sees
}

// The bar line up to its number, item by item: a label or a gap too long for
// the blocks, a long bar, or a bar that cannot be drawn.
void appendLabelPart(ChartFileChannel& channel, std::string_view label,
                     std::string_view gapAndGlyph) {
  channel.appendBytes(" ");
  channel.appendBytes(label);
  channel.appendBytes(gapAndGlyph);
}

// `labelColumns` is the widest label's width; it is below 2^15 here (the
// first axis line raised 6 otherwise), so the gap is exact in integers.
// A label is never wider than the widest, so the gap is at least 1.
void writePlainLines(ChartFileChannel& channel, const ChartSource& source, const RecordLine& record,
                     int labelColumns, const PlainParts& parts) {
  const ChartMetrics& m = source.metrics;
  const std::string_view graph = source.graphChar;
  const std::string_view label = record.label;
  // The check point item by item makes here follows the record's own with
  // nothing between them.
  const auto spaces =
      static_cast<std::size_t>(labelColumns - static_cast<long>(record.labelWidth) + 1);
  // The gap's blanks and the glyph in one: the end of the shared run.
  auto gapAndGlyph = [&] {
    return std::string_view(parts.gapAndGlyph)
        .substr(parts.gapAndGlyph.size() - parts.glyphBytes - spaces % kChartLineWidth);
  };
  long count = 0;
  if (std::optional<RunError> failure =
          failureOf([&] { count = barLength(record.value, m.barAreaWidth, m.maxValue); })) {
    appendLabelPart(channel, label, gapAndGlyph());
    channel.endAppendedLine();
    throw *failure;
  }
  const std::size_t barBytes = static_cast<std::size_t>(count) * graph.size();
  if (label.size() > LabelTable::kReadAhead || spaces > kBlankBlock ||
      barBytes > kLongestBlockBar) {
    appendLabelPart(channel, label, gapAndGlyph());
    if (graph.size() == 1) {
      channel.appendRun(graph[0], barBytes);
    } else {
      for (long i = 0; i < count; ++i) channel.appendBytes(graph);
    }
    checkPoint();
    char text[kNumberRoom];
    channel.appendBytes(std::string_view(text, putNumberLineEnd(text, record.value, parts)));
    channel.endAppendedLine();
    checkPoint();
    channel.appendBytes(parts.axisLine);
    channel.endAppendedLine();
    return;
  }

  // Both lines are made in place after the bytes the channel holds.
  char* const line = channel.appendRoom(kLineRoom);
  char* p = line;
  *p++ = ' ';
  // The table keeps a block's room after every label.
  if (!label.empty()) std::memcpy(p, label.data(), LabelTable::kReadAhead);
  p += label.size();
  std::memset(p, ' ', kBlankBlock);
  p += spaces;
  std::memcpy(p, parts.glyph, kGlyphRoom);
  p += parts.glyphBytes;
  if (graph.size() == 1) {
    // Most bars fit the first block.
    std::memcpy(p, parts.barBlock, kBarBlock);
    for (std::size_t at = kBarBlock; at < barBytes; at += kBarBlock)
      std::memcpy(p + at, parts.barBlock, kBarBlock);
  } else {
    for (std::size_t at = 0; at < barBytes; at += graph.size())
      copyBytes(p + at, graph.data(), graph.size());
  }
  p += barBytes;
  const auto barLineEnd = static_cast<std::size_t>(p - line);
  p += putNumberLineEnd(p, record.value, parts);
  const auto numberEnd = static_cast<std::size_t>(p - line);
  // Most axis lines fit the first two blocks.
  std::memcpy(p, parts.axisBlocks.data(), 2 * kAxisBlock);
  for (std::size_t at = 2 * kAxisBlock; at < parts.axisLine.size(); at += kAxisBlock)
    std::memcpy(p + at, parts.axisBlocks.data() + at, kAxisBlock);
  p += parts.axisLine.size();
  if (!checkPointDue() && channel.batchHolds(numberEnd)) [[likely]] {
    // Neither the check points between the pieces nor a batch handed on
    // after the bar line has anything to act on.
    channel.keepAppended(static_cast<std::size_t>(p - line));
    channel.endAppendedLine();
    return;
  }
  // Piece by piece: a check point may write, so the number is taken out of
  // the room first.
  char number[kNumberRoom];
  std::memcpy(number, line + barLineEnd, numberEnd - barLineEnd);
  channel.keepAppended(barLineEnd);
  checkPoint();
  channel.appendBytes(std::string_view(number, numberEnd - barLineEnd));
  channel.endAppendedLine();
  checkPoint();
  channel.appendBytes(parts.axisLine);
  channel.endAppendedLine();
}

#endif  // ZUNTA_CAREFUL_ONLY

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
  const int indent = writeChartHead(channel, source);
  writeAxisLine(channel, indent);
  const PlainParts parts = plainPartsOf(channel.textMode(), indent, source.graphChar);
  return writeRecords(order, source, pauseIfDue, [&](const RecordLine& record) {
    writePlainLines(channel, source, record, indent - 2, parts);
  });
#endif
}

}  // namespace zunta
