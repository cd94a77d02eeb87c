#include "driver/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "driver/diagnostics.h"
#include "number/number_from_text.h"
#include "text/screen_text.h"
#include "text/text_mode.h"
#include "text/utf8_text.h"

namespace zunta {

namespace {

// A Shift-JIS second byte can have the value of a lower-case letter, so the loop steps by whole
// characters. The length does not change, and a position found in the upper-cased word fits the
// word as given.
std::string upperCased(std::string word) {
  // The second byte of a two-byte character stays as it is.
  for (std::size_t i = 0; i < word.size(); i += charLength(TextMode::kShiftJis, word, i)) {
    auto b = static_cast<std::uint8_t>(word[i]);
    if (b >= 'a' && b <= 'z') word[i] = static_cast<char>(b - 'a' + 'A');
  }
  return word;
}

// Bytes `from` (1-based) up to `count` bytes of a word, fewer when it is shorter.
std::string_view wordBytes(std::string_view word, std::size_t from, std::size_t count) {
  // substr throws when it starts past the end; a bare "-L" asked for byte 3 gives an empty view
  // here instead.
  if (word.size() < from) return {};
  return word.substr(from - 1, count);
}

// Option numbers are read before the data file settles the text mode, and
// their digits are the same in both.
Single optionNumber(std::string_view word, std::size_t count) {
  // The number starts after the dash and the letter, and bytes past count are dropped: "-L120"
  // read with a count of 2 gives 12.
  return toSingle(numberFromText(wordBytes(word, 3, count), TextMode::kShiftJis));
}

// Digits with at most one point, as the "60" of "-L 60": ignored, as the old
// command line ignored such a word.
bool isNumberWord(const std::string& word) {
  std::size_t digits = 0, points = 0;
  for (char c : word) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  // "60", "1.5" and ".5" pass; ".", "1.2.3" and an empty word do not.
  return digits > 0 && points <= 1;
}

// A decimal integer from `low` to `high`, leading zeros allowed; none for
// any other text.
std::optional<int> decimalIn(std::string_view text, int low, int high) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  const std::string_view significant =
      text.substr(std::min(text.find_first_not_of('0'), text.size()));
  if (significant.size() > 9) return std::nullopt;  // past every range, and past int
  int n = 0;
  for (char c : significant) n = n * 10 + (c - '0');
  if (n < low || n > high) return std::nullopt;
  return n;
}

constexpr std::string_view kBadColumns =
    "needs two different column numbers from 1 to 255, as in --columns=2,5";
constexpr std::string_view kBadComments =
    "needs one ASCII character other than a blank, TAB, quote or the delimiter, or none";
constexpr std::string_view kTakesNoValue = "takes no value";
constexpr std::string_view kUnknownOption = "unknown option (zunta --help lists the options)";

std::string_view noValue(bool given, std::string_view, ChartOptions&) {
  return given ? kTakesNoValue : std::string_view();
}

// A long option that switches `kFlag` on and takes no value.
template <bool ChartOptions::*kFlag>
std::string_view switchesOn(bool given, std::string_view value, ChartOptions& options) {
  options.*kFlag = true;
  return noValue(given, value, options);
}

// A constant table: nothing is allocated before main, where running out of
// memory would end the process before the run can say so.
constexpr LongOption kLongOptions[] = {
    {"HELP", "--help", "this text", {}, noValue},
    {"VERSION", "--version", "the version", {}, noValue},
    {"HEADER",
     "--header",
     "the data's first line is not charted",
     {},
     switchesOn<&ChartOptions::header>},
    {"VALUE-FIRST",
     "--value-first",
     "each record is a value, then a label to the line end (du -s, uniq -c)",
     {},
     switchesOn<&ChartOptions::valueFirst>},
    {"VALUE-LAST",
     "--value-last",
     "each line's last item is its value, the rest its label (ps -eo comm,rss)",
     {},
     switchesOn<&ChartOptions::valueLast>},
    {"COMMENTS",
     "--comments[=C]",
     "lines that begin with C (#), and blank lines, are skipped",
     {},
     [](bool given, std::string_view value, ChartOptions& options) {
       if (!given) {
         options.comments = '#';
         return std::string_view();
       }
       // One printable byte that no reading takes apart otherwise.
       if (value.size() != 1 || value[0] < 0x21 || value[0] > 0x7E || value[0] == '"')
         return kBadComments;
       options.comments = value[0];
       return std::string_view();
     }},
    {"WIDTH", "--width=N", "the chart line's columns, 10 to 1000, or auto: the terminal's (78)",
     "needs a value, as in --width=120",
     [](bool given, std::string_view value, ChartOptions& options) {
       constexpr std::string_view kBadWidth = "needs a number from 10 to 1000, or auto";
       if (given && upperCased(std::string(value)) == "AUTO") {
         options.widthAuto = options.widthGiven = true;
         return std::string_view();
       }
       const std::optional<int> read = decimalIn(value, 10, 1000);
       if (!given || !read) return kBadWidth;
       const int columns = *read;
       options.columnLimit = Single(columns);
       options.consoleWidth = std::max(80, columns + 2);
       options.widthAuto = false;
       options.widthGiven = true;
       return std::string_view();
     }},
    {"DELIMITER", "--delimiter=C",
     "what separates the items: , ; | = tab, or blank: runs of blanks and TABs (,)",
     "needs a value, as in --delimiter=tab",
     [](bool, std::string_view value, ChartOptions& options) {
       std::string upper = upperCased(std::string(value));
       options.delimiterGiven = true;
       if (upper == "BLANK") {
         options.delimiter = ' ';
         return std::string_view();
       }
       if (value == "," || value == ";" || value == "|" || value == "=" || value == "\t" ||
           upper == "TAB") {
         options.delimiter = upper == "TAB" ? '\t' : value[0];
         return std::string_view();
       }
       return std::string_view("needs one of , ; | = tab blank");
     }},
    {"COLUMNS", "--columns=L,V",
     "each line one record: its L-th item the label, its V-th the value",
     "needs a value, as in --columns=1,2",
     [](bool, std::string_view value, ChartOptions& options) {
       // A word of ASCII digits is a number, at most three of them (leading
       // zeros counted); any other word a name from the header.
       auto read = [](std::string_view word, int& number, std::string& name) {
         if (word.find_first_not_of("0123456789") != std::string_view::npos) {
           name = word;
           return true;
         }
         number = word.size() > 3 ? 0 : decimalIn(word, 1, 255).value_or(0);
         return number != 0;
       };
       Columns columns{0, 0, {}, {}};
       const std::size_t comma = value.find(',');
       // One item, the label's alone: for --count, checked with the conflicts.
       if (!read(value.substr(0, comma), columns.label, columns.labelName) ||
           (comma != std::string_view::npos &&
            !read(value.substr(comma + 1), columns.value, columns.valueName)))
         return kBadColumns;
       if (comma != std::string_view::npos && !columns.named() && columns.label == columns.value)
         return kBadColumns;
       options.columns = std::move(columns);
       return std::string_view();
     }},
    {"TITLE", "--title=TEXT", "the title line's text in place of the fixed title",
     "needs a value, as in --title=Sales",
     [](bool, std::string_view value, ChartOptions& options) {
       if (!isPrintableUtf8(value)) return std::string_view("needs printable UTF-8 text");
       options.title = std::string(value);
       return std::string_view();
     }},
    {"COUNT",
     "--count",
     "each line a label, charted with its number of lines (sort | uniq -c)",
     {},
     switchesOn<&ChartOptions::count>},
    {"TOP", "--top=N", "the N largest of any number of records (with -S0 the first N)",
     "needs a value, as in --top=10",
     [](bool, std::string_view value, ChartOptions& options) {
       constexpr std::string_view kBadTop = "needs a number from 1 to 16000";
       const std::optional<int> top = decimalIn(value, 1, 16000);
       if (!top) return kBadTop;
       options.top = *top;
       return std::string_view();
     }},
    {"COMPACT",
     "--compact",
     "one line for each record: no axis line between them",
     {},
     switchesOn<&ChartOptions::compact>},
    {"BLOCKS",
     "--blocks",
     "bars of full and eighth blocks, finer than a character (UTF-8)",
     {},
     switchesOn<&ChartOptions::blocks>},
    {"COLOR",
     "--color[=WHEN]",
     "coloured bars: always (--color alone), auto or never (never)",
     {},
     [](bool given, std::string_view value, ChartOptions& options) {
       const std::string upper = upperCased(std::string(value));
       if (!given || upper == "ALWAYS") {
         options.color = ColorWhen::kAlways;
       } else if (upper == "AUTO") {
         options.color = ColorWhen::kAuto;
       } else if (upper == "NEVER") {
         options.color = ColorWhen::kNever;
       } else {
         return std::string_view("needs always, auto or never");
       }
       return std::string_view();
     }},
    {"QUIET", "--quiet", "no warnings on standard error", {}, switchesOn<&ChartOptions::quiet>},
    {"UNITS",
     "--units",
     "sizes as du -h: 185M, 2.5GiB, 12%; K M G T P E are 1,024s, kB MB 1,000s",
     {},
     switchesOn<&ChartOptions::units>},
    {"DECIMAL-COMMA",
     "--decimal-comma",
     "1.234,5 is 1234.5 (with a --delimiter other than ,)",
     {},
     switchesOn<&ChartOptions::decimalComma>},
};

// A long option word: `upper` as upper-cased, `word` as given. Empty, or
// what is wrong with it.
std::string_view readLongOption(std::string_view upper, std::string_view word,
                                ChartOptions& options) {
  std::size_t equals = upper.find('=');
  std::string_view name =
      upper.substr(2, equals == std::string_view::npos ? upper.npos : equals - 2);
  for (const LongOption& option : kLongOptions) {
    if (option.name != name) continue;
    bool given = equals != std::string_view::npos;
    if (!given && !option.needsValue.empty()) return option.needsValue;
    return option.apply(given, given ? word.substr(equals + 1) : std::string_view(), options);
  }
  return kUnknownOption;
}

bool isLongOptionWord(std::string_view word) {
  // A bare "--" is not a long option; readOptionWord gets it and finds no letter it knows.
  return word.size() > 2 && word.starts_with("--");
}

// One option word, read as documented; false for -H or -? written with more
// after the letter, which show the usage screen there and then.
bool readOptionWord(std::string_view word, ChartOptions& options, bool& columnLimitGiven,
                    bool& graphCharGiven) {
  char letter = word.size() >= 2 ? word[1] : '\0';
  char third = word.size() >= 3 ? word[2] : '\0';
  if (letter == 'L') {
    options.columnLimit = optionNumber(word, 2);
    columnLimitGiven = true;
    // The last of -L and --width gives the number.
    options.consoleWidth = 0;
    options.widthAuto = false;
  }
  if (letter == 'S' && third == '1') options.sortByValue = true;
  if (letter == 'S' && third == '0') options.sortByValue = false;
  if (letter == 'G') {
    options.graphChar = std::string(wordBytes(word, 3, 1));
    options.graphWord = std::string(wordBytes(word, 3, word.size()));
    graphCharGiven = true;
  }
  if (letter == 'U' && third == '1') options.textMode = TextMode::kUtf8;
  if (letter == 'U' && third == '0') options.textMode = TextMode::kShiftJis;
  if (letter == 'P') {
    options.pausing = true;
    options.pageLines = optionNumber(word, 2);
    options.pageLinesGiven = !options.pageLines.isZero();
    if (!options.pageLinesGiven) options.pageLines = Single(24);
  }
  if (letter == 'D') {
    options.recordLimit = optionNumber(word, 4);
    options.recordLimitGiven = true;
  }
  return letter != 'H' && letter != '?';
}

// The file names: after `--` its last one or two words; else the last word,
// and the one before it unless that is an option word; none when the last
// word is an option word.
CommandTail::WordRoles rolesOf(const std::vector<std::string>& upper) {
  const std::size_t n = upper.size();
  CommandTail::WordRoles roles;
  const auto dashes = std::find_if(upper.begin(), upper.end(), [](const std::string& word) {
    return word.size() == 2 && word[0] == '-' && word[1] == '-';
  });
  if (dashes != upper.end()) {
    roles.endOfOptions = true;
    roles.optionWords = static_cast<std::size_t>(dashes - upper.begin());
    const std::size_t after = n - roles.optionWords - 1;
    roles.names = std::min<std::size_t>(after, 2);
    roles.firstName = n - roles.names;
    return roles;
  }
  if (isOptionWord(upper[n - 1])) {
    roles.names = 0;
  } else {
    roles.names = n >= 2 && !isOptionWord(upper[n - 2]) ? 2 : 1;
  }
  roles.optionWords = roles.firstName = n - roles.names;
  return roles;
}

}  // namespace

