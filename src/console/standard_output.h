#pragma once

#include <string>
#include <string_view>

#include "bytes/byte_sink.h"
#include "console/terminal_color.h"
#include "platform/posix_io.h"

namespace zunta {

/// Thrown by a write to standard output that its reader has closed (EPIPE),
/// while the run asks for it: the run ends there, as `head` expects.
struct StandardOutputClosed {};

/// The program's one stream to standard output: console text, beeps and a
/// chart sent to SCRN: or CONS: all pass through it, so their bytes keep the
/// order they were written in. Output is held and written in large pieces.
/// A write that fails drops the rest of the output; the run goes on. A write
/// that waits for a reader is abandoned by a STOP press; when it leaves a
/// terminal coloured, the colour's end goes first in the next write.
class StandardOutput final : public ByteSink {
 public:
  /// Writes to the descriptor (1 in the program), a `terminal` or not.
  StandardOutput(int fd, bool terminal);
  /// Keeps every byte in `capture` instead (in-process runs).
  explicit StandardOutput(std::string* capture);
  ~StandardOutput() override;

  /// Output that goes out before any byte is taken (the chart file's held
  /// bytes and full blocks), so a failure there shows before the next
  /// console output; none when null.
  void putOutFirst(HeldOutput* held) { heldFirst_ = held; }

  void put(std::string_view bytes) override;
  /// Bytes that do not put out the held output first (the report of an error outside the trap).
  void putDirect(std::string_view bytes);
  /// Writes out what is held, then `bytes` straight away, taking no memory
  /// (the report of an error when memory has run out).
  void putNow(std::string_view bytes);
  /// Writes out everything held.
  void flush();
  /// While on, a write that finds standard output closed by its reader
  /// throws StandardOutputClosed; the end of the run turns it off.
  void endRunWhenClosed(bool on) { endRunWhenClosed_ = on; }
  /// The file the descriptor writes to; not `ok` for a capture.
  const posix::Identity& file() const { return file_; }
  /// While withheld, every byte is dropped, what is held too: standard
  /// output is, or may be, the data file.
  void withhold(bool withheld) {
    withheld_ = withheld;
    if (withheld) buffer_.clear();
  }
  /// True once a write to standard output has failed.
  bool failed() const { return failed_; }
  /// True once its reader has closed it (EPIPE).
  bool closedByReader() const { return failed_ && failedError_ == kClosedByReader; }
  /// The errno of that failure, 0 for a short write.
  int failedError() const { return failedError_; }

 private:
  /// True when the reader has gone.
  bool writeOut(std::string_view bytes);
  bool writeOutBuffer();
  void endRunIfClosed(bool closed) const;
  /// The terminal took the first `count` bytes of `first` and `second`.
  void noteTaken(std::string_view first, std::string_view second, std::size_t count,
                 bool abandoned);
  void fail(int error) {
    failed_ = true;
    failedError_ = error;
  }

  static const int kClosedByReader;

  int fd_ = -1;
  bool endRunWhenClosed_ = false;
  posix::Identity file_;
  bool terminal_ = false;
  TerminalColor color_;        // what the terminal has taken
  bool colorEndOwed_ = false;  // an abandoned write left the colour on
  std::string* capture_ = nullptr;
  std::string buffer_;
  bool failed_ = false;
  int failedError_ = 0;
  bool withheld_ = false;
  HeldOutput* heldFirst_ = nullptr;
};

}  // namespace zunta
