#pragma once

#include <cstdint>
#include <string_view>

#include "chart/chart_layout.h"
#include "chart/chart_look.h"
#include "chart/value_format.h"
#include "console/output_channel.h"

namespace zunta {

/// The careful way: a record's lines item by item, on any channel, with a
/// check point before each line and before the bar line's number.
class ItemLineWriter {
 public:
  /// After the chart's head: `indent` is the axis lines' indent; the values
  /// are printed in `format`.
  ItemLineWriter(OutputChannel& channel, std::string_view graph, const ChartPicture& picture,
                 int indent, ValueFormat format)
      : channel_(channel), graph_(graph), picture_(picture), indent_(indent), format_(format) {}

  void writeAxisLine();
  /// Writes `row`'s bar line, then its axis line unless compact and not the
  /// `last`; a row that fails raises its error after the glyph.
  void write(const BarRow& row, bool last);

 private:
  OutputChannel& channel_;
  std::string_view graph_;
  const ChartPicture& picture_;
  int indent_;
  ValueFormat format_;
};

/// A value as a number item: its text in `format`, with the blank after it
/// where the format has one, as a text item; `memo`, `count` and `written`
/// as a BarRow's.
void writeValueItem(OutputChannel& channel, ValueFormat format, Single value,
                    ValueFormat::Memo memo, std::int64_t count, std::string_view written,
                    Terminator terminator);

}  // namespace zunta
