#include "files/chart_file.h"

#include <algorithm>
#include <string>

#include "console/terminal_color.h"
#include "errors/run_error.h"
#include "errors/system_errors.h"
#include "platform/posix_io.h"
#include "text/screen_text.h"

namespace zunta {

namespace {

constexpr std::size_t kBlock = 512;
constexpr char kEndOfFileByte = 0x1A;

class DiskChartFile final : public ChartFile {
 public:
  DiskChartFile(int fd, bool regular, int lockFd) : fd_(fd), lockFd_(lockFd), regular_(regular) {
    buffer_.reserve(kBlock);
  }
  ~DiskChartFile() override {
    if (fd_ >= 0) posix::closeDescriptor(fd_);
    releaseLock();
  }

  void put(std::string_view bytes) override {
    if (fd_ < 0 || dropped_) return;
    // The channel hands on large batches (and its rest before the console
    // writes); their full blocks go out straight from its bytes, and only
    // the part of a block after them is kept here.
    std::size_t total = buffer_.size() + bytes.size();
    if (total < kBlock) {
      buffer_.append(bytes);
      return;
    }
    std::size_t direct = total - total % kBlock - buffer_.size();
    posix::Written w = posix::writeAll(fd_, buffer_, bytes.substr(0, direct), regular_);
    if (w.count == buffer_.size() + direct) {
      buffer_.assign(bytes.substr(direct));
      return;
    }
    // Whatever did not go is kept here alone, so no byte can go twice.
    buffer_.append(bytes);
    buffer_.erase(0, w.count);
    settle(w);
  }

  void flushFullBlocks() override { writeOut(buffer_.size() - buffer_.size() % kBlock); }

  void close() override {
    if (fd_ < 0) return;
    writeOut(buffer_.size());
    int error = posix::closeDescriptor(fd_);
    fd_ = -1;
    releaseLock();
    // Lost writes that the file system reports only now.
    if (error != 0 && !dropped_) throw RunError(chartWriteErrorNumber(error)).onChannel(2);
  }

 private:
  void releaseLock() {
    if (lockFd_ >= 0) posix::closeDescriptor(lockFd_);
    lockFd_ = -1;
  }

  void writeOut(std::size_t size) {
    if (fd_ < 0 || dropped_ || size == 0) return;
    posix::Written w =
        posix::writeAll(fd_, std::string_view(buffer_).substr(0, size), {}, regular_);
    buffer_.erase(0, w.count);
    if (w.count < size) settle(w);
  }

  // After a write that did not take everything: a STOP press drops the rest
  // (the file keeps the clean start it has), anything else is a failure.
  void settle(const posix::Written& w) {
    if (w.abandoned) {
      dropped_ = true;
      buffer_.clear();
      return;
    }
    fail(w.error);  // a short write to a file means no room
  }

  [[noreturn]] void fail(int error) {
    posix::closeDescriptor(fd_);
    fd_ = -1;
    releaseLock();
    buffer_.clear();
    throw RunError(chartWriteErrorNumber(error)).onChannel(2);
  }

  int fd_;
  int lockFd_;
  bool regular_;
  bool dropped_ = false;
  std::string buffer_;
};

// A character device: its bytes (0x1A left out) go out in pieces of
// kBlock, each once it is full, the rest before any console output and at
// the close. A terminal gets the screen form of the bytes instead of the
// bytes themselves. Once a STOP press abandons a write, nothing more is
// written but the colour's end, when the terminal was left coloured.
class DeviceChartFile final : public ChartFile {
 public:
  DeviceChartFile(int fd, StandardOutput& console, bool terminal, TextMode mode, bool bellRings)
      : fd_(fd), console_(console), terminal_(terminal), screen_(0, mode) {
    piece_.reserve(2 * kBlock);
    if (!bellRings) screen_.silenceBell();
  }
  ~DeviceChartFile() override {
    if (fd_ >= 0) posix::closeDescriptor(fd_);
  }

  void put(std::string_view bytes) override {
    if (fd_ < 0 || dropped_) return;
    for (std::size_t start = 0; start < bytes.size();) {
      std::size_t stop = bytes.find(kEndOfFileByte, start);
      if (stop == std::string_view::npos) stop = bytes.size();
      std::string_view run = bytes.substr(start, stop - start);
      start = stop + 1;
      while (!run.empty()) {
        const std::size_t room = kBlock - piece_.size();
        piece_.append(run.substr(0, room));
        run.remove_prefix(std::min(room, run.size()));
        if (piece_.size() == kBlock) writePiece();
        if (fd_ < 0 || dropped_) return;
      }
    }
  }

