#include "stop/stop_key_trap.h"

#include <utility>

#include "platform/waits.h"

namespace zunta {

StopKeyTrap StopKeyTrap::process_;

void StopKeyTrap::reset() {
  keys_ = {TrapKey{0x00}, TrapKey{0x02}};
  onStop_ = nullptr;
  signalsSeen_ = posix::stopSignalCount();
  pressed_ = eventPending_ = held_ = false;
}

void StopKeyTrap::define() {
  for (TrapKey& key : keys_) key.defined = true;
}

void StopKeyTrap::enable() {
  takeSignals();  // a press before the keys were on is not theirs
  for (TrapKey& key : keys_) key.enabled = true;
}

void StopKeyTrap::bind(std::function<void()> onStop) {
  onStop_ = std::move(onStop);
}

void StopKeyTrap::press(std::uint8_t shiftState) {
  for (TrapKey& key : keys_) {
    if (key.defined && key.shiftState == shiftState) {
      if (!key.enabled) return;
      key.pressed = true;
      pressed_ = true;
      return;
    }
  }
}

bool StopKeyTrap::pending() {
  takeSignals();
  return pressed_ || eventPending_;
}

// STOP signals that came since the last look are presses with the shift state 0x00.
void StopKeyTrap::takeSignals() {
  unsigned now = posix::stopSignalCount();
  if (now == signalsSeen_) return;
  signalsSeen_ = now;
  press(0x00);
}

void StopKeyTrap::act() {
  takeSignals();
  if (pressed_) {
    pressed_ = false;
    for (TrapKey& key : keys_) {
      // Several presses before a check point count as one.
      if (key.pressed && onStop_) eventPending_ = true;
      key.pressed = false;
    }
  }
  if (!eventPending_ || held_) return;
  eventPending_ = false;
  onStop_();
}

bool waitReadableUnlessStopped(int fd) {
  return !stopKeyPending() && posix::waitReadable(fd, -1, stopSignalsSeen());
}

}  // namespace zunta
