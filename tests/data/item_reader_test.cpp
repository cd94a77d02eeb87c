/*
 * Checks how ItemReader cuts bytes into label items and value items, and which RunError a read
 * ends in. Each test puts a BufferedReader over a string, a file or a pipe and hands it to an
 * ItemReader, whose reads then take items in order from where the last one stopped. The caller
 * picks label or value at each read, so the same bytes give different results when the order of
 * reads changes. Error 62 stands for the end of the input and is what ends the open-ended read
 * loops. Tables hold results written by hand, while the random tests hold the quick way against
 * the careful way on the same bytes.
 */
#include "data/item_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "errors/run_error.h"
#include "load_tester.h"
#include "test_support.h"

namespace zunta {
namespace {

// One read: a label expected, a value expected, or RunError 62.
struct Label {
  std::string text;
};
struct Value {
  float number;
};
struct End {};
using Read = std::variant<Label, Value, End>;

// The reads may stop before the bytes do: what is left over is then not checked. A case that must
// also prove nothing follows puts End last.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<Read> reads;
};

void runCase(const Case& c) {
  BufferedReader source(c.bytes);
  ItemReader reader(source, TextMode::kShiftJis);
  for (std::size_t i = 0; i < c.reads.size(); ++i) {
    const Read& read = c.reads[i];
    // get_if gives null when the variant holds another type, so the chain tries Label, then Value,
    // and what remains is End.
    if (const auto* label = std::get_if<Label>(&read)) {
      EXPECT_EQ(reader.readLabelItem().text, label->text) << c.name << " read " << i;
    } else if (const auto* value = std::get_if<Value>(&read)) {
      EXPECT_EQ(reader.readValueItem().value.number.value(), value->number)
          << c.name << " read " << i;
    } else {
      // The end is asked for with a label read. ADD_FAILURE does not throw, so a read that wrongly
      // succeeds is reported and the loop goes on; an exception of another type leaves the
      // function and fails the test.
      try {
        reader.readLabelItem();
        ADD_FAILURE() << c.name << " read " << i << ": no end";
      } catch (const RunError& e) {
        EXPECT_EQ(e.number(), 62) << c.name;
      }
    }
  }
}

TEST(ItemReader, SplitsItems) {
  // The split literals matter: in "\x1A" the hex escape would swallow the b after it, and "\0"
  // would take the 2 as an octal digit. Strings with NUL bytes need their length, 9 and 5 here, or
  // they would stop at the first NUL. The rows also pin how values differ from labels: a blank
  // ends a value, so "1 2" gives 1 and 2, but a TAB is skipped, so "1\t2" gives 12. A quoted "5"
  // read as a value is 0.
  const Case cases[] = {
      {"CR LF lines", "a,1\r\nb,2\r\n", {Label{"a"}, Value{1}, Label{"b"}, Value{2}, End{}}},
      {"CR lines", "a,1\rb,2\r", {Label{"a"}, Value{1}, Label{"b"}, Value{2}, End{}}},
      {"lone LF lines", "a,12\nb,3\n", {Label{"a"}, Value{12}, Label{"b"}, Value{3}, End{}}},
      {"empty LF line is an empty item", "a,1\n\nb,2", {Label{"a"}, Value{1}, Label{""}}},
      {"LF inside quotes is collected", "\"a\nb\",1\n", {Label{"a\nb"}, Value{1}, End{}}},
      {"value then blanks then LF", "5  \nb", {Value{5}, Label{"b"}}},
      {"after a closing quote an LF", "\"a\"\n1", {Label{"a"}, Value{1}}},
      {"last line without a line end", "a,1", {Label{"a"}, Value{1}, End{}}},
      {"0x1A ends the file",
       "a,1\r\n\x1A"
       "b,2",
       {Label{"a"}, Value{1}, End{}}},
      {"empty line is an empty item",
       "a,1\r\n\r\nb,2",
       {Label{"a"}, Value{1}, Label{""}, Label{"b"}}},
      {"comma after comma", ",,5", {Label{""}, Label{""}, Value{5}}},
      {"quoted label with a comma", "\"x, y\",5\r\n", {Label{"x, y"}, Value{5}, End{}}},
      {"blanks around a label", "  Tokyo ,7", {Label{"Tokyo"}, Value{7}}},
      {"blank inside a value", "1 2,x", {Value{1}, Value{2}, Label{"x"}}},
      {"TAB inside a value", "1\t2", {Value{12}}},
      {"value then blanks then comma", "5   ,b", {Value{5}, Label{"b"}}},
      {"value then blanks then CR LF", "5  \r\nb", {Value{5}, Label{"b"}}},
      {"value with junk",
       "12abc,abc,,\"5\",1,234",
       {Value{12}, Value{0}, Value{0}, Value{0}, Value{1}, Label{"234"}}},
      {"NUL bytes are dropped",
       std::string("a\0b,1\0"
                   "2\r\n",
                   9) +
           std::string("\0\"q\0\"", 5),
       {Label{"ab"}, Value{12}, Label{"q"}}},
      {"quote ends at the end of file", "\"abc", {Label{"abc"}, End{}}},
      {"after a closing quote blanks, then a comma", "\"a\"  ,1", {Label{"a"}, Value{1}}},
      {"after a closing quote other bytes stay", "\"a\"b,1", {Label{"a"}, Label{"b"}, Value{1}}},
      {"quote only means something first in a text item", "x\"y,1", {Label{"x\"y"}, Value{1}}},
      {"only blanks", "    ", {End{}}},
      {"LF then CR are two line ends", "a\n\rb,1", {Label{"a"}, Label{""}, Label{"b"}, Value{1}}},
      {"value 1E-50 is 0", "1E-50,x", {Value{0}, Label{"x"}}},
  };
  for (const Case& c : cases) runCase(c);
}

// 1E39 is beyond the largest single, about 3.4E38, so the read must throw 6. The other direction
// is no error: the table above has 1E-50 read as 0.
TEST(ItemReader, ValueErrors) {
  BufferedReader source(std::string("1E39,x"));
  ItemReader reader(source, TextMode::kShiftJis);
  try {
    reader.readValueItem();
    ADD_FAILURE() << "no overflow";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

// Every item read as label, value, label, ...: its text, or the error number.
std::vector<std::string> readAlternately(const std::string& bytes,
                                         ItemReader::Way way = ItemReader::kBuiltWay,
                                         TextMode mode = TextMode::kShiftJis,
                                         char delimiter = ',') {
  BufferedReader source(bytes);
  ItemReader reader(source, mode, way, delimiter);
  std::vector<std::string> reads;
  // Only error 62 leaves this loop. After another error i still goes up, so the failed read counts
  // as that turn and the next read is of the other kind.
  for (int i = 0;; ++i) {
    try {
      // Values go in as the text of their bits, so two results match only if the singles are
      // identical, with no rounding in printing to hide a difference.
      reads.push_back(i % 2 == 0 ? std::string(reader.readLabelItem().text)
                                 : std::to_string(reader.readValueItem().value.number.bits()));
    } catch (const RunError& e) {
      reads.push_back("error " + std::to_string(e.number()));
      if (e.number() == 62) return reads;
    }
  }
}

// Items separated by another delimiter: it ends items where the comma did,
// and the comma is then an ordinary byte, in labels and in values.
TEST(ItemReader, OtherDelimiters) {
  // Spells an expected number just as readAlternately spells the one it read, so the lists can be
  // compared as strings.
  auto bits = [](float v) { return std::to_string(toSingle(v).bits()); };
  // With ';' the item "1,5" gives 1, because the number scan stops at the comma, yet the next item
  // is "b": the comma did not end the item. A header word read as a value, like "value", gives 0.
  // In the row with the full-width comma and ',', the label is cut at 81 43 and the rest up to the
  // real comma is dropped, so the next read gives 6.
  struct DelimiterCase {
    char delimiter;
    TextMode mode;
    std::string bytes;
    std::vector<std::string> reads;
  } cases[] = {
      {';', TextMode::kShiftJis, "a;1,5\r\nb;2\r\n", {"a", bits(1), "b", bits(2), "error 62"}},
      {'\t',
       TextMode::kUtf8,
       "name\tvalue\napple\t30\n",
       {"name", bits(0), "apple", bits(30), "error 62"}},
      {'\t', TextMode::kUtf8, "a b \t 7\n", {"a b", bits(7), "error 62"}},
      {'|',
       TextMode::kShiftJis,
       "a,b|3\r\n\"x|y\"|4\r\n",
       {"a,b", bits(3), "x|y", bits(4), "error 62"}},
      // ポ is 83 7C: its second byte is no delimiter.
      {'|', TextMode::kShiftJis, "\x83\x7C|5\r\n", {"\x83\x7C", bits(5), "error 62"}},
      // The full-width comma ends a label only with the comma.
      {';',
       TextMode::kShiftJis,
       "\x82\xA0\x81\x43\x82\xA2;6\r\n",
       {"\x82\xA0\x81\x43\x82\xA2", bits(6), "error 62"}},
      {',',
       TextMode::kShiftJis,
       "\x82\xA0\x81\x43\x82\xA2,6\r\n",
       {"\x82\xA0", bits(6), "error 62"}},
  };
  for (const DelimiterCase& c : cases)
    EXPECT_EQ(readAlternately(c.bytes, ItemReader::kBuiltWay, c.mode, c.delimiter), c.reads)
        << c.bytes;
  // A decimal comma is noted, with another delimiter only.
  BufferedReader semicolons(std::string("a;1,5\r\n"));
  // The number alone cannot show that a part was passed over, so the item must carry the flag and
  // its whole text as well. The label is read first only to bring the reader to the value.
  ItemReader reader(semicolons, TextMode::kShiftJis, ItemReader::kBuiltWay, ';');
  reader.readLabelItem();
  const Item value = reader.readValueItem();
  EXPECT_TRUE(value.value.decimalComma);
  EXPECT_EQ(value.text, "1,5");
}

// The same records, whatever the line ends: CR LF, CR, LF alone or a mix.
TEST(ItemReader, EveryLineEndGivesTheSameRecords) {
  // The blank line shifts the pairs: it is read as the label "", so the next value read gets
  // "x\x82\xA0" and gives 0, and "1E2" comes out as a label, not as 100.
  const std::vector<std::string> lines = {"apple,30", "banana , 12.5", "\"cherry, red\",7", "  ",
                                          "x\x82\xA0,1E2"};
  const std::vector<std::string> ends[] = {
      {"\r\n"}, {"\r"}, {"\n"}, {"\r\n", "\n", "\r"}, {"\n", "\r\n"}};
  auto records = [&](const std::vector<std::string>& lineEnds) {
    std::string bytes;
    // The ends are used in turn. With three of them the five lines end in CR LF, LF, CR, CR LF,
    // LF.
    for (std::size_t i = 0; i < lines.size(); ++i)
      bytes += lines[i] + lineEnds[i % lineEnds.size()];
    return readAlternately(bytes);
  };
  auto bits = [](float v) { return std::to_string(toSingle(v).bits()); };
  // The blank line's item is an empty label; the last line then pairs up anew.
  const std::vector<std::string> expected = {"apple", bits(30), "banana", bits(12.5), "cherry, red",
                                             bits(7), "",       bits(0),  "1E2",      "error 62"};
  for (const auto& lineEnds : ends) EXPECT_EQ(records(lineEnds), expected) << lineEnds.size();
}

// The quick ways for plain items must read exactly what the careful way reads.
TEST(ItemReader, QuickWaysReadWhatTheCarefulWayReads) {
  // Plain numbers stand beside ones a shortcut could get wrong: 9007199254740993 is 2^53 + 1,
  // which a double cannot hold, and 12345678901234567890 is too big for a signed 64-bit integer.
  const std::string pieces[] = {"12",
                                "-3.5",
                                "+.25",
                                ".",
                                "-",
                                "",
                                "007",
                                "1e3",
                                "12a",
                                "1 2",
                                "9007199254740993",
                                "12345678901234567890",
                                "&H1F",
                                "\"4\"",
                                "1.5.5"};
  // The empty stop joins a value to the next label, as in "12label1", and the last one has a NUL
  // between its CR and LF, which must still count as one line end if NUL bytes are dropped.
  const std::string stops[] = {
      ",", "\r\n", "\r", " ,", "  \r\n", "\n", "\x1A", "", std::string("\r\0\n", 3)};
  // The seed is fixed, so the same build draws the same bytes each run and a failure can be
  // repeated.
  std::mt19937 random(9);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1),
      stop(0, std::size(stops) - 1);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    for (int record = 0; record < 4; ++record) {
      bytes += "label" + std::to_string(record) + "," + pieces[piece(random)] + stops[stop(random)];
    }
    // ASSERT and not EXPECT: the first bytes that read differently end the test, rather than up to
    // 2000 reports of the same cause.
    ASSERT_EQ(readAlternately(bytes, ItemReader::Way::kQuick),
              readAlternately(bytes, ItemReader::Way::kCareful))
        << bytes;
    // And loaded as records, every way.
    ASSERT_TRUE(testing::LoadTester{}.loadsAlike(bytes)) << bytes;
  }
}

// Records read as a load reads them: both items at once where they are
// plain, else item by item; each label with its width, then the value.
std::vector<std::string> readRecords(BufferedReader& source, ItemReader::Way way) {
  ItemReader reader(source, TextMode::kShiftJis, way);
  std::vector<std::string> reads;
  for (;;) {
    try {
      std::string_view label;
      std::size_t width = 0;
      Single value;
      std::string_view valueText;
      // The careful way never tries the whole record. When the quick way turns a record down, the
      // item reads below must find it still unread, or the two lists would drift apart from there
      // on.
      if (way == ItemReader::Way::kQuick &&
          reader.readPlainRecord(label, width, value, valueText)) {
        reads.push_back(std::string(label) + "/" + std::to_string(width));
        reads.push_back(std::to_string(value.bits()));
        continue;
      }
      // Pushes the same two strings as the quick branch. The label goes in before the value is
      // read, so if the value throws, the list has the label and then the error, and the next turn
      // starts with a label again.
      const Item item = reader.readLabelItem();
      reads.push_back(std::string(item.text) + "/" + std::to_string(item.width));
      reads.push_back(std::to_string(reader.readValueItem().value.number.bits()));
    } catch (const RunError& e) {
      reads.push_back("error " + std::to_string(e.number()));
      if (e.number() == 62) return reads;
    }
  }
}

// The quick way for a whole record reads what the items read, one by one.
TEST(ItemReader, PlainRecordsReadWhatTheItemsRead) {
  // Some of these cannot be split by just looking for the comma: "\"q,r\"" has one inside its
  // quotes, and blanks or a TAB around a label must not reach its text.
  const std::string labels[] = {"apple",
                                "a b  ",
                                "",
                                " lead",
                                "\tq",
                                "\"q,r\"",
                                "x\x82\xA0",
                                "x\"y",
                                "\x1A",
                                "a\0b",
                                std::string(40, 'w')};
  const std::string values[] = {"12",
                                "-3.5",
                                "+.25",
                                ".",
                                "",
                                "007",
                                "1e3",
                                "12a",
                                "1 2",
                                " 7",
                                "&H1F",
                                "1.5.5",
                                "9007199254740993",
                                "12345678901234567890"};
  const std::string stops[] = {
      ",", "\r\n", "\r", " ,", "\n", "\x1A", "", "\r\r\n", std::string("\r\0\n", 3)};
  std::mt19937 random(12);
  // Takes the generator by reference, so each call moves it on, and returns a copy of the string.
  // The distribution includes both its bounds, hence the size less 1.
  auto pick = [&](const auto& list) {
    return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
  };
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    for (int record = 0; record < 6; ++record)
      bytes += pick(labels) + "," + pick(values) + pick(stops);
    // Reading uses a source up, so each way gets its own over the same bytes.
    BufferedReader quick(bytes), careful(bytes);
    ASSERT_EQ(readRecords(quick, ItemReader::Way::kQuick),
              readRecords(careful, ItemReader::Way::kCareful))
        << bytes;
  }
  // From a file, read a buffer at a time: records cut by the buffer's end.
  std::string bytes;
  for (int record = 0; record < 20000; ++record)
    bytes += pick(labels) + "," + pick(values) + pick(stops);
  // Not const: mkstemp writes the name it chose over the six X's, and unlink below needs that
  // name.
  std::string path = (std::filesystem::temp_directory_path() / "zunta-records-XXXXXX").string();
  int fd = ::mkstemp(path.data());
  ASSERT_GE(fd, 0);
  // Writing leaves the file offset at the end, so it must go back to 0 before the reader gets the
  // descriptor. The name can be removed at once, since the open descriptor keeps the file's
  // contents until it is closed.
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::lseek(fd, 0, SEEK_SET);
  ::unlink(path.c_str());
  BufferedReader fromFile(fd), inMemory(bytes);
  EXPECT_EQ(readRecords(fromFile, ItemReader::Way::kQuick),
            readRecords(inMemory, ItemReader::Way::kCareful));
  ::close(fd);
}

