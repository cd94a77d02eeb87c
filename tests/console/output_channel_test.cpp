#include "console/output_channel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "string_sink.h"

namespace zunta {
namespace {

// A channel over a string; bytes() hands on what the channel holds first.
template <typename Kind>
struct Channel {
  StringSink sinkBytes;
  Kind channel{sinkBytes, TextMode::kShiftJis};
  const std::string& bytes() {
    channel.flush();
    return sinkBytes.bytes();
  }
};
using Console = Channel<ConsoleChannel>;
using ChartFile = Channel<ChartFileChannel>;

TEST(OutputChannel, RunsOfBlanksAreTakenModuloTheLineWidth) {
  struct Case {
    bool chartFile;
    int count;
    std::size_t written;
  } cases[] = {
      {false, 80, 0}, {false, 81, 1}, {false, -3, 0},   {false, 79, 79},
      {true, 255, 0}, {true, 256, 1}, {true, 254, 254}, {true, 32767, 32767 % 255},
  };
  for (const Case& c : cases) {
    StringSink sink;
    ConsoleChannel console(sink, TextMode::kShiftJis);
    ChartFileChannel chartFile(sink, TextMode::kShiftJis);
    OutputChannel& channel = c.chartFile ? static_cast<OutputChannel&>(chartFile) : console;
    channel.writeSpaces(c.count);
    channel.flush();
    EXPECT_EQ(sink.bytes(), std::string(c.written, ' ')) << c.count;
  }
}

TEST(OutputChannel, StartCheckBreaksAFullConsoleLineOnce) {
  Console full;
  full.channel.writeText(std::string(80, 'x'), Terminator::kLineEnd);
  EXPECT_EQ(full.bytes(), std::string(80, 'x') + "\r\n");

  // An empty text with a line end after a full line leaves one empty line.
  Console empty;
  empty.channel.writeText(std::string(80, 'x'));
  empty.channel.writeText("", Terminator::kLineEnd);
  EXPECT_EQ(empty.bytes(), std::string(80, 'x') + "\r\n\r\n");

  // A long item runs on unbroken; a run of one-character items breaks before column 80.
  Console items;
  items.channel.writeText(std::string(85, 'a'));
  EXPECT_EQ(items.channel.column(), 85);
  Console single;
  single.channel.writeRepeated("*", 82);
  EXPECT_EQ(single.bytes(), std::string(80, '*') + "\r\n**");

  // The chart file never breaks a line.
  ChartFile file;
  file.channel.writeRepeated("*", 300);
  EXPECT_EQ(file.bytes(), std::string(300, '*'));
}

TEST(OutputChannel, PrintZones) {
  Console head;
  head.channel.writeText(std::string(12, 'h'), Terminator::kNextZone);
  EXPECT_EQ(head.channel.column(), 14);
  head.channel.writeInteger(0, Terminator::kNextZone);
  EXPECT_EQ(head.channel.column(), 28);
  EXPECT_EQ(head.bytes(), std::string(12, 'h') + "  " + " 0 " + std::string(11, ' '));

  struct Case {
    int from;
    std::string after;
    int column;
  } cases[] = {{55, " ", 56},
               {56, "\r\n", 0},
               {70, "\r\n", 0},
               {0, std::string(14, ' '), 14},
               {14, std::string(14, ' '), 28}};
  for (const Case& c : cases) {
    Console console;
    console.channel.writeText(std::string(static_cast<std::size_t>(c.from), 'x'),
                              Terminator::kNextZone);
    EXPECT_EQ(console.bytes(), std::string(static_cast<std::size_t>(c.from), 'x') + c.after)
        << c.from;
    EXPECT_EQ(console.channel.column(), c.column) << c.from;
  }
  // In the chart file a zone is always reached.
  ChartFile file;
  file.channel.writeText(std::string(70, 'x'), Terminator::kNextZone);
  EXPECT_EQ(file.bytes(), std::string(70, 'x') + std::string(14, ' '));
}

TEST(OutputChannel, NumberItems) {
  ChartFile file;
  file.channel.writeInteger(5, Terminator::kLineEnd);
  file.channel.writeInteger(-12, Terminator::kNone);
  EXPECT_EQ(file.bytes(), " 5 \r\n-12 ");
}

TEST(OutputChannel, RedirectedConsoleColumns) {
  struct Case {
    std::string text;
    std::string bytes;
    int column;
  } cases[] = {
      {"\x82\xA0x", "\x82\xA0x", 3},  // a two-byte character takes two columns
      {"ab\tc", "ab\tc", 9},          // TAB to the next multiple of 8
      {"a\rb", "a\r\nb", 1},          // CR and LF become CR LF
      {"a\nb", "a\r\nb", 1},
      {"abc\x0B", "abc\x0B", 0},  // 0x0B and 0x0C go back to column 0
      {"abc\x0C"
       "d",
       "abc\x0C"
       "d",
       1},
      {"\x82\r", "\x82\r", 2},      // the byte after a lead byte is its second half
      {"a\x82", "a\x82", 2},        // a lead byte at the end stands alone
      {"\x1B\x07", "\x1B\x07", 2},  // other controls count one each
  };
  for (const Case& c : cases) {
    Console console;
    console.channel.writeText(c.text);
    EXPECT_EQ(console.bytes(), c.bytes);
    EXPECT_EQ(console.channel.column(), c.column) << console.bytes();
  }
}

TEST(OutputChannel, ChartFileColumnCountsPrintableBytesInEightBits) {
  ChartFile file;
  file.channel.writeText(std::string(255, 'x'));
  EXPECT_EQ(file.channel.column(), 255);
  file.channel.writeText("y");
  EXPECT_EQ(file.channel.column(), 0);
  file.channel.writeText("ab\t\n");  // bytes below 0x20 other than CR leave it
  EXPECT_EQ(file.channel.column(), 2);
  file.channel.writeText("\r");
  EXPECT_EQ(file.channel.column(), 0);
  EXPECT_EQ(file.bytes(), std::string(255, 'x') + "yab\t\n\r");  // bytes as they come
}

// Large output goes to the sink in batches that end on 64 KB boundaries of
// everything handed on, also after a flush in between; no byte is lost, and
// the column counts on across the batches.
TEST(OutputChannel, LargeOutputGoesOutInBatchesOnBoundaries) {
  struct Recording final : ByteSink {
    std::string bytes;
    std::vector<std::size_t> ends;
    void put(std::string_view part) override {
      bytes.append(part);
      ends.push_back(bytes.size());
    }
  } sink;
  ChartFileChannel channel(sink, TextMode::kShiftJis);
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    std::string line =
        std::string(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26)) + "\r\n";
    channel.writeText(line);
    expected += line;
    if (i == 1234) {
      channel.flush();  // as before console output
      EXPECT_EQ(sink.bytes, expected);
    }
  }
  channel.writeText(std::string(10, 'z'));
  expected += std::string(10, 'z');
  EXPECT_EQ(channel.column(), 10);
  channel.flush();
  EXPECT_EQ(sink.bytes, expected);
  ASSERT_GT(sink.ends.size(), 4u);
  int batches = 0;
  for (std::size_t end : sink.ends) batches += end % 65536 == 0;
  EXPECT_EQ(batches, static_cast<int>(sink.ends.size()) - 2);  // all but the two flushes
}

}  // namespace
}  // namespace zunta
