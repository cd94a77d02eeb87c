#include "data/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace zunta {
namespace {

// A byte at a time, obviously right.
std::size_t referenceRun(std::string_view bytes, const StopSet& stops, unsigned& high) {
  std::size_t run = 0;
  while (run < bytes.size() && !stops[static_cast<unsigned char>(bytes[run])]) {
    high |= static_cast<unsigned char>(bytes[run]) & 0x80u;
    ++run;
  }
  return run;
}

// Each stop byte at each place of the first three blocks of sixteen, after
// ordinary bytes with and without a top bit, and runs with no stop at all,
// for each delimiter, runs of blanks and TABs, and a TAB that ends a number.
TEST(ByteScan, OrdinaryRunsEndAtTheFirstStop) {
  const std::string stopBytes = std::string(",;|\t\r\n\x1A \"", 9) + std::string(1, '\0');
  const ItemStops sets[] = {itemStops(','),      itemStops(';'), itemStops('|'),
                            itemStops('\t'),     itemStops(' '), itemStops(',', true),
                            itemStops('|', true)};
  for (const ItemStops& set : sets) {
    const char delimiter = set.delimiter;
    for (const StopSet* stops : {&set.quoted, &set.text, &set.number}) {
      for (char stop : stopBytes) {
        for (std::size_t at = 0; at <= 48; ++at) {
          for (char filler : {'a', '\x82'}) {
            std::string bytes(at, filler);
            bytes += stop;
            bytes += std::string(20, 'z');
            unsigned high = 0, expectedHigh = 0;
            ASSERT_EQ(ordinaryRun(bytes, set, *stops, high),
                      referenceRun(bytes, *stops, expectedHigh))
                << at << " " << static_cast<int>(stop) << " " << static_cast<int>(delimiter);
            ASSERT_EQ(high != 0, expectedHigh != 0) << at;
          }
        }
      }
      // A top bit after the stop is not the run's.
      unsigned high = 0;
      std::string bytes = std::string(5, 'a') + "\x1A" + std::string(30, '\x82');
      EXPECT_EQ(ordinaryRun(bytes, set, *stops, high), 5u);
      EXPECT_EQ(high, 0u);
      EXPECT_EQ(ordinaryRun(std::string(37, 'q'), set, *stops, high), 37u);
    }
  }
}

TEST(ByteScan, SkipToNextItemTakesBlanksAndOneSeparator) {
  struct Case {
    std::string bytes;
    std::string left;
  } cases[] = {
      {"  ,x", "x"}, {" \r\nx", "x"},       {"\r\r\nx", "\r\nx"},  // one line end
      {"\nx", "x"},  {"  x", "x"},          {std::string("\0 ,x", 4), "x"},
      {",,x", ",x"}, {" \x1A,x", "\x1A,x"},  // the end of the file stays
  };
  for (const Case& c : cases) {
    BufferedReader source(c.bytes);
    skipToNextItem(source);
    EXPECT_EQ(source.held(), c.left) << c.bytes;
  }
  // Another delimiter takes the comma's place; the comma is then data.
  BufferedReader tab(std::string(" \t,x"));
  EXPECT_FALSE(skipToNextItem(tab, itemStops('\t')));
  EXPECT_EQ(tab.held(), ",x");
  BufferedReader comma(std::string(" ,x"));
  EXPECT_FALSE(skipToNextItem(comma, itemStops(';')));
  EXPECT_EQ(comma.held(), ",x");
}

}  // namespace
}  // namespace zunta
