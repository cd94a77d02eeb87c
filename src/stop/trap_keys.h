#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/stop_signals.h"

namespace zunta {

/// The trap keys through which the STOP key ends a run: slot 15 is STOP with
/// the shift state 0x00, slot 16 with 0x02 (CAPS). A press is recorded at
/// any moment (a STOP signal counts as a press with the shift state 0x00) and
/// acted on at the next checkPoint.

inline constexpr int kFirstTrapSlot = 15;
inline constexpr int kLastTrapSlot = 16;
/// The key code the STOP key carries.
inline constexpr std::uint8_t kStopKeyCode = 0x60;

/// Clears both slots: undefined, off, no handler, nothing pressed.
void resetTrapKeys();
/// Stores a slot's two-byte definition: a shift state, then a key code.
void defineTrapKey(int slot, std::string_view definition);
/// Switches a slot on; presses from before are not counted.
void enableTrapKey(int slot);
void bindTrapKey(int slot, std::function<void()> handler);

/// A press of the STOP key with the given shift state: marks the defined,
/// switched-on slot whose definition matches.
void pressStopKey(std::uint8_t shiftState);

/// While held (the error trap handling, the run ending) no handler runs;
/// presses stay pending.
void holdTrapKeys(bool held);

/// True when a press waits to be acted on.
bool stopKeyPending();
/// The STOP signals counted as of the last look: a wait that sees another
/// count has a press to act on (posix::waitReadable).
unsigned stopSignalsSeen();
/// Blocks in the kernel until `fd` can be read; false, at once, when a STOP
/// press is pending or comes during the wait.
bool waitReadableUnlessStopped(int fd);

namespace detail {
extern unsigned signalsSeen;
extern bool trapKeyPressed;
extern bool trapKeyEventPending;
extern bool attention;  // either of the two above
void actOnTrapKeys();
}  // namespace detail

/// True when checkPoint has something to look at: a press, or a STOP
/// signal not yet counted as one.
inline bool checkPointDue() {
  return posix::stopSignalCount() != detail::signalsSeen || detail::attention;
}

/// Acts on a pending press: runs the bound handler when the trap keys are
/// not held. Stands between any two actions of the run.
inline void checkPoint() {
  if (checkPointDue()) detail::actOnTrapKeys();
}

}  // namespace zunta
