#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/stop_signals.h"

namespace zunta {

/// The trap through which the STOP key ends a run: two trap keys, slot 15
/// (STOP with the shift state 0x00) and slot 16 (STOP with 0x02, CAPS),
/// both bound to one handler. A press is recorded at any moment (a STOP
/// signal counts as a press with the shift state 0x00) and acted on at the
/// next check point, once however often it was pressed.
class StopKeyTrap {
 public:
  /// The process's trap: the STOP signals are the process's own.
  static StopKeyTrap& ofProcess() { return process_; }

  /// Both keys undefined, off, unbound, nothing pressed, not held.
  void reset();
  /// Defines the two keys, each a shift state with the STOP key.
  void define();
  /// Switches both keys on; presses from before are not counted.
  void enable();
  /// What a press of either key does, at a check point.
  void bind(std::function<void()> onStop);

  /// A press of the STOP key with `shiftState`: marks the defined,
  /// switched-on key whose shift state it is.
  void press(std::uint8_t shiftState);
  /// While held (the error trap handling, the run ending) the handler does
  /// not run; a press stays pending.
  void hold(bool held) { held_ = held; }

  /// True when a press waits to be acted on.
  bool pending();
  /// The STOP signals counted as of the last look: a wait that sees another
  /// count has a press to act on (posix::waitReadable).
  unsigned signalsSeen() const { return signalsSeen_; }

  /// True when a check point has something to look at: a press, or a STOP
  /// signal not yet counted as one.
  bool due() const { return posix::stopSignalCount() != signalsSeen_ || pressed_ || eventPending_; }
  /// Acts on a pending press: runs the handler unless held.
  void checkPoint() {
    if (due()) act();
  }

 private:
  struct TrapKey {
    std::uint8_t shiftState;
    bool defined = false;
    bool enabled = false;
    bool pressed = false;
  };

  void takeSignals();
  void act();

  static StopKeyTrap process_;

  std::array<TrapKey, 2> keys_ = {TrapKey{0x00}, TrapKey{0x02}};
  std::function<void()> onStop_;
  unsigned signalsSeen_ = 0;
  bool pressed_ = false;       // a key is marked, not yet looked at
  bool eventPending_ = false;  // a press waits for its handler
  bool held_ = false;
};

/// The process trap's check point: stands between any two actions of the run.
inline void checkPoint() {
  StopKeyTrap::ofProcess().checkPoint();
}
/// True when the process trap's check point has something to look at.
inline bool checkPointDue() {
  return StopKeyTrap::ofProcess().due();
}
/// True when the process trap has a press pending.
inline bool stopKeyPending() {
  return StopKeyTrap::ofProcess().pending();
}
/// The STOP signals the process trap has counted.
inline unsigned stopSignalsSeen() {
  return StopKeyTrap::ofProcess().signalsSeen();
}
/// Blocks in the kernel until `fd` can be read; false, at once, when a STOP
/// press is pending or comes during the wait.
bool waitReadableUnlessStopped(int fd);

}  // namespace zunta
