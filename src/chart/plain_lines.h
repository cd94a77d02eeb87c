#pragma once

#ifndef ZUNTA_CAREFUL_ONLY

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "bytes/byte_buffer.h"
#include "chart/chart_renderer.h"
#include "chart/record_line.h"
#include "console/output_channel.h"
#include "errors/run_error.h"
#include "number/number_text.h"
#include "stop/stop_key_trap.h"
#include "text/text_mode.h"

namespace zunta {

/// The quick way for a chart file, whose items are plain bytes: a record's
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
/// checked at compile time below.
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

  /// After the chart's head: `indent` is the axis lines' indent.
  PlainLineWriter(ChartFileChannel& channel, const ChartSource& source, int indent);

  /// Writes `record`'s two lines (its bar line alone, compact, unless it is
  /// the `last`). `kPicture` false: the old picture, whose lines need no
  /// look at the picture's options.
  template <bool kPicture>
  void write(const RecordLine& record, bool last);

 private:
  static constexpr std::size_t kChartLineWidth = ChartFileChannel::kWidth;
  static constexpr std::size_t kBlankBlock = 64;  // a gap up to this is one block of blanks
  static constexpr std::size_t kLongestBlockBar = 6 * kBarBlock;
  // The number's text with the room formatNumberText asks, its blank and line end.
  static constexpr std::size_t kNumberRoom = kMaxNumberText + 3;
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
    // The blank after the number and the line end: three bytes copied, the
    // first numberEndBytes of them kept.
    char numberEnd[3];
    std::size_t numberEndBytes;
    char barBlock[kBarBlock];  // the graph character, a block of it
  };

  // The number's text, its blank and the line end at `out`; their length.
  std::size_t putNumberLineEnd(char* out, const RecordLine& record) const;
  // The gap's blanks and the glyph in one: the end of the shared run.
  std::string_view gapAndGlyph(std::size_t spaces) const;
  // A bar: `count` graph characters, then with blocks the eighth block of
  // `eighths` (none for 0).
  struct Bar {
    long count;
    int eighths;
  };
  // The bar of blocks, apart from the common bar's way.
  [[gnu::noinline]] Bar blockBarOf(Single value) const {
    const BlockBar blocks = blockBar(value, barArea_, maxValue_);
    return {blocks.full, blocks.eighths};
  }
  // The bar line's blank, label, gap and glyph, through the channel's appends.
  void appendUpToGlyph(const RecordLine& record, std::size_t spaces) {
    channel_.appendBytes(" ");
    channel_.appendBytes(record.label);
    channel_.appendBytes(gapAndGlyph(spaces));
  }
  // The bar line's number and end, then (unless compact) the axis line, each
  // after a check point of its own; the first is the caller's.
  void appendNumberAndAxis(std::string_view number, bool axis);
  // Through the channel's appends, for what the blocks cannot hold.
  void writeByAppends(const RecordLine& record, std::size_t spaces, Bar bar, bool axis);
  // In place: both lines, then kept whole or handed on piece by piece.
  void writeInPlace(const RecordLine& record, std::size_t spaces, std::size_t barBytes, Bar bar,
                    bool axis);

  ChartFileChannel& channel_;
  std::string_view graph_;
  bool blocks_;
  bool compact_;
  Single barArea_;
  Single maxValue_;
  // The widest label's width: below 2^15 here (the first axis line raised
  // 6 otherwise), so a gap is exact in integers.
  long labelColumns_;
  Parts parts_{};
};

// Inline: the renderer writes record after record through them.

inline std::size_t PlainLineWriter::putNumberLineEnd(char* out, const RecordLine& record) const {
  const std::size_t length = formatNumberText(record.value, record.digits, out);
  std::memcpy(out + length, parts_.numberEnd, sizeof parts_.numberEnd);
  return length + (parts_.numberEndBytes == 3 ? 3u : 2u);  // two or three, as the compiler sees
}

inline std::string_view PlainLineWriter::gapAndGlyph(std::size_t spaces) const {
  return std::string_view(parts_.gapAndGlyph)
      .substr(parts_.gapAndGlyph.size() - parts_.glyphBytes - spaces % kChartLineWidth);
}

template <bool kPicture>
[[gnu::always_inline]] inline void PlainLineWriter::write(const RecordLine& record, bool last) {
  // A label is never wider than the widest, so the gap is at least 1. The
  // check point item by item makes here follows the record's own with
  // nothing between them.
  const auto spaces =
      static_cast<std::size_t>(labelColumns_ - static_cast<long>(record.labelWidth) + 1);
  Bar bar{0, 0};
  if (std::optional<RunError> failure = failureOf([&] {
        bar = kPicture && blocks_ ? blockBarOf(record.value)
                                  : Bar{barLength(record.value, barArea_, maxValue_), 0};
      })) {
    // The bar line up to its glyph, as item by item, then the error.
    appendUpToGlyph(record, spaces);
    channel_.endAppendedLine();
    throw *failure;
  }
  const std::size_t barBytes = static_cast<std::size_t>(bar.count) * graph_.size();
  const bool axis = !kPicture || !compact_ || last;
  if (record.label.size() > LabelTable::kReadAhead || spaces > kBlankBlock ||
      barBytes > kLongestBlockBar) {
    return writeByAppends(record, spaces, bar, axis);
  }
  writeInPlace(record, spaces, barBytes, bar, axis);
}

inline void PlainLineWriter::writeInPlace(const RecordLine& record, std::size_t spaces,
                                          std::size_t barBytes, Bar bar, bool axis) {
  const std::string_view label = record.label;
  char* const line = channel_.appendRoom(kLineRoom);
  char* p = line;
  *p++ = ' ';
  // The table keeps a block's room after every label.
  if (!label.empty()) std::memcpy(p, label.data(), LabelTable::kReadAhead);
  p += label.size();
  std::memset(p, ' ', kBlankBlock);
  p += spaces;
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
  if (bar.eighths > 0) {
    copyBytes(p, kEighthBlocks[bar.eighths].data(), kEighthBytes);
    p += kEighthBytes;
  }
  const auto barLineEnd = static_cast<std::size_t>(p - line);
  p += putNumberLineEnd(p, record);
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
