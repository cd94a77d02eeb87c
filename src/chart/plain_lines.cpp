/*
 * Prepares once, in the constructor, the byte runs that a chart file's lines share, in the
 * channel's text mode. writeByAppends then makes a record's line from appended pieces: label and
 * glyph, bar, and last the number with its line end.
 */
#include "chart/plain_lines.h"

#ifndef ZUNTA_CAREFUL_ONLY

#include <cstring>
#include <stdexcept>
#include <string>

#include "stop/stop_key_trap.h"
#include "text/text_mode.h"

namespace zunta {

PlainLineWriter::PlainLineWriter(ChartFileChannel& channel, std::string_view graph, int indent,
                                 bool compact, ValueFormat format)
    : channel_(channel), graph_(graph), compact_(compact), format_(format) {
  if (format.kind() == ValueFormat::Kind::kExactCount)
    throw std::logic_error("exact counts are written item by item");
  const TextMode mode = channel.textMode();
  if (graph_.size() <= 1) {
    std::memset(parts_.barBlock, graph_.empty() ? ' ' : graph_[0], kBarBlock);
  } else {
    // A graph of several bytes repeats through the block, so only a multiple of its size ends on a
    // whole character.
    for (std::size_t at = 0; at < kBarBlock; ++at) parts_.barBlock[at] = graph_[at % graph_.size()];
  }
  // Blanks wrap at the line width: an indent of exactly that width leaves none before the glyph.
  parts_.axisLine.assign(static_cast<std::size_t>(indent) % kChartLineWidth, ' ');
  parts_.axisLine.append(axisGlyph(mode));
  parts_.axisLine.append(lineEndBytes(mode));
  parts_.axisBlocks = parts_.axisLine;
  parts_.axisBlocks.resize(kAxisRoom, ' ');
  // A gap is below the line width's blanks: runs of blanks are taken modulo it.
  parts_.gapAndGlyph.assign(kChartLineWidth - 1, ' ');
  parts_.gapAndGlyph.append(axisGlyph(mode));
  parts_.glyphBytes = axisGlyph(mode).size();
  std::memcpy(parts_.glyph, axisGlyph(mode).data(), parts_.glyphBytes);
  std::string numberEnd = format.blankAfter() ? " " : "";
  numberEnd.append(lineEndBytes(mode));
  // Taken before the padding, so it counts only the real bytes; the padding lets the copy below
  // fill the whole array.
  parts_.numberEndBytes = numberEnd.size();
  numberEnd.resize(sizeof parts_.numberEnd, numberEnd.back());
  std::memcpy(parts_.numberEnd, numberEnd.data(), sizeof parts_.numberEnd);
}

template <ValueFormat::Kind kKind>
void PlainLineWriter::writeByAppends(const BarRow& row, bool axis) {
  appendUpToGlyph(row);
  if (graph_.size() == 1) {
    channel_.appendRun(graph_[0], static_cast<std::size_t>(row.cells));
  } else {
    for (long i = 0; i < row.cells; ++i) channel_.appendBytes(graph_);
  }
  if (row.eighths > 0) channel_.appendBytes(kEighthBlocks[row.eighths]);
  checkPoint();
  char text[kNumberRoom];
  appendNumberAndAxis(std::string_view(text, putNumberLineEnd<kKind>(text, row)), axis);
}

// The template's body is in this file, so other files can link only to these kinds; the
// constructor refuses exact counts.
template void PlainLineWriter::writeByAppends<ValueFormat::Kind::kSevenDigits>(const BarRow&, bool);
template void PlainLineWriter::writeByAppends<ValueFormat::Kind::kAsWritten>(const BarRow&, bool);

}  // namespace zunta

#endif  // ZUNTA_CAREFUL_ONLY
