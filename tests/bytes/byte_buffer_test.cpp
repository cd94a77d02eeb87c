#include "bytes/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zunta {
namespace {

// Every size the short ways take and the first beyond: the same bytes as
// memcpy and memset, at every offset within a word, and not one byte
// written outside the run.
TEST(CopyHelpers, EqualMemcpyAndMemsetAtEverySizeUpTo33) {
  constexpr std::size_t kGuard = 40;
  for (std::size_t size = 0; size <= 33; ++size) {
    for (std::size_t offset = 0; offset < 8; ++offset) {
      SCOPED_TRACE("size " + std::to_string(size) + ", offset " + std::to_string(offset));
      std::string from(kGuard + 64, '\0');
      for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<char>('A' + i % 53);
      std::string copied(kGuard + 64 + kGuard, '#');
      std::string expected = copied;
      copyBytes(copied.data() + kGuard + offset, from.data() + offset, size);
      std::memcpy(expected.data() + kGuard + offset, from.data() + offset, size);
      EXPECT_EQ(copied, expected);

      std::string filled(kGuard + 64 + kGuard, '#');
      std::string set = filled;
      fillBytes(filled.data() + kGuard + offset, '\xE2', size);
      std::memset(set.data() + kGuard + offset, '\xE2', size);
      EXPECT_EQ(filled, set);
    }
  }
}

TEST(ByteBuffer, AppendsAsAStringDoes) {
  ByteBuffer buffer;
  std::string reference;
  for (std::size_t size = 0; size <= 33; ++size) {
    std::string piece(size, static_cast<char>('a' + size % 26));
    buffer.append(piece);
    buffer.append(size, '-');
    reference += piece;
    reference.append(size, '-');
  }
  EXPECT_EQ(std::string(buffer.view()), reference);
  buffer.dropFront(100);
  EXPECT_EQ(std::string(buffer.view()), reference.substr(100));
}

}  // namespace
}  // namespace zunta
