/*
 * Writes a chart to one of three kinds of target: a file or pipe in blocks of 512 bytes, a device
 * byte by byte, or the run's own output, in screen form when that is a terminal. Callers get a
 * ChartFile from one of the functions at the end, feed it with put() and finish with close(),
 * which brings out what is still held back. The disk and device forms own their descriptor, and -1
 * in fd_ marks it closed, after which put() and close() do nothing.
 */
#include "textio/chart_file.h"

#include <cerrno>

#include "textio/file_names.h"
#include "textio/posix_io.h"
#include "textio/run_error.h"
#include "textio/screen_text.h"
#include "textio/sjis_text.h"
#include "textio/trap_keys.h"

namespace zunta {

namespace {

constexpr std::size_t kBlock = 512;
constexpr char kEndOfFileByte = 0x1A;

class DiskChartFile final : public ChartFile {
 public:
  DiskChartFile(int fd, bool regular) : fd_(fd), regular_(regular) { buffer_.reserve(kBlock); }
  // Only gives the descriptor back: a last part of a block is written by close(), not here.
  ~DiskChartFile() override {
    if (fd_ >= 0) posix::closeDescriptor(fd_);
  }

  void put(std::string_view bytes) override {
    if (fd_ < 0) return;
    // The channel hands on large batches (and its rest before the console
    // writes); their full blocks go out straight from its bytes, and only
    // the part of a block after them is kept here.
    std::size_t total = buffer_.size() + bytes.size();
    if (total < kBlock) {
      buffer_.append(bytes);
      return;
    }
    // With 100 bytes kept and 1000 new ones, total is 1100 and direct 1100 - 76 - 100 = 924: two
    // full blocks go out and 76 bytes stay.
    std::size_t direct = total - total % kBlock - buffer_.size();
    posix::Transferred t = posix::writeTwo(fd_, buffer_, bytes.substr(0, direct));
    if (t.error == 0 && t.count == buffer_.size() + direct) {
      buffer_.assign(bytes.substr(direct));
      return;
    }
    // Interrupted or short: the rest takes the long way.
    buffer_.append(bytes);
    // The count runs over both parts, the kept bytes first, so once they are joined in that order
    // it cuts off exactly what was written.
    buffer_.erase(0, t.count);
    if (t.error == EINTR) {
      checkPoint();
    } else if (t.error != 0 || regular_) {
      fail(t.error);
    }
    flushFullBlocks();
  }

  void flushFullBlocks() override { writeOut(buffer_.size() - buffer_.size() % kBlock); }

  void close() override {
    if (fd_ < 0) return;
    writeOut(buffer_.size());
    posix::closeDescriptor(fd_);
    fd_ = -1;
  }

 private:
  void writeOut(std::size_t size) {
    if (fd_ < 0 || size == 0) return;
    std::size_t done = 0;
    while (done < size) {
      posix::Transferred t = posix::writeSome(fd_, buffer_.data() + done, size - done);
      if (t.error == EINTR) {
        // What is written leaves the buffer before checkPoint(), so a close() after an exception
        // from there does not write it twice.
        buffer_.erase(0, done);
        size -= done;
        done = 0;
        checkPoint();  // what is written stays written if the STOP key ends the run here
        continue;
      }
      // A short write to a file means no room; a pipe takes the rest later.
      if (t.error != 0 || (regular_ && t.count < size - done)) fail(t.error);
      done += t.count;
    }
    buffer_.erase(0, size);
  }

  // Closing before the throw leaves the object in its closed state, so neither close() nor the
  // destructor touches the descriptor again.
  [[noreturn]] void fail(int error) {
    posix::closeDescriptor(fd_);
    fd_ = -1;
    buffer_.clear();
    throw RunError(chartWriteErrorNumber(error));
  }

