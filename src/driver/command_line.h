#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "number/single.h"
#include "text/text_mode.h"

namespace zunta {

/// --columns=L,V: the items of a line that are the label and the value, from 1.
/// With --count a single number L: the label's item alone (value 0).
struct Columns {
  int label = 1;
  int value = 2;
};

/// When --color colours the bars.
enum class ColorWhen { kNever, kAuto, kAlways };

/// What refuses --decimal-comma with the comma as the delimiter.
inline constexpr std::string_view kDecimalCommaNeedsDelimiter =
    "--decimal-comma needs --delimiter=';' (or tab, '|', blank)";

/// The settings from the command line, as its words (and ZUNTA_OPTIONS's)
/// give them; the run settles them once in its plan (driver/run_plan.h) and
/// never changes them.
struct ChartOptions {
  /// -L's or --width's number; 78 when neither gives one.
  Single columnLimit = Single(78);
  bool sortByValue = true;
  /// -G's character as the Shift-JIS mode reads it: the word's third byte.
  std::string graphChar = "*";
  /// The -G word from its third byte on, for the UTF-8 mode's whole character.
  std::string graphWord;
  /// -U1 or -U0; none lets the data file decide.
  std::optional<TextMode> textMode;
  bool pausing = false;
  Single pageLines;
  Single recordLimit = Single(100);
  std::string dataFileName;
  std::string chartFileName;
  /// --quiet: no warnings on standard error.
  bool quiet = false;
  /// --delimiter: what separates the items where the rules say comma;
  /// kBlankRuns (blank) for runs of blanks and TABs.
  char delimiter = ',';
  /// --delimiter was given (a comma given is refused with --decimal-comma
  /// among the conflicts, the comma by default once the data is open).
  bool delimiterGiven = false;
  /// --columns=L,V: each line one record, its L-th item the label and its
  /// V-th the value.
  std::optional<Columns> columns;
  /// -D was given: the record limit is its number, not the data's count.
  bool recordLimitGiven = false;
  /// --header: the data's first line is not charted.
  bool header = false;
  /// --value-first: each record is a value, then a label.
  bool valueFirst = false;
  /// --width=N: the console's columns (the larger of 80 and N + 2) when
  /// --width gave the chart line's number; 0 for the old 80.
  int consoleWidth = 0;
  /// --width=auto: the terminal's width, settled by the run.
  bool widthAuto = false;
  /// --width gave the number.
  bool widthGiven = false;
  /// --title=TEXT: the title line's text, printable UTF-8; none for the
  /// fixed title.
  std::optional<std::string> title;
  /// --top=N: only the first N records of the chart's order; 0 for all.
  int top = 0;
  /// --count: each line a label; one record per distinct label, its value
  /// the number of lines that hold it.
  bool count = false;
  /// --units: a unit after a value scales it (K is 1,024, kB 1,000, % 1).
  bool units = false;
  /// --decimal-comma: in values a comma is the decimal point and a point
  /// groups thousands.
  bool decimalComma = false;
  /// --compact: no axis line between the records.
  bool compact = false;
  /// --blocks on the command line: bars of full blocks and an eighth block
  /// (the UTF-8 mode).
  bool blocks = false;
  /// --blocks in ZUNTA_OPTIONS, which a Shift-JIS chart leaves out.
  bool environmentBlocks = false;
  /// -L gave the chart line's number.
  bool columnLimitGiven = false;
  /// -P gave a page length (else 24, or a terminal's rows).
  bool pageLinesGiven = false;
  /// --color[=WHEN].
  ColorWhen color = ColorWhen::kNever;
};

/// Option words as typed, which what is said of them later names: kept
/// apart from the settings.
struct TypedWords {
  /// The --title word, for a title the Shift-JIS mode cannot write.
  std::string titleWord;
  /// The --columns word, for its bad-value line.
  std::string columnsWord;
  /// The -L, -P or -D written apart from its number, which the data
  /// file's name then is ("-L 60"): the option as typed; empty for none.
  std::string looseNumberOption;
};

/// The command line as words: each argument is one word, taken whole (no
/// arguments at all are one empty word); once as given, for the file names,
/// and once with a-z upper-cased (the second byte of a two-byte character
/// excepted), for the options.
struct CommandTail {
  std::vector<std::string> asGiven;
  std::vector<std::string> upper;
  /// What the words are: the option words before the file names (or before
  /// `--`), and the file names.
  struct WordRoles {
    std::size_t optionWords = 0;
    std::size_t firstName = 0;
    std::size_t names = 0;
    /// `--` stands before the names: every word after it is a file name.
    bool endOfOptions = false;
  } roles;
};

/// The words of the program's arguments.
CommandTail readCommandTail(const std::vector<std::string>& arguments);

/// How interpreting the words ended.
enum class TailOutcome {
  kOptions,           // options filled; go on
  kUsageAsked,        // -H or -?: the usage screen
  kHelpAsked,         // --help: the usage screen as Linux text
  kVersionAsked,      // --version
  kNoDataFileName,    // usage screen
  kStrayWord,         // a word that is neither option nor file name: usage screen
  kOptionAfterNames,  // a chart-file name that begins with "-": usage screen
  kPagingRefused,     // -P with a chart file
  kBadLongOption,     // an unknown long option or a bad value: usage screen
  kOptionConflict,    // two long options that cannot go together: usage screen
};

struct TailResult {
  TailOutcome outcome = TailOutcome::kOptions;
  /// The word at fault (kStrayWord, kOptionAfterNames, kBadLongOption), as given.
  std::string word;
  /// What is wrong with a long option, as standard error says it.
  std::string_view problem;
};

/// One long option, `--name` or `--name=value`.
struct LongOption {
  /// The name after "--", upper-cased.
  std::string_view name;
  /// What --help says of it: the word as written, and its meaning.
  std::string_view synopsis;
  std::string_view meaning;
  /// For an option that needs a value: what is said when it has none.
  std::string_view needsValue;
  /// Takes the value as given (`given` false for none); empty, or what is
  /// wrong with the value.
  std::string_view (*apply)(bool given, std::string_view value, ChartOptions& options);
};

/// The long options, in the order --help lists them.
std::span<const LongOption> longOptions();

/// The warnings of the option words, in word order: a number with more
/// bytes than its option reads, and a word of digits that is ignored. Each
/// line is whole, "zunta: warning: " to LF; the words as typed, escaped.
std::vector<std::string> optionWordWarnings(const CommandTail& tail);

/// The data file's name as the words give it, before they are checked: the
/// first of the file names; with an option word last (an option after the
/// names), the last word before it that is neither an option word nor a
/// word of digits; empty for none.
std::string givenDataFileName(const CommandTail& tail);

/// True for a word that is read as an option: two bytes or more, the first "-".
bool isOptionWord(const std::string& word);

/// Takes the words in their order: the first -H, -?, --help or --version
/// wherever it stands before `--`; `environmentWords` (ZUNTA_OPTIONS, when
/// the chart may show on a terminal) unless a chart file is named; the file
/// names (after `--` its last one or two words; else the last word, and the
/// one before it unless that is an option word; none when the last word is
/// an option word); the check of every other word (a stray word with an
/// option word last names that option, as written after the names); then
/// --quiet wherever it stands before the names, the options in order, the
/// defaults and the validation. With no data-file name and
/// `standardInputIsData` (standard input is no terminal), the data file is
/// "-". Option numbers raise the RunError of their conversion. The words
/// that what is said of them later names go into `typed`.
TailResult interpretCommandTail(const CommandTail& tail, ChartOptions& options, TypedWords& typed,
                                bool standardInputIsData = false,
                                std::optional<std::string_view> environmentWords = std::nullopt);

}  // namespace zunta