TEST(ItemReader, AnyBytesEndInItemsOrEndOfFile) {
  std::string junk;
  // Fixed junk, the same in each run. The i / 3 keeps it from repeating every 256 bytes: without
  // it i = 3 would give 205, with it 206. The largest product, 19999 * 7919, still fits an int.
  for (int i = 0; i < 20000; ++i) junk += static_cast<char>((i * 7919 + i / 3) & 0xFF);
  BufferedReader source(junk);
  ItemReader reader(source, TextMode::kShiftJis);
  int items = 0;
  try {
    for (;; ++items) {
      if (items % 2 == 0) {
        reader.readLabelItem();
      } else {
        try {
          reader.readValueItem();
        } catch (const RunError& e) {
          // Thrown on to the outer catch, which is the way out of the endless loop. Other value
          // errors are checked here and swallowed, so the item still counts and a label is read
          // next. A label read has no such catch: any error but 62 from it fails the test.
          if (e.number() == 62) throw;
          EXPECT_TRUE(e.number() == 2 || e.number() == 6 || e.number() == 13);
        }
      }
    }
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), 62);
  }
  // Without this a reader that reported the end at its first read would pass.
  EXPECT_GT(items, 0);
}

}  // namespace
}  // namespace zunta

namespace zunta {
using testing::repeated;
namespace {

// A long label keeps at most kMaxLabelBytes of its bytes but all of its
// width; a long value keeps what the number scan looks at. Read both from a
// pipe-sized buffer and from memory, where the whole item is at hand.
TEST(ItemReader, LongItemsKeepTheirWidthButFewBytes) {
  const std::string a = "\x82\xA0";  // あ, two columns
  // Widths count columns after trimming: "trailing blanks" is 2 + 40000, and "inner blanks" is 2 +
  // 70000 + 1. In the last full-width row the lone 81 byte at the end makes the blanks before it
  // inner ones, so it is 1 + 80000 + 1. What follows a full-width comma or closing quote, the z's
  // or "tail", adds nothing to the width.
  struct LongCase {
    const char* name;
    std::string label;  // the item as written, up to a CR LF
    std::size_t width;
    std::string start;  // the first bytes of what is kept
  } cases[] = {
      {"quoted", "\"" + std::string(100000, 'x') + "\"", 100000, "xxx"},
      {"trailing blanks", a + std::string(40000, 'x') + std::string(50000, ' '), 40002, a + "x"},
      {"inner blanks", a + std::string(70000, ' ') + "y", 70003, a + " "},
      {"leading blanks and TABs", std::string(70000, '\t') + a + "b", 3, a + "b"},
      {"leading TABs, then a label that fits",
       std::string(40000, '\t') + a + std::string(32000, 'x'), 32002, a + "x"},
      {"full-width comma", repeated(a, 40000) + "\x81\x43" + std::string(1000, 'z'), 80000, a},
      {"full-width quotes", "\x81\x68" + std::string(70000, 'x') + "\x81\x68tail", 70000, "xx"},
      {"full-width blanks at the end", "q" + repeated("\x81\x40", 40000) + "\x81", 80002,
       "q\x81\x40"},
      {"plain", std::string(40000, 'p'), 40000, "ppp"},
  };
  for (const LongCase& c : cases) {
    for (bool fromPipe : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (fromPipe ? ", pipe" : ", memory"));
      // The 5 is there to show that the whole label was consumed, also the bytes not kept: if some
      // were left, the value read would meet them first.
      std::string bytes = c.label + "\r\n5\r\n";
      int pipe[2] = {-1, -1};
      // Which constructor is needed is known only at run time, so the source is built in place
      // later. It is declared outside the branches because the reader uses it until the end of the
      // turn.
      std::optional<BufferedReader> source;
      std::thread writer;
      if (fromPipe) {
        // The writing needs its own thread: a write of more than the pipe can hold blocks until
        // somebody reads, and the reader runs on this one.
        ASSERT_EQ(::pipe(pipe), 0);
        // Joined below: it must not outlive the bytes and the descriptor it writes.
        writer = std::thread([&bytes, out = pipe[1]] {
          // A write to a pipe may take only part of the bytes, so it goes on from where the last
          // one stopped. Closing the write end afterwards is what lets the reader see an end of
          // file.
          for (std::size_t done = 0; done < bytes.size();) {
            ssize_t n = ::write(out, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
          }
          ::close(out);
        });
        source.emplace(pipe[0]);
      } else {
        source.emplace(bytes);
      }
      ItemReader reader(*source, TextMode::kShiftJis);
      const Item item = reader.readLabelItem();
      std::string label(item.text);
      EXPECT_EQ(item.width, c.width);
      if (c.width <= ItemReader::kMaxLabelBytes) {
        // Where nothing is cut, the size must equal the width, since the kept characters here take
        // as many bytes as columns: one for x, two for あ.
        EXPECT_EQ(label.size(), c.width);
      } else {
        // Cut at a character's start: a byte less when a two-byte one would not fit.
        EXPECT_LE(label.size(), ItemReader::kMaxLabelBytes);
        EXPECT_GE(label.size(), ItemReader::kMaxLabelBytes - 1);
      }
      EXPECT_TRUE(label.starts_with(c.start));
      EXPECT_EQ(reader.readValueItem().value.number, Single(5));
      // Join before closing the read end, because a write to a pipe without a reader raises
      // SIGPIPE. In the memory turn no thread was started, so there is nothing to join.
      if (writer.joinable()) writer.join();
      if (pipe[0] >= 0) ::close(pipe[0]);
    }
  }
  // Only the first 255 characters of a value count.
  BufferedReader digits(std::string(100000, ' ') + "7," + std::string(300, '0') + "9\r\n");
  ItemReader reader(digits, TextMode::kShiftJis);
  // The 100000 blanks in front do not use up the 255 characters, or the 7 would be lost.
  EXPECT_EQ(reader.readValueItem().value.number, Single(7));
  // The 9 comes after 300 zeros, as character 301, so it is not looked at and the value is 0, not
  // 9.
  EXPECT_EQ(reader.readValueItem().value.number, Single(0));
}

}  // namespace
}  // namespace zunta