CommandTail readCommandTail(const std::vector<std::string>& arguments) {
  CommandTail tail;
  tail.asGiven = arguments;
  if (tail.asGiven.empty()) tail.asGiven.emplace_back();
  for (const std::string& word : tail.asGiven) tail.upper.push_back(upperCased(word));
  tail.roles = rolesOf(tail.upper);
  return tail;
}

namespace {

// A bare number word, as the "60" of "-L 60", is ignored.
std::string ignoredNumberWarning(const CommandTail& tail, std::size_t k) {
  const std::string shown = shownName(tail.asGiven[k]);
  std::string line = "zunta: warning: " + shown + " is ignored";
  const std::string before = k > 0 ? tail.upper[k - 1] : std::string();
  if (before == "-L" || before == "-P" || before == "-D")
    line += " (write " + shownName(tail.asGiven[k - 1]) + shown + ", without a blank)";
  return line + "\n";
}

// -L, -P and -D read a fixed count of bytes: digits past them are lost.
std::optional<std::string> cutNumberWarning(const CommandTail& tail, std::size_t k) {
  const std::string& word = tail.upper[k];
  const char letter = word[1];
  const std::size_t read = letter == 'D' ? 4 : letter == 'L' || letter == 'P' ? 2 : 0;
  if (read == 0 || word.size() <= 2 + read ||
      !std::isdigit(static_cast<unsigned char>(word[2 + read])))
    return std::nullopt;
  std::string line = "zunta: warning: " + shownName(tail.asGiven[k]) + " reads " +
                     shownName(tail.asGiven[k].substr(2, read));
  const std::string_view written = std::string_view(word).substr(2);
  const std::optional<int> width =
      written.size() <= 4 ? decimalIn(written, 10, 1000) : std::nullopt;
  if (letter == 'L' && width)
    line += " (--width=" + std::to_string(*width) + " draws a wider chart)";
  if (letter == 'D') line += " (-D reads four bytes: at most -D16E3)";
  return line + "\n";
}

}  // namespace

