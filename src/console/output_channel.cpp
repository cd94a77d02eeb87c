#include "console/output_channel.h"

#include <cstdint>
#include <string>

#include "number/number_text.h"
#include "text/screen_text.h"
#include "text/text_mode.h"

namespace zunta {

// The core: holding and handing on.

void OutputChannel::writeInteger(std::int64_t value, Terminator terminator) {
  writeText(integerText(value) + ' ', terminator);
}

void OutputChannel::writeOutside(std::string_view bytes) {
  flush();
  sink_.put(bytes);
}

void OutputChannel::flush() {
  if (pending_.empty()) return;
  handingOn(pending_.view());
  handedOn_ += pending_.size();
  // Cleared first: a sink that fails must not see these bytes again.
  struct Clear {
    ByteBuffer& buffer;
    ~Clear() { buffer.clear(); }
  } clear{pending_};
  sink_.put(pending_.view());
}

void OutputChannel::flushBatches() {
  // Whole batches counted from the channel's first byte: a file then takes
  // writes that begin and end on its own large boundaries, which the kernel
  // does markedly faster. The bytes after the last boundary stay.
  std::size_t whole = (handedOn_ + pending_.size()) / kFlushSize * kFlushSize - handedOn_;
  std::string_view batch = pending_.view().substr(0, whole);
  handingOn(batch);
  handedOn_ += whole;
  struct Drop {  // also when the sink fails: it must not see these bytes again
    ByteBuffer& buffer;
    std::size_t count;
    ~Drop() { buffer.dropFront(count); }
  } drop{pending_, whole};
  sink_.put(batch);
}

// The console, redirected.

void ConsoleChannel::writeText(std::string_view bytes, Terminator terminator) {
  startCheck();
  putText(bytes);
  terminate(terminator);
  flushWhenLarge();
}

void ConsoleChannel::writeRepeated(std::string_view item, long count) {
  if (count <= 0) return;
  auto b = item.size() == 1 ? static_cast<std::uint8_t>(item[0]) : 0;
  if (item.size() == 1 && b >= 0x20 && b < 0x7F) {
    // One column each: a full line is broken before the next item.
    while (count > 0) {
      startCheck();
      long room = column_ < width_ ? width_ - column_ : 1;
      long run = count < room ? count : room;
      pending_.append(static_cast<std::size_t>(run), item[0]);
      column_ += static_cast<int>(run);
      count -= run;
    }
    return flushWhenLarge();
  }
  for (long i = 0; i < count; ++i) {
    startCheck();
    putText(item);
    flushWhenLarge();
  }
}

void ConsoleChannel::writeSpaces(int count) {
  if (count < 0) count = 0;
  putBlanks(count % width_);
  flushWhenLarge();
}

void ConsoleChannel::startCheck() {
  if (column_ >= width_ && column_ != 0) {
    pending_.append(lineBreakBytes());
    column_ = 0;
  }
}

void ConsoleChannel::putText(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t length = charLength(mode_, bytes, i);
    auto b = static_cast<std::uint8_t>(bytes[i]);
    if (length > 1 || b >= 0x80) {
      std::string_view character = bytes.substr(i, length);
      pending_.append(character);
      column_ += charWidth(mode_, character);
    } else if (b == '\r' || b == '\n') {
      pending_.append(lineEndBytes(mode_));
      column_ = 0;
    } else {
      pending_.push(static_cast<char>(b));
      if (b == '\t') {
        column_ = (column_ / 8 + 1) * 8;
      } else if (b == 0x0B || b == 0x0C) {
        column_ = 0;
      } else {
        column_ += 1;
      }
    }
    i += length;
  }
}

void ConsoleChannel::putBlanks(int count) {
  pending_.append(static_cast<std::size_t>(count), ' ');
  column_ += count;
}

