#pragma once

#include <string>

#include "textio/buffered_reader.h"
#include "textio/standard_output.h"

namespace zunta {

/// Where the prompts take their keys from.
class KeySource {
 public:
  virtual ~KeySource() = default;
  /// One key, or an empty result when none is waiting.
  virtual std::string pollKey() = 0;
};

/// Keys from redirected standard input: the next byte, and a second one after
/// a Shift-JIS lead byte. Exhausted input ends the run with status 0.
class StreamKeySource final : public KeySource {
 public:
  /// `out` is written out before a wait, so the prompt shows.
  StreamKeySource(BufferedReader& input, StandardOutput& out) : input_(input), out_(out) {}
  std::string pollKey() override;

 private:
  BufferedReader& input_;
  StandardOutput& out_;
};

}  // namespace zunta
