#pragma once

#include <cstdint>
#include <string_view>

#include "bytes/byte_buffer.h"
#include "bytes/byte_sink.h"
#include "number/single.h"
#include "text/screen_text.h"
#include "text/text_mode.h"

namespace zunta {

/// How a text or number item ends.
enum class Terminator { kNone, kNextZone, kLineEnd };

/// A channel that print items are written to. Its three kinds differ in how
/// they put text, blanks and line ends and how they keep the column:
/// ConsoleChannel, ScreenChannel and ChartFileChannel below. This core holds
/// the bytes and hands them on.
class OutputChannel {
 public:
  virtual ~OutputChannel() = default;
  OutputChannel(const OutputChannel&) = delete;
  OutputChannel& operator=(const OutputChannel&) = delete;

  TextMode textMode() const { return mode_; }

  /// The current column, 0 at the start of a line.
  virtual int column() const = 0;
  /// A text item: the start check, the bytes, then the terminator.
  virtual void writeText(std::string_view bytes, Terminator terminator = Terminator::kNone) = 0;
  /// `count` text items of the one-character text `item`, each without a
  /// terminator; the same bytes as that many writeText calls.
  virtual void writeRepeated(std::string_view item, long count) = 0;
  /// A run of blanks: a negative count is 0, the count is taken modulo the line width.
  virtual void writeSpaces(int count) = 0;

  /// A whole number's text and one blank, as a text item.
  void writeInteger(std::int64_t value, Terminator terminator);
  /// Bytes that bypass the channel's columns (a beep), after what it holds.
  void writeOutside(std::string_view bytes);
  /// A control sequence of the program's own (the bars' colour) as a text
  /// item of no width, without the start check: a terminal gets it as it
  /// is, past the screen form.
  virtual void writeControl(std::string_view bytes) { pending_.append(bytes); }
  /// Hands every byte held to the sink. Lines are handed on whole as they
  /// end; whoever acts outside the channel (a prompt's key wait, the error
  /// trap, a failure of the sink) calls this first.
  void flush();

 protected:
  OutputChannel(ByteSink& sink, TextMode mode) : sink_(sink), mode_(mode) {}

  static constexpr std::size_t kFlushSize = 1 << 16;
  static constexpr int kZoneWidth = 14;

  void flushWhenLarge() {
    if (pending_.size() >= kFlushSize) flushBatches();
  }
  /// Called with the bytes about to be handed on.
  virtual void handingOn(std::string_view) {}

  ByteSink& sink_;
  TextMode mode_;
  ByteBuffer pending_;

 private:
  void flushBatches();
  std::uint64_t handedOn_ = 0;  // bytes given to the sink so far
};

/// The console on redirected standard output: 80 columns and the start
/// check, CR and LF written as the mode's line end, no character wrap.
class ConsoleChannel : public OutputChannel {
 public:
  /// `mode` is the one in force before the data file settles it.
  ConsoleChannel(ByteSink& sink, TextMode mode) : OutputChannel(sink, mode) {}

  /// The text mode the console writes in from now on (settled after the
  /// command line's screens): its line ends and how it counts columns.
  virtual void setTextMode(TextMode mode) { mode_ = mode; }
  /// Columns, 80 unless --width asks for more; set before the chart.
  virtual void setWidth(int columns) { width_ = columns; }
  /// The console's own texts (the usage screen, the prompts, the error and
  /// abort lines) in English: a locale that is not Japanese. The usage
  /// screen's two English lines only where `usageLines` (a terminal); a
  /// script's redirected output gets none of them.
  void setEnglish(bool english, bool usageLines) {
    english_ = english;
    usageLines_ = usageLines;
  }
  bool english() const { return english_; }
  bool showsUsageLines() const { return usageLines_; }

  int column() const final { return column_; }
  void writeText(std::string_view bytes, Terminator terminator = Terminator::kNone) final;
  void writeRepeated(std::string_view item, long count) final;
  void writeSpaces(int count) final;

 protected:
  static constexpr int kDefaultWidth = 80;

  virtual void putText(std::string_view bytes);
  virtual void putBlanks(int count);
  virtual std::string_view lineBreakBytes() const { return lineEndBytes(mode_); }

  int column_ = 0;  // kept item by item
  int width_ = kDefaultWidth;
  bool english_ = false;
  bool usageLines_ = false;

 private:
  void startCheck();
  void terminate(Terminator terminator);
  void lineEnd();
};

/// The console on a terminal: the screen form of the text, lines broken at
/// column 80 and ended by CR LF.
class ScreenChannel final : public ConsoleChannel {
 public:
  ScreenChannel(ByteSink& sink, TextMode mode)
      : ConsoleChannel(sink, mode), screen_(kDefaultWidth, mode) {}

  void setTextMode(TextMode mode) override {
    ConsoleChannel::setTextMode(mode);
    screen_.setMode(mode);
  }
  void setWidth(int columns) override {
    ConsoleChannel::setWidth(columns);
    screen_.setLineWidth(columns);
  }
  /// No BEL rings: the screen shows one as a symbol.
  void silenceBell() { screen_.silenceBell(); }

 private:
  void putText(std::string_view bytes) override;
  void putBlanks(int count) override;
  std::string_view lineBreakBytes() const override { return "\r\n"; }

  ScreenForm screen_;
};

/// The chart file: unlimited lines, an 8-bit column count of the bytes of
/// 0x20 and above since the last CR, and plain bytes appended whole, so that
/// a line can be made in one piece.
class ChartFileChannel final : public OutputChannel, public HeldOutput {
 public:
  /// Runs of blanks are taken modulo this width.
  static constexpr int kWidth = 255;
  /// What a batch may hold past a whole one before it is handed on: a
  /// piece of lines goes in at a time.
  static constexpr std::size_t kBatchSpare = 8192;

  /// `file` is the chart file below the channel, which it puts out with it.
  ChartFileChannel(ByteSink& file, TextMode mode);

  int column() const override;
  void writeText(std::string_view bytes, Terminator terminator = Terminator::kNone) override;
  void writeRepeated(std::string_view item, long count) override;
  void writeSpaces(int count) override {
    if (count < 0) count = 0;
    pending_.append(static_cast<std::size_t>(count % kWidth), ' ');
    flushWhenLarge();
  }

  /// Plain bytes as text items, after what the channel holds.
  void appendBytes(std::string_view bytes) { pending_.append(bytes); }
  /// `count` times the byte `c`, as text items.
  void appendRun(char c, std::size_t count) { pending_.append(count, c); }
  /// Ends a line made of the two above: full batches are handed on.
  void endAppendedLine() { flushWhenLarge(); }
  /// Room for `count` bytes of text items after what the channel holds, to
  /// be written in place; keepAppended(n) keeps the first n of them.
  char* appendRoom(std::size_t count) { return pending_.room(count); }
  void keepAppended(std::size_t count) { pending_.keep(count); }
  /// True when `count` more bytes leave the batch below the size at which it
  /// is handed on.
  bool batchHolds(std::size_t count) const { return pending_.size() + count < kFlushSize; }

  /// Every byte held, then the file's full blocks (it raises their failure).
  void putOutHeld() override;
  /// On a file that shows on a terminal, after what the channel holds.
  void writeControl(std::string_view bytes) override {
    if (!sink_.showsOnATerminal()) return pending_.append(bytes);
    flush();
    sink_.putControl(bytes);
  }

 private:
  void handingOn(std::string_view bytes) override;

  // Only a next zone reads the column, so it is worked out from the bytes
  // when asked: column_ is its value at the start of pending_.
  int column_ = 0;
};

}  // namespace zunta
