/*
 * Turns STOP signals and direct STOP presses into one call of a bound handler. A press first marks
 * its slot, then actOnTrapKeys turns the mark into a single pending event, which waits while the
 * keys are held and otherwise runs the slot's handler. Signals are noticed by comparing the
 * platform's count with the one last seen.
 */
#include "stop/trap_keys.h"

#include <array>

#include "platform/waits.h"

namespace zunta {

namespace detail {
unsigned signalsSeen = 0;
bool trapKeyPressed = false;
bool trapKeyEventPending = false;
bool attention = false;
}  // namespace detail

namespace {

struct Slot {
  bool defined = false;
  bool enabled = false;
  bool pressed = false;
  std::uint8_t shiftState = 0;
  std::uint8_t keyCode = 0;
  std::function<void()> handler;
};

std::array<Slot, kLastTrapSlot - kFirstTrapSlot + 1> slots;

void updateAttention() {
  detail::attention = detail::trapKeyPressed || detail::trapKeyEventPending;
}
std::size_t pendingSlot = 0;
bool held = false;

Slot* slotAt(int slot) {
  if (slot < kFirstTrapSlot || slot > kLastTrapSlot) return nullptr;
  return &slots[static_cast<std::size_t>(slot - kFirstTrapSlot)];
}

// STOP signals that came since the last look are presses with the shift state 0x00.
void takeSignals() {
  unsigned now = posix::stopSignalCount();
  // Several signals since the last look make one press: a count going from 3 to 5 is pressed once.
  if (now == detail::signalsSeen) return;
  detail::signalsSeen = now;
  pressStopKey(0x00);
}

}  // namespace

void resetTrapKeys() {
  for (Slot& s : slots) s = Slot{};
  detail::signalsSeen = posix::stopSignalCount();
  detail::trapKeyPressed = false;
  detail::trapKeyEventPending = false;
  updateAttention();
  held = false;
}

void defineTrapKey(int slot, std::string_view definition) {
  Slot* s = slotAt(slot);
  if (s == nullptr || definition.size() != 2) return;
  s->shiftState = static_cast<std::uint8_t>(definition[0]);
  s->keyCode = static_cast<std::uint8_t>(definition[1]);
  s->defined = true;
}

void enableTrapKey(int slot) {
  if (Slot* s = slotAt(slot)) {
    takeSignals();  // a press before the slot was on is not its press
    s->enabled = true;
  }
}

void bindTrapKey(int slot, std::function<void()> handler) {
  if (Slot* s = slotAt(slot)) s->handler = std::move(handler);
}

void pressStopKey(std::uint8_t shiftState) {
  for (Slot& s : slots) {
    if (s.defined && s.shiftState == shiftState && s.keyCode == kStopKeyCode) {
      // The first matching slot decides: while it is off the press is lost, and no later slot is
      // tried.
      if (!s.enabled) return;
      s.pressed = true;
      detail::trapKeyPressed = true;
      updateAttention();
      return;
    }
  }
}

void holdTrapKeys(bool hold) {
  held = hold;
}

bool stopKeyPending() {
  takeSignals();
  return detail::trapKeyPressed || detail::trapKeyEventPending;
}

unsigned stopSignalsSeen() {
  return detail::signalsSeen;
}

bool waitReadableUnlessStopped(int fd) {
  // The pending check goes first because it updates signalsSeen; a signal landing after it changes
  // the count and ends the wait.
  return !stopKeyPending() && posix::waitReadable(fd, -1, detail::signalsSeen);
}

void detail::actOnTrapKeys() {
  takeSignals();
  if (trapKeyPressed) {
    trapKeyPressed = false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      // The lowest pressed slot with a handler wins, and an event already waiting keeps its slot.
      if (slots[i].pressed && slots[i].handler && !trapKeyEventPending) {
        trapKeyEventPending = true;  // several presses before a check count as one
        pendingSlot = i;
      }
      slots[i].pressed = false;
    }
  }
  updateAttention();
  if (!trapKeyEventPending || held) return;
  // Cleared before the call, so a checkPoint inside the handler does not run it again for the same
  // press.
  trapKeyEventPending = false;
  updateAttention();
  slots[pendingSlot].handler();
}

}  // namespace zunta
