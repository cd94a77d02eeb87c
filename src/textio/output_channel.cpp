/*
 * Collects formatted output in pending_ and keeps column_ in step with it, so that line breaks and
 * print zones can be worked out from the column alone. Text and number writes run the width check,
 * add their bytes and terminator, then hand the batch to the sink. The console and the chart file
 * share this path but differ in line width and in how bytes are changed and counted.
 */
#include "textio/output_channel.h"

#include <cstdint>

#include "textio/number_text.h"
#include "textio/sjis_text.h"

namespace zunta {

namespace {

constexpr int kConsoleWidth = 80;
constexpr int kChartFileWidth = 255;
constexpr int kZoneWidth = 14;

}  // namespace

OutputChannel::OutputChannel(Kind kind, ByteSink& sink)
    : kind_(kind), sink_(sink), lineWidth_(kind == Kind::kConsole ? kConsoleWidth : kChartFileWidth) {}

void OutputChannel::flush() {
  if (pending_.empty()) return;
  sink_.put(pending_);
  pending_.clear();
}

// The check comes before an item, not within it, so a text that starts below the width runs past
// it unbroken.
void OutputChannel::startCheck() {
  // The chart file's width stands for "unlimited": its lines are never broken.
  if (kind_ == Kind::kConsole && column_ >= lineWidth_ && column_ != 0) {
    pending_ += "\r\n";
    column_ = 0;
  }
}

void OutputChannel::putText(std::string_view bytes) {
  if (kind_ == Kind::kChartFile) {
    pending_.append(bytes);
    for (char c : bytes) {
      auto b = static_cast<std::uint8_t>(c);
      if (b == '\r') {
        column_ = 0;
      } else if (b >= 0x20) {
        // The column wraps from 255 to 0; control bytes other than CR, LF included, leave it
        // alone.
        column_ = (column_ + 1) & 0xFF;
      }
    }
    return;
  }
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t length = charLength(bytes, i);
    auto b = static_cast<std::uint8_t>(bytes[i]);
    if (length == 2) {
      pending_.append(bytes.substr(i, 2));
      column_ += 2;
    } else if (b == '\r' || b == '\n') {
      pending_ += "\r\n";
      column_ = 0;
    } else {
      pending_ += static_cast<char>(b);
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

void OutputChannel::putBlanks(int count) {
  pending_.append(static_cast<std::size_t>(count), ' ');
  column_ += count;
  if (kind_ == Kind::kChartFile) column_ &= 0xFF;
}

void OutputChannel::terminate(Terminator terminator) {
  if (terminator == Terminator::kNextZone) zone();
  if (terminator == Terminator::kLineEnd) lineEnd();
}

void OutputChannel::writeText(std::string_view bytes, Terminator terminator) {
  startCheck();
  putText(bytes);
  terminate(terminator);
  flush();
}

void OutputChannel::writeNumber(Single value, Terminator terminator) {
  writeText(numberText(value) + ' ', terminator);
}

void OutputChannel::writeInteger(std::int64_t value, Terminator terminator) {
  writeText(integerText(value) + ' ', terminator);
}

void OutputChannel::writeRepeated(std::string_view item, long count) {
  for (long i = 0; i < count; ++i) {
    startCheck();
    putText(item);
    if (pending_.size() >= 4096) flush();
  }
  flush();
}

void OutputChannel::writeSpaces(int count) {
  if (count < 0) count = 0;
  // On the console 85 blanks shrink to 5, and 80 to none.
  putBlanks(count % lineWidth_);
  flush();
}

// A zone is entered only if it fits whole. On the console column 50 gets 6 blanks to reach 56, but
// from 56 the next zone would end at 84, past 80, so a new line starts.
void OutputChannel::zone() {
  int step = kZoneWidth - column_ % kZoneWidth;
  if (column_ + step + kZoneWidth <= lineWidth_) {
    putBlanks(step);
  } else if (column_ != 0) {
    lineEnd();
  }
}

void OutputChannel::lineEnd() {
  pending_ += "\r\n";
  column_ = 0;
}

void OutputChannel::nextZone() {
  zone();
  flush();
}

void OutputChannel::endLine() {
  lineEnd();
  flush();
}

}  // namespace zunta
