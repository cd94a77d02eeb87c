/*
 * Checks how full-width characters fold to single bytes, in Shift-JIS and in UTF-8. A short list
 * of known pairs fixes the basic answers of foldFullWidth. The UTF-8 side is then derived from
 * those answers by way of cp932CodePoint, and the ASCII part is compared with iconv, which knows
 * nothing of the folding code. foldedCharAt is tried on strings, where the length it reports
 * matters as much as the character.
 */
#include "text/full_width_folding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "text/code_page.h"

namespace zunta {
namespace {

TEST(FullWidthFolding, TheFoldingsThatMatterForItemsAndNumbers) {
  // Both ends of the digit and letter runs are listed, and 0x82 0x59, one past '9', must not fold.
  // Katakana fold to their half-width bytes, so 0x83 0x41 gives 0xB1.
  struct Case {
    unsigned char lead, trail;
    int single;
  } cases[] = {
      {0x81, 0x40, ' '},     {0x81, 0x43, ','},
      {0x81, 0x68, '"'},     {0x81, 0x44, '.'},
      {0x81, 0x7B, '+'},     {0x81, 0x7C, '-'},
      {0x81, 0x95, '&'},     {0x81, 0x94, '#'},
      {0x81, 0x49, '!'},     {0x81, 0x93, '%'},
      {0x82, 0x4F, '0'},     {0x82, 0x58, '9'},
      {0x82, 0x60, 'A'},     {0x82, 0x79, 'Z'},
      {0x82, 0x81, 'a'},     {0x82, 0x9A, 'z'},
      {0x83, 0x41, 0xB1},    {0x83, 0x93, 0xDD},
      {0x81, 0x42, 0xA1},    {0x81, 0x4B, 0xDF},
      {0x88, 0x9F, kNoFold}, {0x81, 0x41 + 0x3F, kNoFold},
      {0x82, 0x59, kNoFold}, {0x84, 0x40, kNoFold},
  };
  for (const Case& c : cases)
    EXPECT_EQ(foldFullWidth(c.lead, c.trail), c.single) << std::hex << int(c.lead) << int(c.trail);
}

// The Unicode forms are the code points CP932 maps the Shift-JIS forms to,
// and no others fold.
TEST(FullWidthFolding, Utf8FormsAreTheCp932FormsOfTheShiftJisOnes) {
  int folded = 0;
  for (int lead = 0x81; lead <= 0x9F; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      int single =
          foldFullWidth(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
      if (single == kNoFold) continue;
      ++folded;
      char32_t code =
          cp932CodePoint(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
      EXPECT_EQ(foldFullWidthCode(code), single) << std::hex << lead << trail;
    }
  }
  int codes = 0;
  // The loop above shows that the expected code points fold; this count catches extra ones. Plain
  // ASCII is swept too, so 'A' itself has to give kNoFold.
  for (char32_t code = 0; code < 0x10000; ++code) codes += foldFullWidthCode(code) != kNoFold;
  EXPECT_EQ(codes, folded);
  EXPECT_EQ(foldedCharAt(TextMode::kUtf8, "\xE3\x80\x80", 0).ch, ' ');  // U+3000
  EXPECT_EQ(foldedCharAt(TextMode::kUtf8, "\xEF\xBC\x8C", 0).ch, ',');  // U+FF0C
  EXPECT_EQ(foldedCharAt(TextMode::kUtf8, "\xE2\x80\x9D", 0).ch, '"');  // U+201D
  EXPECT_EQ(foldedCharAt(TextMode::kUtf8, "\xEF\xBC\x99", 0).ch, '9');  // U+FF19
  EXPECT_EQ(foldedCharAt(TextMode::kUtf8, "\xEF\xBC\x99", 0).length, 3u);
  EXPECT_EQ(foldedCharAt(TextMode::kUtf8, "\xE6\x9D\xB1", 0).ch, kNoFold);  // 東
  // 0x82 cannot start a UTF-8 sequence, so it comes back alone, though the same two bytes are a
  // full-width '1' in Shift-JIS.
  EXPECT_EQ(foldedCharAt(TextMode::kUtf8, "\x82\x50", 0).ch, 0x82);         // no sequence
  EXPECT_EQ(foldedCharAt(TextMode::kUtf8, "\x82\x50", 0).length, 1u);
}

TEST(FullWidthFolding, SingleBytesStandForThemselves) {
  EXPECT_EQ(foldedCharAt("a", 0).ch, 'a');
  EXPECT_EQ(foldedCharAt("\x82\x50", 0).ch, '1');
  EXPECT_EQ(foldedCharAt("\x82\x50", 0).length, 2u);
  EXPECT_EQ(foldedCharAt("\x82", 0).length, 1u);  // a lead byte at the end stands alone
  EXPECT_EQ(foldedCharAt("\xB1", 0).ch, 0xB1);
}

// Every full-width form of 0x21-0x7E decodes, through the C library's CP932
// table, to the character the fold names: U+FF01 onwards, but for the four
// whose JIS forms are the typographic ones.
TEST(FullWidthFolding, AsciiFormsAgreeWithTheSystemCodePage) {
  // Naming the byte order keeps iconv from writing a byte-order mark ahead of the character.
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP932 conversion in this C library";
  for (int lead = 0x81; lead <= 0x83; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      int single =
          foldFullWidth(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
      // Leaves out the blank, the katakana and pairs without a fold, which the U+FF01 formula does
      // not cover.
      if (single < 0x21 || single > 0x7E) continue;
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      char out[8] = {};
      char* inp = in;
      char* outp = out;
      std::size_t inLeft = 2, outLeft = sizeof out;
      ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<std::size_t>(-1));
      // Without the unsigned step a byte such as 0xFF could be sign-extended and spoil the sum.
      auto byte = [&](int i) { return static_cast<char32_t>(static_cast<unsigned char>(out[i])); };
      // For 'A' the bytes 21 FF 00 give 0xFF21, equal to 0xFF01 + (0x41 - 0x21). The fourth byte
      // is zero for every Unicode character.
      char32_t code = byte(0) | byte(1) << 8 | byte(2) << 16;
      char32_t expected = 0xFF01 + static_cast<char32_t>(single - 0x21);
      if (single == '"') expected = 0x201D;
      if (single == '\'') expected = 0x2019;
      if (single == '\\') expected = 0xFFE5;
      if (single == '~') expected = 0xFFE3;
      EXPECT_EQ(code, expected) << "fold of " << char(single);
    }
  }
  iconv_close(cd);
}

}  // namespace
}  // namespace zunta