std::vector<std::string> optionWordWarnings(const CommandTail& tail) {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < tail.roles.optionWords; ++k) {
    const std::string& word = tail.upper[k];
    if (isNumberWord(word)) {
      lines.push_back(ignoredNumberWarning(tail, k));
    } else if (isOptionWord(word) && !isLongOptionWord(word)) {
      if (auto line = cutNumberWarning(tail, k)) lines.push_back(std::move(*line));
    }
  }
  return lines;
}

std::string givenDataFileName(const CommandTail& tail) {
  const std::vector<std::string>& upper = tail.upper;
  const std::size_t n = upper.size();
  const CommandTail::WordRoles& roles = tail.roles;
  if (roles.names > 0) return tail.asGiven[roles.firstName];
  if (roles.endOfOptions) return {};
  // An option after the names: the last word before it that is a name.
  for (std::size_t k = n - 1; k-- > 0;) {
    const std::string& word = upper[k];
    if (!isOptionWord(word) && !word.empty() && !isNumberWord(word)) return tail.asGiven[k];
  }
  return {};
}

std::string settleColumnNames(Columns& columns, const std::vector<std::string>& headerItems,
                              TextMode mode) {
  auto folded = [](std::string_view text) {
    std::string fold(text);
    for (char& c : fold)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return fold;
  };
  // The items as standard error shows them, UTF-8 in either mode.
  std::vector<std::string> shown;
  shown.reserve(headerItems.size());
  for (const std::string& item : headerItems)
    shown.push_back(quotedItemText(item, mode, std::string::npos));
  auto settle = [&](const std::string& name, int& number) {
    if (name.empty()) return true;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (folded(shown[i]) == folded(name)) {
        number = static_cast<int>(i) + 1;
        return true;
      }
    }
    return false;
  };
  for (auto [name, number] : {std::pair{&columns.labelName, &columns.label},
                              std::pair{&columns.valueName, &columns.value}}) {
    if (settle(*name, *number)) continue;
    std::string problem = "the header has no column \"" + shownName(*name) + "\" (it has: ";
    for (std::size_t i = 0; i < shown.size(); ++i)
      problem +=
          (i > 0 ? ", " : "") + shownName(quotedItemText(headerItems[i], mode, kQuotedItemChars));
    return problem + ")";
  }
  if (columns.label == columns.value) return std::string(kBadColumns);
  return {};
}

