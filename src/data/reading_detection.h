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

/// A line of the sample, by its place in the window's bytes.
struct SampleLine {
  std::size_t begin = 0;
  std::size_t length = 0;     // without its line end
  std::size_t endLength = 0;  // its line end's bytes: 0, 1 or 2
  bool skippable = false;     // blank, or a comment
  bool blank = false;
};

/// The window's lines as a reading is detected on them: its bytes before
/// the first 0x1A, NUL bytes left out, and the lines that end in them (a
/// line end outside a quoted item, or the end of the data), at most the
/// first kMostLines.
class Sample {
 public:
  static constexpr std::size_t kMostLines = 200;

  /// `window`: the text's first bytes after its byte-order mark, at most
  /// kDetectionWindow; `dataGoesOn` when the data may go on after them.
  /// Lines whose first byte other than blanks and TABs is `commentChar`
  /// are comments.
  Sample(std::string_view window, bool dataGoesOn, char commentChar = '#');

  const std::vector<SampleLine>& lines() const { return lines_; }
  std::string_view text(const SampleLine& line) const {
    return std::string_view(bytes_).substr(line.begin, line.length);
  }
  std::string_view withLineEnd(const SampleLine& line) const {
    return std::string_view(bytes_).substr(line.begin, line.length + line.endLength);
  }
  /// The lines that are not skippable, in order.
  std::vector<std::string_view> dataLines() const;
  bool hasSkippable() const;
  /// Every skippable line is blank and after the last line that is not (a
  /// file's last empty lines).
  bool skippableOnlyAtEnd() const;

 private:
  // Where the line from `begin` ends (its line end's first byte), outside
  // quoted items; none when no line end does.
  std::size_t lineEndFrom(std::size_t begin) const;
  void addLine(std::size_t begin, std::size_t length, std::size_t endLength, char commentChar);

  std::string bytes_;
  std::vector<SampleLine> lines_;
};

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

/// The form of records that `options` read.
RecordForm recordFormOf(const ReadingOptions& options);

}  // namespace zunta
