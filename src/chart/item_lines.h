#pragma once

#include <string_view>

#include "chart/chart_layout.h"
#include "chart/chart_look.h"
#include "console/output_channel.h"

namespace zunta {

/// The careful way: a record's lines item by item, on any channel, with a
/// check point before each line and before the bar line's number.
class ItemLineWriter {
 public:
  /// After the chart's head: `indent` is the axis lines' indent.
  ItemLineWriter(OutputChannel& channel, std::string_view graph, const ChartPicture& picture,
                 int indent)
      : channel_(channel), graph_(graph), picture_(picture), indent_(indent) {}

  void writeAxisLine();
  /// Writes `row`'s bar line, then its axis line unless compact and not the
  /// `last`; a row that fails raises its error after the glyph.
  void write(const BarRow& row, bool last);

 private:
  OutputChannel& channel_;
  std::string_view graph_;
  const ChartPicture& picture_;
  int indent_;
};

}  // namespace zunta