  int fd_;
  bool regular_;
  std::string buffer_;
};

// Runs one byte behind: put() of "AB" writes A and holds B until the next byte or close().
class DeviceChartFile final : public ChartFile {
 public:
  DeviceChartFile(int fd, StandardOutput& console) : fd_(fd), console_(console) {}
  ~DeviceChartFile() override {
    if (fd_ >= 0) posix::closeDescriptor(fd_);
  }

  void put(std::string_view bytes) override {
    for (char c : bytes) {
      if (fd_ < 0) return;
      if (c == kEndOfFileByte) continue;
      if (held_) writeByte(byte_);
      byte_ = c;
      held_ = true;
    }
  }

  void close() override {
    if (fd_ < 0) return;
    if (held_) writeByte(byte_);
    held_ = false;
    posix::closeDescriptor(fd_);
    fd_ = -1;
  }

 private:
  void writeByte(char c) {
    // What the console still holds goes out before the byte, which keeps the two outputs in order.
    console_.flush();
    for (;;) {
      posix::Transferred t = posix::writeSome(fd_, &c, 1);
      if (t.error == EINTR) continue;
      if (t.error == 0 && t.count == 1) return;
      posix::closeDescriptor(fd_);
      fd_ = -1;
      held_ = false;
      throw RunError(err::kDeviceIoError);
    }
  }

  int fd_;
  StandardOutput& console_;
  char byte_ = 0;
  bool held_ = false;
};

class ScreenChartFile final : public ChartFile {
 public:
  ScreenChartFile(StandardOutput& out, bool terminal) : out_(out), terminal_(terminal) {}

  void put(std::string_view bytes) override {
    if (terminal_) return putOnScreen(bytes);
    std::size_t start = 0;
    // The round at i == bytes.size() hands on the last run: "AB", 0x1A, "C" goes out as "AB" and
    // "C".
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
      if (i == bytes.size() || bytes[i] == kEndOfFileByte) {
        if (i > start) out_.putDirect(bytes.substr(start, i - start));
        start = i + 1;
      }
    }
  }

  void close() override {
    if (held_) out_.putDirect("?");
    held_ = false;
  }

 private:
  // The screen form without the 80-column wrap: the chart's own CR and LF
  // pass as they are.
  void putOnScreen(std::string_view bytes) {
    std::string shown;
    for (char c : bytes) {
      auto b = static_cast<unsigned char>(c);
      if (b == kEndOfFileByte) continue;
      // Tested before CR, LF, BEL and TAB, since the byte after a lead byte belongs to its pair,
      // also when the two come in different put() calls.
      if (held_) {
        char pair[2] = {lead_, c};
        column_ += appendScreenChar(shown, std::string_view(pair, 2));
        held_ = false;
      } else if (isLeadByte(b)) {
        lead_ = c;
        held_ = true;
      } else if (b == '\r' || b == '\n') {
        shown += c;
        column_ = 0;
      } else if (b == 0x07) {
        shown += c;
      } else if (b == '\t') {
        // From column 5 to 8, and from 8 to 16: a TAB gives at least one blank.
        int next = (column_ / 8 + 1) * 8;
        shown.append(static_cast<std::size_t>(next - column_), ' ');
        column_ = next;
      } else {
        column_ += appendScreenChar(shown, std::string_view(&c, 1));
      }
    }
    out_.putDirect(shown);
  }

  StandardOutput& out_;
  bool terminal_;
  bool held_ = false;
  char lead_ = 0;
  long column_ = 0;
};

}  // namespace

std::unique_ptr<ChartFile> diskChartFile(int fd, bool regular) {
  return std::make_unique<DiskChartFile>(fd, regular);
}

std::unique_ptr<ChartFile> deviceChartFile(int fd, StandardOutput& console) {
  return std::make_unique<DeviceChartFile>(fd, console);
}

std::unique_ptr<ChartFile> screenChartFile(StandardOutput& out, bool terminal) {
  return std::make_unique<ScreenChartFile>(out, terminal);
}

}  // namespace zunta
