/*
 * Checks the two steps that prepare a sample of the data: sampleLines cuts a window of bytes into
 * numbered lines, and sampleItems cuts one line into items. Both take the delimiter, because a
 * quote opens a quoted item only where an item starts, and that depends on what separates the
 * items. The line results are flattened to strings by linesOf, so one comparison covers the
 * number, the skippable mark and the text.
 */
#include "data/layout_sample.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/byte_scan.h"

namespace zunta {
namespace {

// The sample's lines as "number:text", a skippable one marked "~".
std::vector<std::string> linesOf(const std::string& window, bool endsData, char delimiter = ',',
                                 char comment = '#') {
  std::vector<std::string> lines;
  for (const SampleLine& line : sampleLines(window, endsData, delimiter, comment))
    lines.push_back(std::to_string(line.number) + (line.skippable ? "~" : ":") +
                    std::string(line.text));
  return lines;
}

using Lines = std::vector<std::string>;

TEST(SampleLines, TheLinesThatEndInTheWindow) {
  struct Case {
    const char* what;
    std::string window;
    bool endsData;
    char delimiter;
    Lines lines;
  } cases[] = {
      {"every line end", "a\r\nb\rc\nd", true, ',', {"1:a", "2:b", "3:c", "4:d"}},
      {"the line the window cuts is none", "a\nb", false, ',', {"1:a"}},
      {"a CR last in the window ends its line", "a\nb\r", false, ',', {"1:a", "2:b"}},
      {"the empty rest after the last line end is none", "a\n", true, ',', {"1:a"}},
      {"0x1A ends the data",
       "a\nb\x1A"
       "c\n",
       false,
       ',',
       {"1:a", "2:b"}},
      {"skippable lines",
       "# x\n \t\n\na,1\n  #y\n",
       true,
       ',',
       {"1~# x", "2~ \t", "3~", "4:a,1", "5~  #y"}},
      // A quoted item holds its line ends; a quote inside an item is a byte.
      {"a quoted label", "\"a\nb\",1\nx\"y\nz\n", true, ',', {"1:\"a\nb\",1", "2:x\"y", "3:z"}},
      {"a quote after the delimiter", "a;  \"b\nc\"\nd\n", true, ';', {"1:a;  \"b\nc\"", "2:d"}},
      {"a quote after blanks", "a \"b\nc\"\n", true, kBlankRuns, {"1:a \"b\nc\""}},
      {"quotes are bytes", "a \"b\nc\"\n", true, '\0', {"1:a \"b", "2:c\""}},
      {"a quote left open", "\"a\nb", true, ',', {"1:\"a\nb"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(linesOf(c.window, c.endsData, c.delimiter), c.lines) << c.what;
  // The comment character comes from the caller: with ; given, a line starting with # is ordinary
  // data.
  EXPECT_EQ(linesOf("; x\n# y\n", true, ',', ';'), (Lines{"1~; x", "2:# y"}));
  std::string many;
  // 300 lines are more than the sample takes, so the size must stop at the limit.
  for (int i = 0; i < 300; ++i) many += "a\n";
  EXPECT_EQ(sampleLines(many, true, ',', '#').size(), kMostSampleLines);
}

TEST(SampleItems, TheItemsOfALineByEachDelimiter) {
  using Items = std::vector<std::string_view>;
  struct Case {
    std::string line;
    char delimiter;
    TextMode mode;
    // Items come back raw, with their quotes, and with the blanks around them unless blanks are
    // the delimiter. An empty line has one empty item with a comma, but none with blank runs.
    Items items;
  } cases[] = {
      {"a,b,,c", ',', TextMode::kUtf8, {"a", "b", "", "c"}},
      {"\"a,b\",c", ',', TextMode::kUtf8, {"\"a,b\"", "c"}},
      {" \"a;b\" ;c\"d;e", ';', TextMode::kUtf8, {" \"a;b\" ", "c\"d", "e"}},
      {"\t1\tx", '\t', TextMode::kUtf8, {"", "1", "x"}},
      {"k=v=w", '=', TextMode::kUtf8, {"k", "v", "w"}},
      {"  a  \tb \"c d\" e  ", kBlankRuns, TextMode::kUtf8, {"a", "b", "\"c d\"", "e"}},
      {"", kBlankRuns, TextMode::kUtf8, {}},
      {"", ',', TextMode::kUtf8, {""}},
      // ポ is 83 7C: its second byte is no delimiter in the Shift-JIS mode.
      {"\x83\x7C|x", '|', TextMode::kShiftJis, {"\x83\x7C", "x"}},
      {"\x83\x7C|x", '|', TextMode::kUtf8, {"\x83", "", "x"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sampleItems(c.line, c.delimiter, c.mode), c.items) << c.line;
}

}  // namespace
}  // namespace zunta
