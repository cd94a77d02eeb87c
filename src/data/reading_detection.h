#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/byte_scan.h"
#include "data/record_reader.h"

namespace zunta {

/// The options that say how the data's lines are read: as a run gives
/// them, or as detection adds them to those.
struct ReadingOptions {
  /// --comments[=C]: comment lines (C first) and blank lines skipped.
  bool comments = false;
  char commentChar = '#';
  bool header = false;
  /// --delimiter=D (kBlankRuns for blank); none for the comma by default.
  std::optional<char> delimiter;
  bool valueFirst = false;
  bool valueLast = false;
  std::optional<RecordColumns> columns;
  bool units = false;
  bool decimalComma = false;

  char delimiterOrComma() const { return delimiter.value_or(','); }
};

/// The option words of `added`, in the order a note names them:
/// "--header", "--delimiter=;", "--columns=2,3".
std::vector<std::string> optionList(const ReadingOptions& added);
/// The same in one line as a shell takes them: "--header --delimiter=';'
/// --columns=2,3".
std::string optionWords(const ReadingOptions& added);

/// True when `item` is a number as detection takes one: the value rules
/// read it as a number that takes the whole item (blanks and TABs at its
/// ends skipped; a type suffix is text; a quoted item is none), or one read
/// with a unit (`units`) or a decimal comma (`decimalComma`).
bool isSampleNumber(std::string_view item, bool units, bool decimalComma);

/// A reading found for the data: the options it adds to those given, and
/// all of them, by which the data is then read.
struct FoundReading {
  ReadingOptions added;
  ReadingOptions all;
};

/// The reading of the data in the UTF-8 mode with no option given that
/// says how a line is split: none when the plain reading reads the sample
/// cleanly or no reading reads every line of it as one record of its own;
/// else the first of the readings tried in their order that does. `given`
/// holds the options that stand in every reading (--header, --comments,
/// --units, --decimal-comma). No reading read so disagrees with the load:
/// each is tried through a RecordReader of its form over the sample's lines.
std::optional<FoundReading> detectReading(std::string_view window, bool dataGoesOn,
                                          const ReadingOptions& given);

/// The form of records that `options` read in `mode`: the one the load
/// reads with, and detection too (in the UTF-8 mode).
RecordForm recordFormOf(const ReadingOptions& options, TextMode mode);

}  // namespace zunta
