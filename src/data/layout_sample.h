#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_mode.h"

namespace zunta {

/// A line of the data's first bytes, as the readings of a layout and the
/// warnings' hints look at them (the sample).
struct SampleLine {
  /// Its bytes, without its line end.
  std::string_view text;
  /// Its data line, from 1, counted as the reader counts lines.
  std::uint32_t number = 1;
  /// It holds only blanks and TABs, or its first other byte begins a comment.
  bool skippable = false;
};

/// The most lines a sample holds.
inline constexpr std::size_t kMostSampleLines = 200;

/// The lines of `window` (the data's first bytes, after a byte-order mark)
/// that end in it, at most the first kMostSampleLines: a line ends at a line
/// end outside a quoted item (CR, CR LF or LF; a CR that is the window's last
/// byte ends its line) or, with `endsData` (the data ends with the window),
/// at the window's end, the empty rest after the last line end being no
/// line; the first 0x1A ends the data. A line the window's end cuts is no
/// line of it. A quote opens a quoted item where an item begins, blanks
/// before it skipped: at a line's start or after `delimiter` (kBlankRuns:
/// after blanks and TABs); with `delimiter` 0 quotes are bytes. A line is
/// skippable when it holds only blanks and TABs or its first other byte is
/// `comment`.
std::vector<SampleLine> sampleLines(std::string_view window, bool endsData, char delimiter,
                                    char comment);

/// The items of a sample line by `delimiter` (kBlankRuns: runs of blanks and
/// TABs, which at the line's ends separate nothing), a quoted item whole
/// with its quotes; in the Shift-JIS mode the second byte of a two-byte
/// character is never the delimiter.
std::vector<std::string_view> sampleItems(std::string_view line, char delimiter, TextMode mode);

/// A delimiter as --delimiter takes it: "tab", "blank" (kBlankRuns) or the
/// byte itself.
std::string delimiterName(char delimiter);
/// The same as a shell takes it in a word: ";" and "|" quoted ("';'").
std::string delimiterWord(char delimiter);

}  // namespace zunta
