#include "stop/stop_key_trap.h"

#include <gtest/gtest.h>

namespace zunta {
namespace {

// A trap of the test's own, set up as a run sets up the process's.
class StopKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    trap.reset();
    trap.define();
    trap.enable();
    trap.bind([this] { ++stops; });
  }

  StopKeyTrap trap;
  int stops = 0;
};

TEST_F(StopKeys, APressIsActedOnAtTheNextCheckPointOnce) {
  trap.checkPoint();
  EXPECT_EQ(stops, 0);
  trap.press(0x00);
  trap.press(0x00);  // several presses before a check count as one
  EXPECT_TRUE(trap.pending());
  trap.checkPoint();
  trap.checkPoint();
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(trap.pending());
  trap.press(0x02);  // CAPS lock alone: the second key
  trap.press(0x00);  // and the first, before one check point: one stop
  trap.checkPoint();
  EXPECT_EQ(stops, 2);
}

TEST_F(StopKeys, OtherShiftStatesDoNothing) {
  for (unsigned shift : {0x01u, 0x10u, 0x08u, 0x12u}) trap.press(static_cast<std::uint8_t>(shift));
  EXPECT_FALSE(trap.due());
  trap.checkPoint();
  EXPECT_EQ(stops, 0);
  EXPECT_FALSE(trap.pending());
}

TEST_F(StopKeys, HeldWhileTheTrapHandlesOrTheRunEnds) {
  trap.hold(true);
  trap.press(0x00);
  trap.checkPoint();
  EXPECT_EQ(stops, 0);
  EXPECT_TRUE(trap.pending());
  trap.hold(false);
  trap.checkPoint();
  EXPECT_EQ(stops, 1);
}

TEST(StopKeyTrapSetUp, APressBeforeTheKeysAreDefinedOrSwitchedOnIsIgnored) {
  StopKeyTrap trap;
  trap.reset();
  int stops = 0;
  trap.press(0x00);
  trap.define();
  trap.bind([&] { ++stops; });
  trap.press(0x00);  // defined, not yet switched on
  trap.enable();
  trap.checkPoint();
  EXPECT_EQ(stops, 0);
  trap.press(0x00);
  trap.checkPoint();
  EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace zunta