  // The rest goes out before the console writes on.
  void flushFullBlocks() override { writePiece(); }

  bool showsOnATerminal() const override { return terminal_; }

  void putControl(std::string_view bytes) override {
    if (!terminal_) return put(bytes);
    writePiece();
    if (fd_ < 0 || dropped_) return;
    console_.flush();
    writeShown(bytes);
  }

  void close() override {
    if (fd_ < 0) return;
    writePiece();
    if (fd_ < 0) return;
    if (terminal_ && !dropped_) {
      std::string rest;
      screen_.finish(rest, column_);
      writeShown(rest);
    }
    // Without waiting, as every write once one is abandoned; the console's
    // abort lines come after it.
    if (dropped_ && color_.leftOn()) posix::writeAll(fd_, kColorEnd, {}, false);
    int error = posix::closeDescriptor(fd_);
    fd_ = -1;
    if (error != 0 && !dropped_) throw RunError(err::kDeviceIoError).onChannel(2);
  }

 private:
  void writePiece() {
    if (piece_.empty() || fd_ < 0 || dropped_) return;
    console_.flush();
    std::string bytes = std::move(piece_);
    piece_.clear();
    if (!terminal_) return writeShown(bytes);
    std::string shown;
    screen_.append(bytes, shown, column_);
    writeShown(shown);
  }

  void writeShown(std::string_view bytes) {
    if (dropped_ || bytes.empty()) return;
    posix::Written w = posix::writeAll(fd_, bytes, {}, false);
    if (terminal_) color_.written(bytes.substr(0, w.count));
    if (w.count == bytes.size()) return;
    if (w.abandoned) {
      dropped_ = true;
      return;
    }
    posix::closeDescriptor(fd_);
    fd_ = -1;
    piece_.clear();
    throw RunError(err::kDeviceIoError).onChannel(2);
  }

  int fd_;
  StandardOutput& console_;
  bool terminal_;
  ScreenForm screen_;  // without a line width: the chart's own line ends pass
  int column_ = 0;
  std::string piece_;
  bool dropped_ = false;
  TerminalColor color_;  // what a terminal has taken
};

class ScreenChartFile final : public ChartFile {
 public:
  ScreenChartFile(StandardOutput& out, bool terminal, TextMode mode, bool bellRings)
      : out_(out), terminal_(terminal), screen_(0, mode) {
    if (!bellRings) screen_.silenceBell();
  }

  void put(std::string_view bytes) override {
    std::size_t start = 0;
    std::string shown;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
      if (i == bytes.size() || bytes[i] == kEndOfFileByte) {  // a device passes no 0x1A
        std::string_view piece = bytes.substr(start, i - start);
        if (terminal_) {
          screen_.append(piece, shown, column_);
        } else if (!piece.empty()) {
          out_.putDirect(piece);
        }
        start = i + 1;
      }
    }
    if (!shown.empty()) out_.putDirect(shown);
  }

  bool showsOnATerminal() const override { return terminal_; }

  void putControl(std::string_view bytes) override {
    if (!terminal_) return put(bytes);
    out_.putDirect(bytes);
  }

  void close() override {
    std::string rest;
    screen_.finish(rest, column_);
    out_.putDirect(rest);
  }

 private:
  StandardOutput& out_;
  bool terminal_;
  // The chart's own CR and LF pass as they are: no 80-column wrap.
  ScreenForm screen_;
  int column_ = 0;
};

}  // namespace

std::unique_ptr<ChartFile> diskChartFile(int fd, bool regular, int lockFd) {
  return std::make_unique<DiskChartFile>(fd, regular, lockFd);
}

std::unique_ptr<ChartFile> deviceChartFile(int fd, StandardOutput& console, bool terminal,
                                           TextMode mode, bool bellRings) {
  return std::make_unique<DeviceChartFile>(fd, console, terminal, mode, bellRings);
}

std::unique_ptr<ChartFile> screenChartFile(StandardOutput& out, bool terminal, TextMode mode,
                                           bool bellRings) {
  return std::make_unique<ScreenChartFile>(out, terminal, mode, bellRings);
}

}  // namespace zunta
