#include "data/label_shape.h"

#include <gtest/gtest.h>

#include <string>

namespace zunta {
namespace {

TEST(ShapeLabel, FullWidthBlanksCommasAndQuotes) {
  struct ShapeCase {
    std::string item;
    std::string label;
  } cases[] = {
      {"\x81\x40"
       "abc\x81\x40\x81\x40",
       "abc"},  // ideographic spaces trimmed
      {"ab\x81\x43"
       "cd",
       "ab"},  // the full-width comma ends the label
      {"\x81\x68"
       "a b\x81\x68"
       "c",
       "a b"},  // a full-width quote quotes
      {"\"a\x81\x68"
       "b",
       "a"},               // closed by a full-width quote
      {"a  \t", "a  \t"},  // TAB is not trimmed and keeps the blanks
      {"\t\nabc", "abc"},  // leading TABs and LFs skipped
      {"\x83\x5C"
       "b  ",
       "\x83\x5C"
       "b"},  // 0x5C as a second byte is part of the character
  };
  for (const ShapeCase& c : cases)
    EXPECT_EQ(shapeLabel(c.item, TextMode::kShiftJis), c.label) << c.item;
}

// The same rules on UTF-8 text, where the width is the label's columns.
TEST(ShapeLabel, Utf8LabelsAndTheirColumns) {
  struct Case {
    std::string item;
    std::string label;
    std::size_t width;
  } cases[] = {
      {"\u3000abc\u3000\u3000", "abc", 3},     // ideographic spaces trimmed
      {"ab\uFF0Ccd", "ab", 2},                 // the full-width comma ends it
      {"\u201Da b\u201Dc", "a b", 3},          // a full-width quote quotes
      {"\u6771\u4EAC ,x", "\u6771\u4EAC", 4},  // 東京: two wide characters
      {"e\u0301 ", "e\u0301", 1},              // a combining accent takes none
      {"  \"q, r\" ", "q, r", 4},              // quoted: the comma stays
      {"\"\u00E9  ", "\u00E9  ", 3},           // an open quote keeps the blanks
  };
  for (const Case& c : cases) {
    std::size_t width = 0;
    EXPECT_EQ(shapeLabel(c.item, TextMode::kUtf8, &width), c.label) << c.item;
    EXPECT_EQ(width, c.width) << c.item;
  }
}

}  // namespace
}  // namespace zunta
