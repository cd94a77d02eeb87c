#pragma once

#ifndef ZUNTA_CAREFUL_ONLY

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "bytes/byte_buffer.h"
#include "chart/chart_layout.h"
#include "chart/chart_look.h"
#include "chart/value_format.h"
#include "console/output_channel.h"
#include "data/data_table.h"
#include "errors/run_error.h"
#include "stop/stop_key_trap.h"
#include "text/text_mode.h"

namespace zunta {

/// The quick way for a chart file, whose items are plain bytes: a bar row's
/// bar line and axis line made in one piece, in place in the channel's batch
/// (`ChartFileChannel::appendRoom`), from blocks of fixed size, so that no
/// branch depends on a label's length.
///
/// Contract: for every record, the same bytes, the same check points (with
/// nothing between them that item by item would not do) and the same errors
/// as the item-by-item lines. Where a check point is due, or the batch would
/// be handed on after the bar line, the lines go piece by piece; a label, a
/// gap or a bar too long for the blocks, or a bar that cannot be drawn, goes
/// through the channel's appends. The worst case of one piece is stated and
/// checked at compile time below. Rows of exact counts go item by item: the
/// format here prints the values themselves. The rows' labels and texts as
/// written lie in LabelTables.
class PlainLineWriter {
 public:
  /// An axis glyph has at most this many bytes.
  static constexpr std::size_t kGlyphRoom = 4;
  /// A bar is copied in blocks of this, whole characters of one to four
  /// bytes each.
  static constexpr std::size_t kBarBlock = 96;
  static_assert(kBarBlock % 12 == 0, "a block holds whole characters of 1 to 4 bytes");
  /// A one-byte character's bar is copied in blocks of this.
  static constexpr std::size_t kSmallBarBlock = 32;
  static_assert(kBarBlock % kSmallBarBlock == 0, "both kinds of blocks end within the room");

  /// After the chart's head: `indent` is the axis lines' indent; `compact`
  /// as the picture's; the values are printed in `format`. The rows' labels
  /// lie in a LabelTable.
  PlainLineWriter(ChartFileChannel& channel, std::string_view graph, int indent, bool compact,
                  ValueFormat format);

  /// Writes `row`'s two lines (its bar line alone, compact, unless it is the
  /// `last`). `kPicture` false: the old picture, whose lines need no look at
  /// the picture's options. `kKind`: the format's kind.
  template <bool kPicture, ValueFormat::Kind kKind>
  void write(const BarRow& row, bool last);

 private:
  static constexpr std::size_t kChartLineWidth = ChartFileChannel::kWidth;
  static constexpr std::size_t kBlankBlock = 64;  // a gap up to this is one block of blanks
  static constexpr std::size_t kLongestBlockBar = 6 * kBarBlock;
  // The value's text with the room its format asks, a blank and the line end.
  static constexpr std::size_t kNumberRoom = ValueFormat::kRoom + 3;
  // The most one piece writes: the blank, a label's block, a block of blanks
  // (the gap), the glyph's room, the longest bar in blocks, the number's
  // room, and the longest axis line (the indent's blanks modulo the line
  // width, the glyph, the line end).
  static constexpr std::size_t kLongestAxisLine = kChartLineWidth - 1 + kGlyphRoom + 2;
  static constexpr std::size_t kAxisBlock = 32;  // the axis line is copied in blocks of this
  static constexpr std::size_t kAxisRoom =
      (kLongestAxisLine + kAxisBlock - 1) / kAxisBlock * kAxisBlock;
  static constexpr std::size_t kLineRoom = 1280;
  // An eighth block's bytes, after the bar's full ones.
  static constexpr std::size_t kEighthBytes = 3;
  static_assert(kLongestBlockBar % kBarBlock == 0, "a bar's blocks end within its room");
  static_assert(1 + LabelTable::kReadAhead + kBlankBlock + kGlyphRoom + kLongestBlockBar +
                        kEighthBytes + kNumberRoom + kAxisRoom <=
                    kLineRoom,
                "one piece fits its room");
  static_assert(kLineRoom <= ChartFileChannel::kBatchSpare, "a batch holds its last piece");

  // The bytes that every record's lines share, made once.
  struct Parts {
    std::string axisLine;     // the axis line
    std::string axisBlocks;   // the same, then blanks to the end of its last block
    std::string gapAndGlyph;  // the longest gap's blanks, then the axis glyph
    std::size_t glyphBytes;
    char glyph[kGlyphRoom];
    // The blank after the number where the format has one, and the line end:
    // three bytes copied, the first numberEndBytes of them kept.
    char numberEnd[3];
    std::size_t numberEndBytes;
    char barBlock[kBarBlock];  // the graph character, a block of it
  };

  // The number's text, its blank and the line end at `out`; their length.
  template <ValueFormat::Kind kKind>
  std::size_t putNumberLineEnd(char* out, const BarRow& row) const;
  // The gap's blanks and the glyph in one: the end of the shared run.
  std::string_view gapAndGlyph(std::size_t spaces) const;
  // The bar line's blank, label, gap and glyph, through the channel's appends.
  void appendUpToGlyph(const BarRow& row) {
    channel_.appendBytes(" ");
    channel_.appendBytes(row.label);
    channel_.appendBytes(gapAndGlyph(static_cast<std::size_t>(row.gap)));
  }
  // The bar line's number and end, then (unless compact) the axis line, each
  // after a check point of its own; the first is the caller's.
  void appendNumberAndAxis(std::string_view number, bool axis);
  // Through the channel's appends, for what the blocks cannot hold; apart
  // from the common way, so that it stays out of that way's code.
  template <ValueFormat::Kind kKind>
  void writeByAppends(const BarRow& row, bool axis);
  // In place: both lines, then kept whole or handed on piece by piece.
  template <bool kPicture, ValueFormat::Kind kKind>
  void writeInPlace(const BarRow& row, std::size_t barBytes, bool axis);