std::span<const LongOption> longOptions() {
  return kLongOptions;
}

bool isOptionWord(const std::string& word) {
  return word.size() >= 2 && word[0] == '-';
}

namespace {

// The words as typed that a later line names: --title's, --columns's, --comments's.
void noteTypedWord(std::string_view upper, const std::string& word, TypedWords& typed) {
  if (upper.starts_with("--TITLE=")) typed.titleWord = word;
  if (upper.starts_with("--COLUMNS=")) typed.columnsWord = word;
  if (upper.starts_with("--COMMENTS")) typed.commentsWord = word;
}

// The option words, in order, then the defaults; none when they all read.
std::optional<TailResult> readOptionWords(const CommandTail& tail, std::size_t optionWords,
                                          ChartOptions& options, TypedWords& typed) {
  const std::vector<std::string>& upper = tail.upper;
  // --quiet counts wherever it stands.
  for (std::size_t k = 0; k < optionWords; ++k)
    options.quiet = options.quiet || upper[k] == "--QUIET";
  bool& columnLimitGiven = options.columnLimitGiven;
  bool graphCharGiven = false;
  for (std::size_t k = 0; k < optionWords; ++k) {
    if (!isOptionWord(upper[k])) continue;
    if (isLongOptionWord(upper[k])) {
      std::string_view problem = readLongOption(upper[k], tail.asGiven[k], options);
      if (!problem.empty())
        return TailResult{TailOutcome::kBadLongOption, tail.asGiven[k], problem};
      noteTypedWord(upper[k], tail.asGiven[k], typed);
      continue;
    }
    if (!readOptionWord(upper[k], options, columnLimitGiven, graphCharGiven))
      return TailResult{TailOutcome::kUsageAsked, {}, {}};
  }
  if ((!columnLimitGiven && !options.widthGiven) || options.columnLimit.isZero())
    options.columnLimit = Single(78);
  if (!graphCharGiven || options.graphChar.empty()) {
    options.graphChar.assign(1, '*');
    options.graphWord.clear();
  }
  if (options.recordLimit.isZero()) options.recordLimit = Single(100);
  return std::nullopt;
}

// The options that cannot go together, in the order they are checked; the
// first that fails names its line.
std::optional<TailResult> conflictOf(const ChartOptions& options, const TypedWords& typed) {
  const bool oneColumn =
      options.columns && options.columns->value == 0 && options.columns->valueName.empty();
  // The options another cannot take, the first of them named.
  auto firstRefused =
      [](std::span<const std::pair<bool, std::string_view>> refused) -> std::optional<TailResult> {
    for (const auto& [given, line] : refused)
      if (given) return TailResult{TailOutcome::kOptionConflict, {}, line};
    return std::nullopt;
  };
  if (options.valueFirst && options.columns)
    return TailResult{
        TailOutcome::kOptionConflict, {}, "--value-first cannot be combined with --columns"};
  if (options.valueLast) {
    const std::pair<bool, std::string_view> refused[] = {
        {options.valueFirst, "--value-last cannot be combined with --value-first"},
        {options.columns.has_value(), "--value-last cannot be combined with --columns"},
        {options.delimiterGiven, "--value-last cannot be combined with --delimiter"},
    };
    if (std::optional<TailResult> conflict = firstRefused(refused)) return conflict;
  }
  if (options.count) {
    const std::pair<bool, std::string_view> refused[] = {
        {options.valueFirst, "--count cannot be combined with --value-first"},
        {options.valueLast, "--count cannot be combined with --value-last"},
        {options.units, "--count cannot be combined with --units"},
        {options.decimalComma, "--count cannot be combined with --decimal-comma"},
        {options.columns && !oneColumn, "--count cannot be combined with --columns"},
    };
    if (std::optional<TailResult> conflict = firstRefused(refused)) return conflict;
  }
  if (oneColumn && !options.count)
    return TailResult{TailOutcome::kBadLongOption, typed.columnsWord, kBadColumns};
  if (options.columns && options.columns->named() && !options.header)
    return TailResult{TailOutcome::kBadLongOption, typed.columnsWord, "column names need --header"};
  // A comma given as the delimiter cannot be the decimal point too.
  if (options.decimalComma && options.delimiterGiven && options.delimiter == ',')
    return TailResult{TailOutcome::kOptionConflict, {}, kDecimalCommaNeedsDelimiter};
  // Nor can the delimiter begin a comment line; blanks separate --value-last's items.
  if (options.comments != 0 && !options.valueLast && options.comments == options.delimiter)
    return TailResult{TailOutcome::kBadLongOption, typed.commentsWord, kBadComments};
  return std::nullopt;
}

}  // namespace

