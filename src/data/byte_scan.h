#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "io/buffered_reader.h"

namespace zunta {

/// Bytes that stop the bulk copy of an item's ordinary bytes.
using StopSet = std::array<bool, 256>;

constexpr StopSet stopSet(std::initializer_list<unsigned char> bytes) {
  StopSet set{};
  for (unsigned char b : bytes) set[b] = true;
  return set;
}

/// What ends the run of ordinary bytes: in a quoted label, the quote; in a
/// label, a separator; in a number, a separator or a blank. NUL bytes
/// (dropped) and 0x1A (the end of the file) stop every run.
inline constexpr StopSet kQuotedStops = stopSet({'"', 0, 0x1A});
inline constexpr StopSet kTextStops = stopSet({',', '\r', '\n', 0, 0x1A});
inline constexpr StopSet kNumberStops = stopSet({',', '\r', '\n', 0, 0x1A, ' '});

/// The length of the run of ordinary bytes at the start of `bytes`; `high`
/// gathers the top bits of the bytes looked at.
std::size_t ordinaryRun(std::string_view bytes, const StopSet& stops, unsigned& high);

/// The next byte of the data, the first 0x1A read as the end of the file.
inline int peekDataByte(BufferedReader& source) {
  int b = source.peek();
  return b == 0x1A ? BufferedReader::kEnd : b;
}

/// After a CR: the NUL bytes that follow it (dropped before the line-end
/// rules) and an LF, which makes CR LF one line end.
void takeRestOfLineEnd(BufferedReader& source);

/// After a numeric item that a blank ended: the blanks and NUL bytes that
/// follow, then one comma or one line end (CR, CR LF or a lone LF). True
/// when it took a line end.
bool skipToNextItem(BufferedReader& source);

}  // namespace zunta
