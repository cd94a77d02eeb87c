// What the user reads: the man page and the README name every long option
// that --help lists.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "driver/command_line.h"

namespace zunta {
namespace {

std::string sourceFile(const std::string& name) {
  std::ifstream file(std::string(ZUNTA_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// "--name" as typed, and as the man page writes it (each "-" as "\-").
bool names(const std::string& text, const std::string& option) {
  for (std::size_t at = text.find(option); at != std::string::npos;
       at = text.find(option, at + 1)) {
    // Not the start of a longer name.
    const std::size_t end = at + option.size();
    if (end == text.size() || !(std::isalnum(static_cast<unsigned char>(text[end])) ||
                                text[end] == '-' || text[end] == '\\')) {
      return true;
    }
  }
  return false;
}

TEST(Documents, NameEveryLongOption) {
  const std::string manPage = sourceFile("zunta.1.in");
  const std::string readme = sourceFile("README.md");
  ASSERT_FALSE(manPage.empty());
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(longOptions().empty());
  for (const LongOption& option : longOptions()) {
    std::string typed = "--", escaped;
    for (char c : option.name)
      typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char c : typed) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_TRUE(names(manPage, escaped)) << typed << " in the man page";
    EXPECT_TRUE(names(readme, typed)) << typed << " in the README";
  }
}

}  // namespace
}  // namespace zunta
