/*
 * Puts a chart's lines on a channel item by item. A record's label, gap, axis glyph, bar and value
 * go out in that order, and the axis line follows unless the chart is compact and more records
 * come. A row that fails throws midway, its label and glyph already written.
 */
#include "chart/item_lines.h"

#include <cstddef>

#include "errors/run_error.h"
#include "stop/stop_key_trap.h"
#include "text/text_mode.h"

namespace zunta {

void writeValueItem(OutputChannel& channel, ValueFormat format, Single value,
                    ValueFormat::Memo memo, std::int64_t count, std::string_view written,
                    Terminator terminator) {
  // One byte beyond the format's room, for the blank that may follow the text.
  char text[ValueFormat::kRoom + 1];
  std::size_t length = format.write(value, memo, count, written, text);
  if (format.blankAfter()) text[length++] = ' ';
  channel.writeText(std::string_view(text, length), terminator);
}

void ItemLineWriter::writeAxisLine() {
  checkPoint();
  channel_.writeSpaces(indent_);
  channel_.writeText("");
  channel_.writeText(axisGlyph(channel_.textMode()), Terminator::kLineEnd);
}

void ItemLineWriter::write(const BarRow& row, bool last) {
  checkPoint();
  channel_.writeSpaces(1);
  channel_.writeText("");
  channel_.writeText(row.label);
  channel_.writeSpaces(static_cast<int>(row.gap));
  channel_.writeText("");
  channel_.writeText(axisGlyph(channel_.textMode()));
  if (row.failure != 0) throw row.error();
  // A bar of no characters gets no colour.
  const bool colored = picture_.color && row.characters() > 0;
  if (colored) channel_.writeControl(kColorStart);
  channel_.writeRepeated(graph_, row.cells);
  // A bar of 20 eighths has 2 cells and 4 eighths: two full blocks, then the half block.
  if (row.eighths > 0) channel_.writeText(kEighthBlocks[row.eighths]);
  if (colored) channel_.writeControl(kColorEnd);
  checkPoint();
  writeValueItem(channel_, format_, row.value, row.memo, row.count, row.text, Terminator::kLineEnd);
  if (!picture_.compact || last) writeAxisLine();
}

}  // namespace zunta
