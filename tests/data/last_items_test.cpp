/*
 * Checks how a line that arrives in pieces is split into a label, the label's width in columns and
 * a last item taken as the value. Both tests go through readLine, which calls start, add and
 * finish on a fresh LastItems in that order and copies the result into a Read. Their tables feed
 * each line whole and then again in several piece sizes, and expect the same answer, so no result
 * may depend on where the input was cut.
 */
#include "data/last_items.h"

#include <gtest/gtest.h>

#include <string>

namespace zunta {
namespace {

// Holds strings of its own, so a result stays valid after the LastItems inside readLine is gone.
struct Read {
  std::string label;
  std::size_t width;
  std::string value;  // "(none)" for a missing value
};

// The line given `piece` bytes at a time (0: whole).
Read readLine(const std::string& line, bool units, TextMode mode, std::size_t piece = 0) {
  LastItems items(mode);
  items.start();
  // For piece 0 the step is the line's size, since a step of 0 would never end. An empty line
  // skips the loop, so finish then follows start with nothing added.
  for (std::size_t at = 0; at < line.size(); at += piece == 0 ? line.size() : piece)
    items.add(std::string_view(line).substr(at, piece == 0 ? line.size() : piece));
  ValueSyntax syntax{mode, ' ', units, false};
  const LastItems::Split split = items.finish(syntax);
  return {std::string(split.label), split.labelWidth,
          split.valueMissing ? "(none)" : std::string(split.value)};
}

TEST(LastItems, TheLastItemIsTheValueAndTheLineBeforeItTheLabel) {
  struct Case {
    const char* what;
    std::string line;
    bool units;
    // The width counts columns, not bytes: 東京 タワー is two kanji, a blank and three kana, so 4 + 1 +
    // 6 = 11.
    Read read;
  } cases[] = {
      {"blanks inside the label", "Web Content 88120", false, {"Web Content", 11, "88120"}},
      {"runs of blanks and TABs", "a  \t b\t5 \t ", false, {"a  \t b", 6, "5"}},
      {"quotes and commas are bytes", "\"q\" r,s 7", false, {"\"q\" r,s", 7, "7"}},
      {"many items", "a b c d e 5", false, {"a b c d e", 9, "5"}},
      {"one item: no value", "apple  ", false, {"apple", 5, "(none)"}},
      {"nothing", "", false, {"", 0, "(none)"}},
      {"a unit after one blank", "MemTotal:  16318412 kB", true, {"MemTotal:", 9, "16318412 kB"}},
      {"a unit alone with its number", "5 MiB", true, {"", 0, "5 MiB"}},
      {"without --units a unit is an item",
       "MemTotal:  16318412 kB",
       false,
       {"MemTotal:  16318412", 19, "kB"}},
      {"two blanks before the unit", "a 5  kB", true, {"a 5", 3, "kB"}},
      {"no number before the unit", "size in kB", true, {"size in", 7, "kB"}},
      {"no unit", "a 5 kx", true, {"a 5", 3, "kx"}},
      {"a label of kanji and kana", "東京 タワー 333", false, {"東京 タワー", 11, "333"}},
  };
  for (const Case& c : cases) {
    // The small pieces also cut inside three-byte characters, inside runs of blanks and between a
    // number and its unit.
    for (std::size_t piece : {0u, 1u, 2u, 5u}) {
      const Read read = readLine(c.line, c.units, TextMode::kUtf8, piece);
      EXPECT_EQ(read.label, c.read.label) << c.what << ", pieces of " << piece;
      EXPECT_EQ(read.width, c.read.width) << c.what << ", pieces of " << piece;
      EXPECT_EQ(read.value, c.read.value) << c.what << ", pieces of " << piece;
    }
  }
  // Shift-JIS: a column a byte.
  const Read sjis = readLine("\x93\x8C\x8B\x9E \x82\xA0 5", false, TextMode::kShiftJis);
  EXPECT_EQ(sjis.label, "\x93\x8C\x8B\x9E \x82\xA0");
  // Three two-byte characters and one blank: 3 * 2 + 1 = 7.
  EXPECT_EQ(sjis.width, 7u);
}

// However long the line, a label keeps its first bytes and the columns of
// all of it; a long last item is read as far as the number scan looks.
TEST(LastItems, LongLinesKeepTheirColumnsInBoundedMemory) {
  const std::string many(100000, 'L');
  const std::string kanji = "東";  // two columns in three bytes
  // Grows three bytes at a time to 100002, which is 33334 kanji and so 66668 columns.
  std::string wide;
  while (wide.size() < 100000) wide += kanji;
  struct Case {
    const char* what;
    std::string line;
    // For kanji the limit is rounded down to a multiple of three bytes, because a label is never
    // cut inside a character.
    std::string label;  // as kept
    std::size_t width;
    std::string value;
  } cases[] = {
      {"a long label", many + " 5", many.substr(0, LastItems::kMaxLabelBytes), 100000, "5"},
      {"a long label of kanji", wide + " 5", wide.substr(0, LastItems::kMaxLabelBytes / 3 * 3),
       wide.size() / 3 * 2, "5"},
      {"a long item inside", "a " + many + " b 5",
       ("a " + many).substr(0, LastItems::kMaxLabelBytes), 100004, "5"},
      {"a long run of blanks inside", "a" + std::string(100000, ' ') + "b 5",
       "a" + std::string(LastItems::kMaxLabelBytes - 1, ' '), 100002, "5"},
      {"a long value", "a " + std::string(100000, '1'), "a", 1,
       std::string(LastItems::kMaxNumberChars, '1')},
      {"a long single item", many, many.substr(0, LastItems::kMaxLabelBytes), 100000, "(none)"},
  };
  for (const Case& c : cases) {
    // Pieces of 4096 and 65536 bytes end inside a kanji, while 99999 is a multiple of three and
    // leaves just the last few bytes for a second add.
    for (std::size_t piece : {0u, 4096u, 65536u, 99999u}) {
      const Read read = readLine(c.line, true, TextMode::kUtf8, piece);
      EXPECT_EQ(read.label, c.label) << c.what << ", pieces of " << piece;
      EXPECT_EQ(read.width, c.width) << c.what << ", pieces of " << piece;
      EXPECT_EQ(read.value, c.value) << c.what << ", pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace zunta
