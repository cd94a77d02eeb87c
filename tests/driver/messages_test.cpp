#include "driver/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_renderer.h"
#include "chart/screen_paging.h"
#include "sjis.h"
#include "text/text_mode.h"

namespace zunta {
namespace {

// Each fixed text's UTF-8 form is its Shift-JIS bytes through the C
// library's CP932 table, and keeps their columns.
TEST(FixedTexts, Utf8FormsAreTheirCp932Conversions) {
  std::vector<FixedText> texts(kUsageScreenLines.begin(), kUsageScreenLines.end());
  for (const FixedText& text :
       {kErrorHead, kAbortMessage, kPagingRefusal, kTitle, kContinuePrompt, kEndPrompt})
    texts.push_back(text);
  for (const FixedText& text : texts) {
    EXPECT_EQ(std::string(text.utf8), testing::utf8Of(std::string(text.shiftJis)));
    EXPECT_EQ(textWidth(TextMode::kUtf8, text.utf8), text.shiftJis.size()) << text.utf8;
    EXPECT_EQ(text.in(TextMode::kShiftJis), text.shiftJis);
    EXPECT_EQ(text.in(TextMode::kUtf8), text.utf8);
  }
}

}  // namespace
}  // namespace zunta
