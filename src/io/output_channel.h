#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "io/byte_buffer.h"
#include "io/byte_sink.h"
#include "number/single.h"
#include "text/screen_text.h"
#include "text/text_mode.h"

namespace zunta {

/// How a text or number item ends.
enum class Terminator { kNone, kNextZone, kLineEnd };

/// A channel that print items are written to: the console (80 columns, the
/// start check; redirected, CR and LF written as CR LF and no character wrap;
/// on a terminal, the screen form of the text with lines broken at column 80)
/// or the chart file (unlimited lines, an 8-bit column count of the bytes of
/// 0x20 and above since the last CR).
class OutputChannel {
 public:
  enum class Kind { kConsole, kScreen, kChartFile };
  /// The chart file's line width: runs of blanks there are taken modulo it.
  static constexpr int kChartFileWidth = 255;

  OutputChannel(Kind kind, ByteSink& sink, TextMode mode = TextMode::kShiftJis);

  /// The text mode the channel writes in from now on: its line ends and how
  /// it counts columns.
  void setTextMode(TextMode mode) {
    mode_ = mode;
    screen_.setMode(mode);
  }
  TextMode textMode() const { return mode_; }

  /// The current column, 0 at the start of a line.
  int column() const;

  /// A text item: the start check, the bytes, then the terminator.
  void writeText(std::string_view bytes, Terminator terminator = Terminator::kNone) {
    if (kind_ == Kind::kChartFile && terminator != Terminator::kNextZone) {
      // The chart file has no start check and no columns to keep item by item.
      pending_.append(bytes);
      if (terminator == Terminator::kLineEnd) pending_.append(lineEndBytes(mode_));
      return flushWhenLarge();
    }
    writeItem(bytes, terminator);
  }
  /// A number item: the number's text and one blank, as a text item.
  void writeNumber(Single value, Terminator terminator);
  void writeInteger(std::int64_t value, Terminator terminator);
  /// `count` text items of the one-character text `item`, each without a
  /// terminator; the same bytes as that many writeText calls.
  void writeRepeated(std::string_view item, long count);
  /// A run of blanks: a negative count is 0, the count is taken modulo the line width.
  void writeSpaces(int count) {
    if (count < 0) count = 0;
    if (kind_ == Kind::kChartFile) {
      pending_.append(static_cast<std::size_t>(count % kChartFileWidth), ' ');
      return flushWhenLarge();
    }
    writeBlankItem(count);
  }
  /// True when items without terminators are plain bytes put end to end
  /// (the chart file), so a line can be written in one go with the two below.
  bool itemsArePlainBytes() const { return kind_ == Kind::kChartFile; }
  /// Plain bytes as text items, after what the channel holds.
  void appendBytes(std::string_view bytes) { pending_.append(bytes); }
  /// `count` times the byte `c`, as text items.
  void appendRun(char c, std::size_t count) { pending_.append(count, c); }
  /// Ends a line made of the two above: full batches are handed on.
  void endAppendedLine() { flushWhenLarge(); }
  /// Bytes that bypass the channel's columns (a beep), after what it holds.
  void writeOutside(std::string_view bytes);
  /// Hands every byte held to the sink. Lines are handed on whole as they
  /// end; whoever acts outside the channel (a prompt's key wait, the error
  /// trap, a failure of the sink) calls this first.
  void flush();

 private:
  void writeItem(std::string_view bytes, Terminator terminator);
  void writeBlankItem(int count);
  void startCheck();
  void putText(std::string_view bytes);
  void putScreenText(std::string_view bytes);
  void screenLineBreak();
  void putBlanks(int count);
  void terminate(Terminator terminator);
  void zone();
  void lineEnd();
  void flushWhenLarge() {
    if (pending_.size() >= kFlushSize) flushBatches();
  }
  void flushBatches();
  // The console's line end: the mode's, or CR LF on a terminal.
  std::string_view lineBreakBytes() const {
    return kind_ == Kind::kScreen ? std::string_view("\r\n") : lineEndBytes(mode_);
  }

  static constexpr std::size_t kFlushSize = 1 << 16;
  static constexpr int kConsoleWidth = 80;

  Kind kind_;
  ByteSink& sink_;
  TextMode mode_;
  int lineWidth_;
  // The console's column, kept item by item. The chart file's is only ever
  // read by a next zone, so it is worked out from the bytes when asked:
  // column_ is then its value at the start of pending_.
  int column_ = 0;
  ByteBuffer pending_;
  ScreenForm screen_;           // the screen's rendering (kScreen)
  std::uint64_t handedOn_ = 0;  // bytes given to the sink so far
};

}  // namespace zunta
