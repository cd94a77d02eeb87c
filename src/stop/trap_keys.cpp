#include "stop/trap_keys.h"

#include <array>
#include <atomic>

namespace zunta {

namespace detail {
std::atomic<bool> trapKeyCheckRequested{false};
bool trapKeyEventPending = false;
}  // namespace detail

namespace {

constexpr int kSlots = kLastTrapSlot - kFirstTrapSlot + 1;

struct Slot {
  std::atomic<bool> defined{false};
  std::atomic<bool> enabled{false};
  std::atomic<bool> pressed{false};
  std::atomic<std::uint8_t> shiftState{0};
  std::atomic<std::uint8_t> keyCode{0};
  std::function<void()> handler;
};

std::array<Slot, kSlots> slots;
std::atomic<bool>& checkRequested = detail::trapKeyCheckRequested;
bool& eventPending = detail::trapKeyEventPending;
int pendingSlot = 0;
bool held = false;

Slot* slotAt(int slot) {
  if (slot < kFirstTrapSlot || slot > kLastTrapSlot) return nullptr;
  return &slots[static_cast<std::size_t>(slot - kFirstTrapSlot)];
}

}  // namespace

void resetTrapKeys() {
  for (Slot& s : slots) {
    s.defined = false;
    s.enabled = false;
    s.pressed = false;
    s.handler = nullptr;
  }
  checkRequested = false;
  eventPending = false;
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
  if (Slot* s = slotAt(slot)) s->enabled = true;
}

void bindTrapKey(int slot, std::function<void()> handler) {
  if (Slot* s = slotAt(slot)) s->handler = std::move(handler);
}

void pressStopKey(std::uint8_t shiftState) {
  for (Slot& s : slots) {
    if (s.defined && s.shiftState == shiftState && s.keyCode == kStopKeyCode) {
      if (!s.enabled) return;
      s.pressed = true;
      checkRequested = true;
      return;
    }
  }
}

void holdTrapKeys(bool hold) {
  held = hold;
}

bool stopKeyPending() {
  return checkRequested.load() || eventPending;
}

void detail::actOnTrapKeys() {
  if (checkRequested.exchange(false)) {
    for (int i = 0; i < kSlots; ++i) {
      Slot& s = slots[static_cast<std::size_t>(i)];
      if (s.pressed.exchange(false) && s.handler && !eventPending) {
        eventPending = true;  // several presses before a check count as one
        pendingSlot = i;
      }
    }
  }
  if (!eventPending || held) return;
  eventPending = false;
  slots[static_cast<std::size_t>(pendingSlot)].handler();
}

}  // namespace zunta
