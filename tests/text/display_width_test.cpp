#include "text/display_width.h"

#include <gtest/gtest.h>

namespace zunta {
namespace {

TEST(DisplayWidth, ByFamily) {
  struct Case {
    char32_t code;
    int width;
  } cases[] = {
      // wide and full-width
      {0x3042, 2},   // あ
      {0x4E00, 2},   // 一
      {0xFF01, 2},   // ！
      {0x3000, 2},   // the ideographic blank
      {0x1F600, 2},  // 😀
      {0xAC00, 2},   // 가
      {0x3FFFD, 2},  // an unassigned code of the ideograph planes
      // zero width: combining marks, format characters, U+200B
      {0x0301, 0},  // combining acute accent (Mn)
      {0x20DD, 0},  // combining enclosing circle (Me)
      {0x200B, 0},  // zero width space
      {0x200D, 0},  // zero width joiner (Cf)
      {0xFEFF, 0},  // the byte-order mark (Cf)
      {0x1160, 0},  // Hangul medial vowels and final consonants, as terminals draw them
      {0x11FF, 0},
      {0xD7B0, 0},
      {0xD7FF, 0},
      // one column: the rest, ambiguous ones too
      {'A', 1},
      {0x00E9, 1},  // é
      {0x03B1, 1},  // α (ambiguous)
      {0x2500, 1},  // ─ (ambiguous)
      {0x2502, 1},  // │
      {0xFF61, 1},  // ｡ half-width
      {0x2588, 1},  // █
      {0x0378, 1},  // unassigned outside the ideograph planes
      {0x10FFFF, 1},
      // Format characters that terminals draw: the soft hyphen, and the
      // bidirectional controls, which the screen shows as U+FFFD.
      {0x00AD, 1},
      {0x202E, 1},
      {0x200E, 1},
      {0x2066, 1},
      {0x061C, 1},
      {0x2028, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(displayWidth(c.code), c.width) << std::hex << static_cast<unsigned>(c.code);
}

TEST(DisplayWidth, StatesItsUnicodeVersion) {
  EXPECT_GE(displayWidthUnicodeMajor(), 14);
}

}  // namespace
}  // namespace zunta
