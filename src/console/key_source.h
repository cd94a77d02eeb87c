#pragma once

#include <string>

#include "console/standard_output.h"
#include "input/buffered_reader.h"
#include "text/text_mode.h"

namespace zunta {

/// What a look for a key found.
struct Key {
  enum class State { kNone, kKey, kInputEnded };
  State state = State::kNone;
  std::string bytes;  // the key, when there is one
};

/// Where the prompts take their keys from.
class KeySource {
 public:
  virtual ~KeySource() = default;
  /// One key, none when none is waiting yet, or the end of the input.
  virtual Key pollKey() = 0;
  /// Blocks until a key may be waiting or a STOP press is pending.
  virtual void waitForInput() {}
};

/// Keys from redirected standard input: one character, a Shift-JIS lead byte
/// and the byte after it or one UTF-8 sequence (a byte of no sequence alone);
/// exhausted input (also within a key) is its end.
class StreamKeySource final : public KeySource {
 public:
  /// `out` is written out before a wait, so the prompt shows; `mode` cuts
  /// the keys.
  StreamKeySource(BufferedReader& input, StandardOutput& out, TextMode mode)
      : input_(input), out_(out), mode_(mode) {}
  /// Waits for the byte in the kernel; empty when a STOP press came first.
  Key pollKey() override;

 private:
  BufferedReader& input_;
  StandardOutput& out_;
  TextMode mode_;
};

/// Keys typed on a terminal (set to key input by the run): one key is one
/// UTF-8 character or one escape sequence; the rest waits for the next poll.
class TerminalKeySource final : public KeySource {
 public:
  TerminalKeySource(int fd, StandardOutput& out) : fd_(fd), out_(out) {}
  Key pollKey() override;
  void waitForInput() override;

 private:
  int fd_;
  StandardOutput& out_;
  std::string typed_;
};

}  // namespace zunta
