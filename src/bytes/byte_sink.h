#pragma once

#include <string_view>

namespace zunta {

/// Where a channel's bytes go next.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void put(std::string_view bytes) = 0;
  /// Puts out the full blocks a sink holds back (a chart file's); raises
  /// the write's RunError.
  virtual void flushFullBlocks() {}
};

/// Output held back elsewhere that goes out before the next byte of another
/// stream, so that the two keep the order they were written in and a
/// failure shows where it would with one write per block.
class HeldOutput {
 public:
  virtual ~HeldOutput() = default;
  /// Puts out what is held; raises the write's RunError.
  virtual void putOutHeld() = 0;
};

}  // namespace zunta