namespace {

constexpr std::string_view kOnlyTheseHere =
    "only --compact, --blocks, --color and --width may stand here";

// The words of ZUNTA_OPTIONS, split at blanks and TABs, read before the
// command line's: only the options of how a chart looks on a terminal.
std::optional<TailResult> readEnvironmentWords(std::string_view words, ChartOptions& options) {
  constexpr std::string_view kName = "ZUNTA_OPTIONS: ";
  constexpr std::string_view kSeparators = " \t";
  for (std::size_t at = words.find_first_not_of(kSeparators); at != std::string_view::npos;
       at = words.find_first_not_of(kSeparators, at)) {
    const std::size_t end = std::min(words.find_first_of(kSeparators, at), words.size());
    const std::string word(words.substr(at, end - at));
    at = end;
    const std::string upper = upperCased(word);
    const bool allowed = upper == "--COMPACT" || upper == "--BLOCKS" || upper == "--COLOR" ||
                         upper.starts_with("--COLOR=") || upper == "--WIDTH" ||
                         upper.starts_with("--WIDTH=");
    if (!allowed)
      return TailResult{TailOutcome::kBadLongOption, std::string(kName) + word, kOnlyTheseHere};
    std::string_view problem = readLongOption(upper, word, options);
    if (!problem.empty())
      return TailResult{TailOutcome::kBadLongOption, std::string(kName) + word, problem};
  }
  return std::nullopt;
}

// The first word that is neither an option word, an empty word, a number
// nor a file name.
std::optional<std::size_t> firstStrayWord(const std::vector<std::string>& upper,
                                          const CommandTail::WordRoles& roles) {
  for (std::size_t k = 0; k < roles.optionWords; ++k) {
    const std::string& word = upper[k];
    if (!isOptionWord(word) && !word.empty() && !isNumberWord(word)) return k;
  }
  // More names after `--` than two: the first of them is one too many.
  if (roles.endOfOptions && roles.firstName > roles.optionWords + 1) return roles.optionWords + 1;
  return std::nullopt;
}

// A digits word that the data file's name became because it was written
// apart from its option: the option as typed.
std::string looseNumberOption(const CommandTail& tail, const CommandTail::WordRoles& roles) {
  const std::size_t at = roles.firstName;
  if (roles.names == 0 || at == 0 || roles.endOfOptions) return {};
  const std::string& name = tail.asGiven[at];
  const std::string& before = tail.upper[at - 1];
  if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) return {};
  if (before != "-L" && before != "-P" && before != "-D") return {};
  return tail.asGiven[at - 1];
}

}  // namespace

