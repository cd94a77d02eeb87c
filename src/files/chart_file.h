#pragma once

#include <memory>
#include <string>

#include "bytes/byte_sink.h"
#include "console/standard_output.h"
#include "text/text_mode.h"

namespace zunta {

/// Channel 2, the chart file, below its print items.
class ChartFile : public ByteSink {
 public:
  /// Puts out the rest and closes; raises the write's RunError after closing.
  virtual void close() = 0;
};

/// A disk file (or a pipe): full 512-byte blocks go out in batches, the rest
/// at the close. A short write to a `regular` file is RunError 61, and so is
/// a close that reports lost writes; see chartWriteErrorNumber for the
/// others. A write that a STOP press abandons drops the rest for good.
/// `lockFd`, when not -1, is the descriptor that holds the file's lock; it is
/// closed after `fd`, so the lock lasts until the chart is out.
std::unique_ptr<ChartFile> diskChartFile(int fd, bool regular, int lockFd = -1);

/// A character device: its bytes go out in pieces of 512, each once it is
/// full, the rest before any console output and at the close; 0x1A is not
/// passed on; every failure is RunError 57.
/// `console` is written out first so the two keep their order. A `terminal`
/// gets the screen form of the text in `mode`, so no data byte reaches it as
/// a control; without `bellRings`, a BEL is shown as a symbol too.
std::unique_ptr<ChartFile> deviceChartFile(int fd, StandardOutput& console, bool terminal,
                                           TextMode mode, bool bellRings = true);

/// SCRN: or CONS:: every byte but 0x1A goes straight into standard output;
/// on a `terminal`, in the screen form of the text, without a line width.
std::unique_ptr<ChartFile> screenChartFile(StandardOutput& out, bool terminal, TextMode mode,
                                           bool bellRings = true);

}  // namespace zunta
