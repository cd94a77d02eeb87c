#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>

namespace zunta {

/// The trap-key slots through which the STOP key ends a run. A press is
/// recorded at any moment (a signal handler calls pressStopKey) and acted on
/// at the next checkPoint.

inline constexpr int kFirstTrapSlot = 15;
inline constexpr int kLastTrapSlot = 25;
/// The key code the STOP key carries.
inline constexpr std::uint8_t kStopKeyCode = 0x60;

/// Clears every slot: undefined, off, no handler, nothing pressed.
void resetTrapKeys();
/// Stores a slot's two-byte definition: a shift state, then a key code.
void defineTrapKey(int slot, std::string_view definition);
void enableTrapKey(int slot);
void bindTrapKey(int slot, std::function<void()> handler);

/// A press of the STOP key with the given shift state: marks the first
/// defined, switched-on slot whose definition matches. Safe in a signal handler.
void pressStopKey(std::uint8_t shiftState);

/// While held (the error trap handling, the run ending) no handler runs;
/// presses stay pending.
void holdTrapKeys(bool held);

/// True when a press waits to be acted on.
bool stopKeyPending();

namespace detail {
/// Set by a press, taken by the next check point.
extern std::atomic<bool> trapKeyCheckRequested;
extern bool trapKeyEventPending;
void actOnTrapKeys();
}  // namespace detail

/// Acts on a pending press: runs the bound handler when the trap keys are
/// not held. Stands between any two actions of the run.
inline void checkPoint() {
  if (detail::trapKeyCheckRequested.load(std::memory_order_relaxed) ||
      detail::trapKeyEventPending) {
    detail::actOnTrapKeys();
  }
}

}  // namespace zunta