TailResult interpretCommandTail(const CommandTail& tail, ChartOptions& options, TypedWords& typed,
                                bool standardInputIsData,
                                std::optional<std::string_view> environmentWords) {
  const std::vector<std::string>& upper = tail.upper;
  const CommandTail::WordRoles& roles = tail.roles;
  for (std::size_t k = 0; k < roles.optionWords; ++k) {
    const std::string& word = upper[k];
    if (word == "-H" || word == "-?") return {TailOutcome::kUsageAsked, {}, {}};
    if (word == "--HELP") return {TailOutcome::kHelpAsked, {}, {}};
    if (word == "--VERSION") return {TailOutcome::kVersionAsked, {}, {}};
  }
  // The variable shapes only a chart shown on a terminal: with a chart file
  // it is not read.
  const bool chartFile = roles.names == 2;
  if (environmentWords && !chartFile) {
    if (std::optional<TailResult> bad = readEnvironmentWords(*environmentWords, options))
      return *bad;
    // The command line's own --blocks is told apart.
    options.environmentBlocks = std::exchange(options.blocks, false);
  }

  const std::size_t n = upper.size();
  const std::optional<std::size_t> stray = firstStrayWord(upper, roles);
  // An option after the names is named first: the stray word before it is
  // most likely the data file.
  if (stray && roles.names == 0 && !roles.endOfOptions)
    return {TailOutcome::kOptionAfterNames, tail.asGiven[n - 1], {}};
  if (stray) return {TailOutcome::kStrayWord, tail.asGiven[*stray], {}};

  if (std::optional<TailResult> stop = readOptionWords(tail, roles.optionWords, options, typed))
    return *stop;
  if (std::optional<TailResult> conflict = conflictOf(options, typed)) return *conflict;
  options.dataFileName = roles.names > 0 ? tail.asGiven[roles.firstName] : std::string();
  options.chartFileName = roles.names == 2 ? tail.asGiven[n - 1] : std::string();
  typed.looseNumberOption = looseNumberOption(tail, roles);

  // Data piped in needs no name: `du -s * | zunta --value-first`.
  if (options.dataFileName.empty() && standardInputIsData) options.dataFileName.assign(1, '-');
  if (options.dataFileName.empty()) return {TailOutcome::kNoDataFileName, {}, {}};
  if (options.pausing && !options.chartFileName.empty())
    return {TailOutcome::kPagingRefused, {}, {}};
  return {TailOutcome::kOptions, {}, {}};
}

}  // namespace zunta
