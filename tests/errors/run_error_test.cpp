/*
 * Checks how a run error's number selects its route and message, how details are attached to it,
 * and how thrown exceptions are turned into such errors.
 */
#include "errors/run_error.h"

#include <gtest/gtest.h>

#include <new>

namespace zunta {
namespace {

// Numbers 0 and 1 pin the fallback: a number without a text still gets a message and goes to the
// error line.
TEST(RunError, RoutesAndMessages) {
  struct Case {
    int number;
    TrapRoute route;
    std::string_view message;
  } cases[] = {
      {62, TrapRoute::kResume, "Input past end of file"},
      {53, TrapRoute::kUsageScreen, "File not found"},
      {9, TrapRoute::kUsageScreen, "Subscript out of range"},
      {64, TrapRoute::kUsageScreen, "Bad file name"},
      {76, TrapRoute::kUsageScreen, "Path not found"},
      {11, TrapRoute::kErrorLine, "Division by zero"},
      {75, TrapRoute::kErrorLine, "Path/File access error"},
      {1, TrapRoute::kErrorLine, "Unprintable error"},  // no text of its own
      {0, TrapRoute::kErrorLine, "Unprintable error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(routeOf(c.number), c.route) << c.number;
    EXPECT_EQ(RunError(c.number).message(), c.message) << c.number;
  }
}

// The calls chain, so code further out may name its own channel without replacing the one named
// first.
TEST(RunError, ChannelAndCauseAreKeptOnce) {
  RunError e = RunError(57).onChannel(2).onChannel(1).because("why");
  EXPECT_EQ(e.number(), 57);
  EXPECT_EQ(e.channel(), 2);  // the first channel named stays
  EXPECT_EQ(e.cause(), "why");
}

// A callable that throws nothing gives a result that tests false; std::bad_alloc comes back as a
// numbered error like the others.
TEST(RunError, FailureOfTurnsNoMemoryIntoSeven) {
  EXPECT_FALSE(failureOf([] {}));
  EXPECT_EQ(failureOf([] { throw RunError(13); })->number(), 13);
  EXPECT_EQ(failureOf([] { throw std::bad_alloc(); })->number(), err::kOutOfMemory);
}

}  // namespace
}  // namespace zunta
