#include "console/terminal_color.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zunta {
namespace {

// What a terminal took, write by write, cut anywhere: is it left coloured?
TEST(TerminalColor, TheLastControlTakenTells) {
  const std::string on = "\x1B[36m", off = "\x1B[0m";
  struct Case {
    std::vector<std::string> writes;
    bool leftOn;
  } cases[] = {
      {{}, false},
      {{"abc \xE2\x94\x82", ""}, false},
      {{" a" + on + "***"}, true},
      {{on + "***" + off + " 5 \r\n"}, false},
      {{on + "**", "***", "**" + off + " 5"}, false},
      {{on + "**" + off, on + "*"}, true},
      {{"\x1B[3"}, true},                         // cut in the colour's start
      {{on + "*\x1B[", "0"}, true},               // cut in its end
      {{on + "*\x1B[", "0", "m 5 \r\n"}, false},  // the end's rest in a later write
      {{on + "*\x1B[0", off}, false},             // the end written again after a cut
      {{on + "*\x1B", "[0m", "\x1B[3"}, true},
  };
  for (const Case& c : cases) {
    TerminalColor color;
    std::string all;
    for (const std::string& bytes : c.writes) {
      color.written(bytes);
      all += bytes + "|";
    }
    EXPECT_EQ(color.leftOn(), c.leftOn) << ::testing::PrintToString(all);
  }
}

}  // namespace
}  // namespace zunta