void ConsoleChannel::terminate(Terminator terminator) {
  if (terminator == Terminator::kNextZone) {
    int step = kZoneWidth - column_ % kZoneWidth;
    if (column_ + step + kZoneWidth <= width_) {
      putBlanks(step);
    } else if (column_ != 0) {
      lineEnd();
    }
  }
  if (terminator == Terminator::kLineEnd) lineEnd();
}

void ConsoleChannel::lineEnd() {
  pending_.append(lineBreakBytes());
  // Console lines go out whole, so a prompt shows before its key wait.
  column_ = 0;
  flush();
}

// The console on a terminal.

void ScreenChannel::putText(std::string_view bytes) {
  // A lead byte pairs only with a byte of the same item.
  std::string shown;
  screen_.append(bytes, shown, column_);
  screen_.finish(shown, column_);
  pending_.append(shown);
}

void ScreenChannel::putBlanks(int count) {
  // On the screen a blank wraps like any character.
  while (count > 0) {
    if (column_ >= width_) {
      pending_.append("\r\n");
      column_ = 0;
    }
    int run = count < width_ - column_ ? count : width_ - column_;
    pending_.append(static_cast<std::size_t>(run), ' ');
    column_ += run;
    count -= run;
  }
}

// The chart file.

namespace {

// The chart file's column after `bytes`, from `column` before them: the
// columns of the characters from 0x20 on since the last line end, in 8 bits.
int chartColumnAfter(TextMode mode, int column, std::string_view bytes) {
  std::size_t lastEnd = bytes.find_last_of(mode == TextMode::kShiftJis ? "\r" : "\r\n");
  if (lastEnd != std::string_view::npos) {
    column = 0;
    bytes.remove_prefix(lastEnd + 1);
  }
  if (mode == TextMode::kShiftJis) {
    for (char c : bytes) column += static_cast<std::uint8_t>(c) >= 0x20;
  } else {
    for (std::size_t pos = 0; pos < bytes.size();) {
      std::size_t length = charLength(mode, bytes, pos);
      if (static_cast<std::uint8_t>(bytes[pos]) >= 0x20)
        column += charWidth(mode, bytes.substr(pos, length));
      pos += length;
    }
  }
  return column & 0xFF;
}

}  // namespace

ChartFileChannel::ChartFileChannel(ByteSink& file, TextMode mode) : OutputChannel(file, mode) {
  // A batch fills before it is handed on: one block for it, so it is never
  // copied as it grows. Below 128 KiB it is taken from the memory the run
  // already has (pages the data file's reads and the sort left), not from
  // pages mapped for it alone.
  pending_.reserve(kFlushSize + kBatchSpare);
}

int ChartFileChannel::column() const {
  return chartColumnAfter(mode_, column_, pending_.view());
}

void ChartFileChannel::handingOn(std::string_view bytes) {
  column_ = chartColumnAfter(mode_, column_, bytes);
}

void ChartFileChannel::writeText(std::string_view bytes, Terminator terminator) {
  // No start check and no columns to keep item by item.
  pending_.append(bytes);
  if (terminator == Terminator::kNextZone) {
    int now = column();
    int step = kZoneWidth - now % kZoneWidth;
    if (now + step + kZoneWidth <= kWidth) {
      pending_.append(static_cast<std::size_t>(step), ' ');
    } else if (now != 0) {
      pending_.append(lineEndBytes(mode_));
    }
  }
  if (terminator == Terminator::kLineEnd) pending_.append(lineEndBytes(mode_));
  flushWhenLarge();
}

void ChartFileChannel::writeRepeated(std::string_view item, long count) {
  if (count <= 0) return;
  if (item.size() == 1) {
    // One byte many times: the same bytes and column as item by item.
    pending_.append(static_cast<std::size_t>(count), item[0]);
    return flushWhenLarge();
  }
  for (long i = 0; i < count; ++i) {
    pending_.append(item);
    flushWhenLarge();
  }
}

void ChartFileChannel::putOutHeld() {
  flush();
  sink_.flushFullBlocks();
}

}  // namespace zunta
