#pragma once

#include <string_view>

namespace zunta {

/// Where a channel's bytes go next.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void put(std::string_view bytes) = 0;
  /// A control sequence of the program's own (the bars' colour), which a
  /// sink that shows text on a terminal passes as it is; any other sink
  /// takes it as bytes.
  virtual void putControl(std::string_view bytes) { put(bytes); }
  /// True for a sink that shows text on a terminal (and so takes control
  /// sequences only through putControl).
  virtual bool showsOnATerminal() const { return false; }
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
