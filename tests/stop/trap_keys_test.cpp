/*
 * Checks that a stop key press is only remembered when it comes and acted on by a later
 * checkPoint(), with the shift state choosing the slot. The slots outlive a single test, so each
 * test starts and ends with resetTrapKeys().
 */
#include "stop/trap_keys.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zunta {
namespace {

class TrapKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    resetTrapKeys();
    // The explicit length matters: the first byte, the shift state that pressStopKey() must match,
    // is NUL here and would end a plain literal.
    defineTrapKey(15, std::string_view("\x00\x60", 2));
    defineTrapKey(16, std::string_view("\x02\x60", 2));
    enableTrapKey(15);
    enableTrapKey(16);
    bindTrapKey(15, [this] { ++stops15; });
    bindTrapKey(16, [this] { ++stops16; });
  }
  // The bound handlers capture this fixture, so none may run once it is gone.
  void TearDown() override { resetTrapKeys(); }

  int stops15 = 0;
  int stops16 = 0;
};

TEST_F(TrapKeys, APressIsActedOnAtTheNextCheckPointOnce) {
  checkPoint();
  EXPECT_EQ(stops15, 0);
  pressStopKey(0x00);
  pressStopKey(0x00);  // several presses before a check count as one
  EXPECT_TRUE(stopKeyPending());
  checkPoint();
  checkPoint();
  EXPECT_EQ(stops15, 1);
  EXPECT_FALSE(stopKeyPending());
  pressStopKey(0x02);  // CAPS lock alone: the second slot
  checkPoint();
  EXPECT_EQ(stops16, 1);
}

TEST_F(TrapKeys, OtherShiftStatesDoNothing) {
  // 0x12 contains slot 16's 0x02 and still matches nothing: the shift state counts as a whole.
  for (unsigned shift : {0x01u, 0x10u, 0x08u, 0x12u})
    pressStopKey(static_cast<std::uint8_t>(shift));
  checkPoint();
  EXPECT_EQ(stops15 + stops16, 0);
  EXPECT_FALSE(stopKeyPending());
}

TEST_F(TrapKeys, HeldWhileTheTrapHandlesOrTheRunEnds) {
  holdTrapKeys(true);
  pressStopKey(0x00);
  checkPoint();
  EXPECT_EQ(stops15, 0);
  holdTrapKeys(false);
  checkPoint();
  EXPECT_EQ(stops15, 1);
}

TEST(TrapKeySlots, APressBeforeTheKeysAreDefinedOrSwitchedOnIsIgnored) {
  resetTrapKeys();
  int stops = 0;
  pressStopKey(0x00);
  defineTrapKey(15, std::string_view("\x00\x60", 2));
  bindTrapKey(15, [&] { ++stops; });
  // Switching the key on later does not bring this press back.
  pressStopKey(0x00);  // defined, not yet switched on
  enableTrapKey(15);
  checkPoint();
  EXPECT_EQ(stops, 0);
  pressStopKey(0x00);
  checkPoint();
  EXPECT_EQ(stops, 1);
  resetTrapKeys();
}

}  // namespace
}  // namespace zunta
