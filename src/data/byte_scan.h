#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "input/buffered_reader.h"

namespace zunta {

/// Bytes that stop the bulk copy of an item's ordinary bytes.
using StopSet = std::array<bool, 256>;

constexpr StopSet stopSet(std::initializer_list<unsigned char> bytes) {
  StopSet set{};
  for (unsigned char b : bytes) set[b] = true;
  return set;
}

/// What ends the run of ordinary bytes of data whose items `delimiter`
/// separates (the comma, unless --delimiter says): in a quoted label, the
/// quote; in a label, a separator; in a number, a separator or a blank. NUL
/// bytes (dropped) and 0x1A (the end of the file) stop every run.
///
/// The delimiter ' ' stands for --delimiter=blank: runs of blanks and TABs
/// separate the items, as awk reads columns. With `tabEndsNumber` (records
/// written value first) a TAB ends a number as a blank does.
struct ItemStops {
  char delimiter;
  StopSet quoted, text, number;
  bool tabIsBlank;  // a TAB is skipped as a blank is, between items
};

/// The delimiter that stands for --delimiter=blank.
inline constexpr char kBlankRuns = ' ';

constexpr ItemStops itemStops(char delimiter, bool tabEndsNumber = false) {
  auto d = static_cast<unsigned char>(delimiter);
  const bool blanks = delimiter == kBlankRuns;
  ItemStops stops{delimiter, stopSet({'"', 0, 0x1A}), stopSet({d, '\r', '\n', 0, 0x1A}),
                  stopSet({d, '\r', '\n', 0, 0x1A, ' '}), blanks || tabEndsNumber};
  if (blanks) stops.text['\t'] = true;
  if (stops.tabIsBlank) stops.number['\t'] = true;
  return stops;
}

inline constexpr ItemStops kCommaStops = itemStops(',');

/// What ends the run of the rest of a line, whatever the delimiter.
inline constexpr StopSet kLineStops = stopSet({'\r', '\n', 0, 0x1A});

/// The length of the run of ordinary bytes at the start of `bytes`, which
/// `stops` (one of `set`'s) end; `high` gathers the top bits of the bytes
/// looked at.
std::size_t ordinaryRun(std::string_view bytes, const ItemStops& set, const StopSet& stops,
                        unsigned& high);

/// The next byte of the data, the first 0x1A read as the end of the file.
inline int peekDataByte(BufferedReader& source) {
  int b = source.peek();
  return b == 0x1A ? BufferedReader::kEnd : b;
}

/// After a CR: the NUL bytes that follow it (dropped before the line-end
/// rules) and an LF, which makes CR LF one line end.
void takeRestOfLineEnd(BufferedReader& source);

/// After a numeric item that a blank ended: the blanks and NUL bytes that
/// follow (and TABs, where `stops` say so), then one delimiter or one line
/// end (CR, CR LF or a lone LF). True when it took a line end.
bool skipToNextItem(BufferedReader& source, const ItemStops& stops = kCommaStops);

}  // namespace zunta