  ChartFileChannel& channel_;
  std::string_view graph_;
  bool compact_;
  ValueFormat format_;
  Parts parts_{};
};

// Inline: the renderer writes record after record through them.

template <ValueFormat::Kind kKind>
inline std::size_t PlainLineWriter::putNumberLineEnd(char* out, const BarRow& row) const {
  const std::size_t length = ValueFormat::writeAs<kKind>(row.value, row.memo, row.text, out);
  std::memcpy(out + length, parts_.numberEnd, sizeof parts_.numberEnd);
  // Two or three with the blank after, one or two without, as the compiler sees.
  if constexpr (kKind == ValueFormat::Kind::kSevenDigits)
    return length + (parts_.numberEndBytes == 3 ? 3u : 2u);
  return length + (parts_.numberEndBytes == 2 ? 2u : 1u);
}

inline std::string_view PlainLineWriter::gapAndGlyph(std::size_t spaces) const {
  return std::string_view(parts_.gapAndGlyph)
      .substr(parts_.gapAndGlyph.size() - parts_.glyphBytes - spaces % kChartLineWidth);
}

template <bool kPicture, ValueFormat::Kind kKind>
[[gnu::always_inline]] inline void PlainLineWriter::write(const BarRow& row, bool last) {
  // The check point item by item makes here follows the record's own with
  // nothing between them.
  if (row.failure != 0) [[unlikely]] {
    // The bar line up to its glyph, as item by item, then the error.
    appendUpToGlyph(row);
    channel_.endAppendedLine();
    throw row.error();
  }
  const std::size_t barBytes = static_cast<std::size_t>(row.cells) * graph_.size();
  const bool axis = !kPicture || !compact_ || last;
  if (row.label.size() > LabelTable::kReadAhead ||
      static_cast<std::size_t>(row.gap) > kBlankBlock || barBytes > kLongestBlockBar) {
    // A copy made here alone, so that the common way keeps the row out of
    // memory.
    const BarRow copy = row;
    return writeByAppends<kKind>(copy, axis);
  }
  writeInPlace<kPicture, kKind>(row, barBytes, axis);
}

template <bool kPicture, ValueFormat::Kind kKind>
[[gnu::always_inline]] inline void PlainLineWriter::writeInPlace(const BarRow& row,
                                                                 std::size_t barBytes, bool axis) {
  const std::string_view label = row.label;
  char* const line = channel_.appendRoom(kLineRoom);
  char* p = line;
  *p++ = ' ';
  // The table keeps a block's room after every label.
  if (!label.empty()) std::memcpy(p, label.data(), LabelTable::kReadAhead);
  p += label.size();
  std::memset(p, ' ', kBlankBlock);
  p += row.gap;
  std::memcpy(p, parts_.glyph, kGlyphRoom);
  p += parts_.glyphBytes;
  // Most bars of one-byte characters fit the first small block.
  if (graph_.size() == 1) {
    std::memcpy(p, parts_.barBlock, kSmallBarBlock);
    for (std::size_t at = kSmallBarBlock; at < barBytes; at += kSmallBarBlock)
      std::memcpy(p + at, parts_.barBlock, kSmallBarBlock);
  } else {
    for (std::size_t at = 0; at < barBytes; at += kBarBlock)
      std::memcpy(p + at, parts_.barBlock, kBarBlock);
  }
  p += barBytes;
  // The old picture has no blocks.
  if (kPicture && row.eighths > 0) {
    copyBytes(p, kEighthBlocks[row.eighths].data(), kEighthBytes);
    p += kEighthBytes;
  }
  const auto barLineEnd = static_cast<std::size_t>(p - line);
  p += putNumberLineEnd<kKind>(p, row);
  const auto numberEnd = static_cast<std::size_t>(p - line);
  if (axis) {
    // Most axis lines fit the first two blocks.
    std::memcpy(p, parts_.axisBlocks.data(), 2 * kAxisBlock);
    for (std::size_t at = 2 * kAxisBlock; at < parts_.axisLine.size(); at += kAxisBlock)
      std::memcpy(p + at, parts_.axisBlocks.data() + at, kAxisBlock);
    p += parts_.axisLine.size();
  }
  if (!checkPointDue() && channel_.batchHolds(numberEnd)) [[likely]] {
    // Neither the check points between the pieces nor a batch handed on
    // after the bar line has anything to act on.
    channel_.keepAppended(static_cast<std::size_t>(p - line));
    channel_.endAppendedLine();
    return;
  }
  // Piece by piece: a check point may write, so the number is taken out of
  // the room first.
  char number[kNumberRoom];
  std::memcpy(number, line + barLineEnd, numberEnd - barLineEnd);
  channel_.keepAppended(barLineEnd);
  checkPoint();
  appendNumberAndAxis(std::string_view(number, numberEnd - barLineEnd), axis);
}

inline void PlainLineWriter::appendNumberAndAxis(std::string_view number, bool axis) {
  channel_.appendBytes(number);
  channel_.endAppendedLine();
  if (!axis) return;
  checkPoint();
  channel_.appendBytes(parts_.axisLine);
  channel_.endAppendedLine();
}

}  // namespace zunta

#endif  // ZUNTA_CAREFUL_ONLY
