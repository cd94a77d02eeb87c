#include "data/reading_detection.h"

#include <algorithm>
#include <functional>

#include "data/layout_sample.h"
#include "data/value_syntax.h"
#include "errors/run_error.h"
#include "input/buffered_reader.h"
#include "number/decimal_comma.h"
#include "number/number_from_text.h"
#include "number/single.h"
#include "text/text_mode.h"

namespace zunta {

namespace {

// The delimiters a line may be split by, in the order they are tried.
constexpr std::string_view kDelimiters = "\t;|,=";
// The most items a column number names.
constexpr std::size_t kMostColumns = 255;

bool isBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlankOrTab(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlankOrTab(text.back())) text.remove_suffix(1);
  return text;
}

// An ASCII digit, or a full-width one (U+FF10 to U+FF19).
bool holdsDigit(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') return true;
    if (text.substr(i, 2) == "\xEF\xBC" && i + 2 < text.size() &&
        static_cast<unsigned char>(text[i + 2]) >= 0x90 &&
        static_cast<unsigned char>(text[i + 2]) <= 0x99)
      return true;
  }
  return false;
}

// How often `delimiter` stands in `line` outside quoted items.
std::size_t countOutsideQuotes(std::string_view line, char delimiter) {
  if (line.find('"') == std::string_view::npos)
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), delimiter));
  return sampleItems(line, delimiter, TextMode::kUtf8).size() - 1;
}

std::vector<std::string_view> blankSeparatedItems(std::string_view line) {
  return sampleItems(line, kBlankRuns, TextMode::kUtf8);
}

// A quoted item whose inside is a number (an index column written "1").
bool isQuotedNumber(std::string_view item, bool units, bool decimalComma) {
  item = trimmed(item);
  return item.size() >= 2 && item.front() == '"' && item.back() == '"' &&
         isSampleNumber(item.substr(1, item.size() - 2), units, decimalComma);
}

// A line written value first: its value item (from its first byte other
// than a blank to a blank, TAB or comma), the byte that ends it (0 at the
// line's end), and the label after the blanks and TABs that follow.
struct ValueFirstLine {
  std::string_view value;
  char stop = 0;
  std::string_view label;
};

ValueFirstLine splitValueFirst(std::string_view line) {
  ValueFirstLine split;
  std::size_t at = 0;
  while (at < line.size() && line[at] == ' ') ++at;
  std::size_t end = at;
  while (end < line.size() && !isBlankOrTab(line[end]) && line[end] != ',') ++end;
  split.value = line.substr(at, end - at);
  if (end == line.size()) return split;
  split.stop = line[end];
  std::size_t label = end;
  while (label < line.size() && isBlankOrTab(line[label])) ++label;
  split.label = line.substr(label);
  return split;
}

// The blank-separated items of a line written value last, with a unit
// after one blank joined to the number before it where units are read
// ("16318412 kB").
std::vector<std::string_view> valueLastItems(std::string_view line, bool units, bool decimalComma) {
  std::vector<std::string_view> items = blankSeparatedItems(line);
  if (!units || items.size() < 2) return items;
  const std::string_view last = items.back(), before = items[items.size() - 2];
  const bool oneBlank =
      last.data() == before.data() + before.size() + 1 && before.data()[before.size()] == ' ';
  if (!oneBlank || isSampleNumber(last, units, decimalComma)) return items;
  const std::string_view joined(before.data(), before.size() + 1 + last.size());
  if (!isSampleNumber(joined, units, decimalComma)) return items;
  items.pop_back();
  items.back() = joined;
  return items;
}

// The next record, the labels of the UTF-8 mode beyond ASCII taken the
// quick way as the load takes them.
bool nextRecord(RecordReader& reader, Record& record) {
  if (reader.form().shape == RecordShape::kLabelFirst && !reader.form().units)
    return reader.next<RecordShape::kLabelFirst, QuickTake{.labels = quick::QuickLabels::kUtf8}>(
        record);
  return reader.next(record);
}

// The readings tried on a sample, in their order.
class Detector {
 public:
  // `bytes`: the window's, NUL bytes left out; `lines`: its sample.
  Detector(std::string_view bytes, const std::vector<SampleLine>& lines,
           const ReadingOptions& given)
      : given_(given) {
    lines_.reserve(lines.size());
    withEnds_.reserve(lines.size());
    bool dataSeen = false;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      if (!line->skippable) {
        dataSeen = true;
        continue;
      }
      hasSkippable_ = true;
      // Only a file's last empty lines come after its last line of data.
      const bool blank = line->text.find_first_not_of(" \t") == std::string_view::npos;
      skippableInside_ = skippableInside_ || dataSeen || !blank;
    }
    for (const SampleLine& line : lines) {
      if (line.skippable) continue;
      lines_.push_back(line.text);
      // The line end after it, as the window holds it.
      const auto at = static_cast<std::size_t>(line.text.data() - bytes.data()) + line.text.size();
      const std::string_view end = bytes.substr(at, 2);
      const std::size_t endLength = end.starts_with("\r\n")                          ? 2
                                    : end.starts_with('\r') || end.starts_with('\n') ? 1
                                                                                     : 0;
      withEnds_.push_back(bytes.substr(at - line.text.size(), line.text.size() + endLength));
    }
    // Without skippable lines between them, the lines are one run of bytes.
    contiguous_ =
        !lines_.empty() && std::equal(withEnds_.begin() + 1, withEnds_.end(), withEnds_.begin(),
                                      [](std::string_view next, std::string_view line) {
                                        return next.data() == line.data() + line.size();
                                      });
  }

  std::optional<FoundReading> find() {
    if (lines_.empty()) return std::nullopt;
    if (!given_.decimalComma && plainIsClean()) return std::nullopt;
    ReadingOptions base = given_;
    if (hasSkippable_) base.comments = true;
    // Each reading as given, then with units, then with a decimal comma,
    // then with both.
    std::vector<ReadingOptions> syntaxes{base};
    for (const auto& [units, decimalComma] :
         {std::pair{true, false}, {false, true}, {true, true}}) {
      ReadingOptions with = base;
      with.units = with.units || units;
      with.decimalComma = with.decimalComma || decimalComma;
      const bool seen = std::any_of(syntaxes.begin(), syntaxes.end(), [&](const auto& s) {
        return s.units == with.units && s.decimalComma == with.decimalComma;
      });
      if (!seen) syntaxes.push_back(with);
    }
    for (const ReadingOptions& syntax : syntaxes) {
      std::optional<ReadingOptions> all = plainReading(syntax);
      if (!all) all = valueFirstReading(syntax);
      if (!all) all = delimitedReading(syntax);
      if (!all) all = blankSeparatedReading(syntax);
      if (all) return found(*all);
    }
    return std::nullopt;
  }

 private:
  // The shape of a reading as the lines from `first` on give it (the
  // first may be a header); none when they give none.
  using ShapeOf = std::function<std::optional<ReadingOptions>(std::size_t first)>;

  std::optional<FoundReading> found(const ReadingOptions& all) const {
    FoundReading reading{{}, all};
    ReadingOptions& added = reading.added;
    added.comments = all.comments && !given_.comments;
    added.commentChar = all.commentChar;
    added.header = all.header && !given_.header;
    added.delimiter = all.delimiter;
    added.valueFirst = all.valueFirst;
    added.valueLast = all.valueLast;
    added.columns = all.columns;
    added.units = all.units && !given_.units;
    added.decimalComma = all.decimalComma && !given_.decimalComma;
    if (optionWords(added).empty()) return std::nullopt;
    return reading;
  }

  // TAB, ";" or "|" the same number of times on every line.
  bool delimited() const {
    return std::any_of(kDelimiters.begin(), kDelimiters.begin() + 3,
                       [&](char d) { return sameCountOnEveryLine(d) > 0; });
  }

  // How often `delimiter` stands on every line, or 0.
  std::size_t sameCountOnEveryLine(char delimiter) const {
    const std::size_t count = countOutsideQuotes(lines_.front(), delimiter);
    if (count == 0) return 0;
    for (std::string_view line : lines_)
      if (countOutsideQuotes(line, delimiter) != count) return 0;
    return count;
  }

  bool plainIsClean() const {
    if (delimited() || (skippableInside_ && !given_.comments)) return false;
    if (given_.header) return lines_.size() >= 2 && readsEachLine(given_, true);
    return readsEachLine(given_, false);
  }

  // 1: label, comma, value.
  std::optional<ReadingOptions> plainReading(const ReadingOptions& syntax) const {
    if (syntax.decimalComma || delimited()) return std::nullopt;
    return withOrWithoutHeader([&](std::size_t) { return std::optional(syntax); });
  }

  // 2: a number that a blank or TAB ends, then the label to the line end.
  std::optional<ReadingOptions> valueFirstReading(const ReadingOptions& syntax) const {
    // The comma delimits a label written first without --delimiter.
    if (syntax.decimalComma) return std::nullopt;
    return withOrWithoutHeader([&](std::size_t first) -> std::optional<ReadingOptions> {
      bool labelsAreNumbers = true, asCommandsWriteThem = false;
      for (std::size_t i = first; i < lines_.size(); ++i) {
        const ValueFirstLine line = splitValueFirst(lines_[i]);
        if (!isBlankOrTab(line.stop) || !isSampleNumber(line.value, syntax.units, false))
          return std::nullopt;
        // An empty label would end the records anywhere but at their ends.
        if (line.label.empty() && i != first && i + 1 != lines_.size()) return std::nullopt;
        if (line.label.find('\t') != std::string_view::npos) return std::nullopt;
        labelsAreNumbers = labelsAreNumbers && isSampleNumber(line.label, syntax.units, false);
        asCommandsWriteThem = asCommandsWriteThem || lines_[i].front() == ' ' || line.stop == '\t';
      }
      if (labelsAreNumbers && !asCommandsWriteThem) return std::nullopt;
      ReadingOptions shape = syntax;
      shape.valueFirst = true;
      return shape;
    });
  }

  // 3: the items that the first delimiter standing as often on every line
  // separates.
  std::optional<ReadingOptions> delimitedReading(const ReadingOptions& syntax) const {
    char delimiter = 0;
    std::size_t count = 0;
    for (char d : kDelimiters) {
      count = sameCountOnEveryLine(d);
      if (count > 0) {
        delimiter = d;
        break;
      }
    }
    if (count == 0 || count >= kMostColumns || (syntax.decimalComma && delimiter == ','))
      return std::nullopt;
    std::vector<std::vector<std::string_view>> items;
    for (std::string_view line : lines_)
      items.push_back(sampleItems(line, delimiter, TextMode::kUtf8));
    return withOrWithoutHeader([&, delimiter](std::size_t first) -> std::optional<ReadingOptions> {
      ReadingOptions shape = syntax;
      shape.delimiter = delimiter;
      const std::vector<bool> numbers = numberColumns(items, first, syntax, false);
      if (numbers.size() == 2) {
        shape.valueFirst = numbers[0] && !numbers[1];
        return shape;
      }
      std::optional<RecordColumns> columns = labelAndValue(items, first, numbers, syntax, true);
      if (!columns) return std::nullopt;
      shape.columns = columns;
      return shape;
    });
  }

  // 4: runs of blanks separate the items: columns, or the value last.
  std::optional<ReadingOptions> blankSeparatedReading(const ReadingOptions& syntax) const {
    std::vector<std::vector<std::string_view>> items;
    bool sameCount = true;
    for (std::string_view line : lines_) {
      items.push_back(blankSeparatedItems(line));
      sameCount = sameCount && items.back().size() == items.front().size();
    }
    const std::size_t count = items.front().size();
    if (sameCount && count >= 3 && count <= kMostColumns) {
      return withOrWithoutHeader([&](std::size_t first) -> std::optional<ReadingOptions> {
        const std::vector<bool> numbers = numberColumns(items, first, syntax, false);
        std::optional<RecordColumns> columns = labelAndValue(items, first, numbers, syntax, false);
        if (!columns) return std::nullopt;
        ReadingOptions shape = syntax;
        shape.delimiter = kBlankRuns;
        shape.columns = columns;
        return shape;
      });
    }
    return withOrWithoutHeader([&](std::size_t first) -> std::optional<ReadingOptions> {
      std::vector<std::vector<std::string_view>> last;
      for (std::string_view line : lines_)
        last.push_back(valueLastItems(line, syntax.units, syntax.decimalComma));
      const std::vector<bool> numbers = numberColumns(last, first, syntax, true);
      const bool pairsOfNumbers =
          numbers.size() == 2 && numbers[0] && numbers[1] &&
          std::all_of(last.begin() + static_cast<std::ptrdiff_t>(first), last.end(),
                      [](const auto& line) { return line.size() == 2; });
      const bool onlyTheLast =
          !numbers.empty() && numbers.back() &&
          std::none_of(numbers.begin(), numbers.end() - 1, [](bool n) { return n; });
      if (!pairsOfNumbers && !onlyTheLast) return std::nullopt;
      // A header of more items than any line under it (df -h, docker
      // stats) names columns whose items hold blanks: no reading guesses them.
      if (first == 1 && std::all_of(items.begin() + 1, items.end(), [&](const auto& line) {
            return line.size() < items.front().size();
          }))
        return std::nullopt;
      ReadingOptions shape = syntax;
      shape.valueLast = true;
      return shape;
    });
  }

  // For each position of the items of the lines from `first`, whether it is
  // a number on every line; with `lastApart`, the last item of each line
  // stands at the last position whatever the line's count.
  static std::vector<bool> numberColumns(const std::vector<std::vector<std::string_view>>& items,
                                         std::size_t first, const ReadingOptions& syntax,
                                         bool lastApart) {
    std::size_t positions = SIZE_MAX;
    for (std::size_t i = first; i < items.size(); ++i)
      positions = std::min(positions, items[i].size());
    if (positions == SIZE_MAX || positions == 0) return {};
    std::vector<bool> numbers(positions, true);
    for (std::size_t i = first; i < items.size(); ++i) {
      for (std::size_t p = 0; p < positions; ++p) {
        const std::size_t at = lastApart && p + 1 == positions ? items[i].size() - 1 : p;
        numbers[p] = numbers[p] && isSampleNumber(items[i][at], syntax.units, syntax.decimalComma);
      }
    }
    return numbers;
  }

  // The one position that is a number on every line as the value (of two,
  // the one that is not the first, an index column), and the first that is
  // not (nor, `quotedApart`, a quoted number on every line) as the label.
  static std::optional<RecordColumns> labelAndValue(
      const std::vector<std::vector<std::string_view>>& items, std::size_t first,
      const std::vector<bool>& numbers, const ReadingOptions& syntax, bool quotedApart) {
    std::vector<std::size_t> numeric;
    for (std::size_t p = 0; p < numbers.size(); ++p)
      if (numbers[p]) numeric.push_back(p);
    std::size_t value = 0;
    if (numeric.size() == 1) {
      value = numeric[0];
    } else if (numeric.size() == 2 && numeric[0] == 0) {
      value = numeric[1];
    } else {
      return std::nullopt;
    }
    for (std::size_t p = 0; p < numbers.size(); ++p) {
      if (numbers[p]) continue;
      const bool quotedNumbers =
          quotedApart &&
          std::all_of(items.begin() + static_cast<std::ptrdiff_t>(first), items.end(),
                      [&](const auto& line) {
                        return isSampleNumber(line[p], syntax.units, syntax.decimalComma) ||
                               isQuotedNumber(line[p], syntax.units, syntax.decimalComma);
                      });
      if (quotedNumbers) continue;
      return RecordColumns{static_cast<int>(p + 1), static_cast<int>(value + 1)};
    }
    return std::nullopt;
  }

  // The reading whose shape the lines give, with --header when the first
  // line reads as no record of the shape the others give, while they all
  // read as records, and its value item holds no digit.
  std::optional<ReadingOptions> withOrWithoutHeader(const ShapeOf& shapeOf) const {
    if (given_.header) {
      if (lines_.size() < 2) return std::nullopt;
      std::optional<ReadingOptions> shape = shapeOf(1);
      if (!shape || !readsEachLine(*shape, true)) return std::nullopt;
      return shape;
    }
    if (std::optional<ReadingOptions> shape = shapeOf(0); shape && readsEachLine(*shape, false))
      return shape;
    if (lines_.size() < 2) return std::nullopt;
    std::optional<ReadingOptions> shape = shapeOf(1);
    if (!shape || !readsEachLine(*shape, true) || readsFirstLineAlone(*shape)) return std::nullopt;
    if (std::optional<std::string_view> value = valueItemOf(lines_.front(), *shape);
        value && holdsDigit(*value))
      return std::nullopt;
    shape->header = true;
    return shape;
  }

  // The item at the value's place in `line`, as `shape` reads it.
  static std::optional<std::string_view> valueItemOf(std::string_view line,
                                                     const ReadingOptions& shape) {
    std::vector<std::string_view> items;
    std::size_t at = 1;
    if (shape.valueLast) {
      items = valueLastItems(line, shape.units, shape.decimalComma);
      at = items.size() - 1;
    } else if (shape.valueFirst && !shape.delimiter) {
      const std::string_view value = splitValueFirst(line).value;
      if (value.empty()) return std::nullopt;
      return value;
    } else {
      const char d = shape.delimiterOrComma();
      items = sampleItems(line, d, TextMode::kUtf8);
      if (shape.columns) at = static_cast<std::size_t>(shape.columns->value - 1);
      if (shape.valueFirst) at = 0;
    }
    if (at >= items.size()) return std::nullopt;
    return items[at];
  }

  bool readsFirstLineAlone(const ReadingOptions& shape) const {
    return readsLines(shape, 1, false);
  }

  bool readsEachLine(const ReadingOptions& shape, bool header) const {
    return readsLines(shape, lines_.size(), header);
  }

  // Whether the reading's records of the first `count` lines (the first of
  // them its header, with `header`) are each a line of its own. The
  // skippable lines are left out, as --comments skips them.
  bool readsLines(const ReadingOptions& shape, std::size_t count, bool header) const {
    RecordForm form = recordFormOf(shape, TextMode::kUtf8);
    form.header = header;
    const std::size_t first = header ? 1 : 0;
    // A value the rules refuse (error 6 or 13) is no record of the reading.
    try {
      BufferedReader source(bytesOfLines(count));
      RecordReader reader(source, TextMode::kUtf8, form);
      std::size_t index = first;
      for (;; ++index) {
        // A record of its own each time: the quick way sets no facts.
        Record record;
        if (!nextRecord(reader, record)) break;
        if (index >= count ||
            !isLineOfItsOwn(record, shape, index + 1, index == first || index + 1 == count))
          return false;
      }
      return index == count;
    } catch (const RunError&) {
      return false;
    }
  }

  // The first `count` lines with their line ends.
  std::string bytesOfLines(std::size_t count) const {
    if (contiguous_)
      return std::string(withEnds_.front().data(),
                         withEnds_[count - 1].data() + withEnds_[count - 1].size());
    std::string bytes;
    bytes.reserve(kDetectionWindow);
    for (std::size_t i = 0; i < count; ++i) bytes += withEnds_[i];
    return bytes;
  }

  // A record that is line `line` of its own: its label and its value on it
  // and nothing after them (the next record on the next line), the value a
  // number; only a record at the ends may lack its label (value first).
  static bool isLineOfItsOwn(const Record& record, const ReadingOptions& shape, std::size_t line,
                             bool atEnds) {
    if (record.line != line) return false;
    // A quick record's value is a short plain decimal alone.
    const RecordFacts* facts = record.facts;
    if (facts == nullptr) return true;
    if (facts->valueMissing || (facts->labelMissing && !(atEnds && shape.valueFirst))) return false;
    if (!shape.valueFirst && facts->valueLine != record.line) return false;
    return record.valueText.size() < Record::kValueTextKept &&
           isSampleNumber(record.valueText, shape.units, shape.decimalComma);
  }

  const ReadingOptions& given_;
  std::vector<std::string_view> lines_;     // those not skippable
  std::vector<std::string_view> withEnds_;  // the same with their line ends
  bool hasSkippable_ = false;
  bool skippableInside_ = false;  // a skippable line not among the last blank ones
  bool contiguous_ = false;
};

}  // namespace

namespace {

// The common plain decimal ("-12.5"), which is a number whatever reads it
// (but a point under a decimal comma).
bool isShortPlainDecimal(std::string_view item, bool decimalComma) {
  constexpr std::size_t kShort = 15;  // far within the single range
  std::size_t at = !item.empty() && (item[0] == '-' || item[0] == '+') ? 1 : 0;
  bool digits = false, point = decimalComma;
  for (; at < item.size(); ++at) {
    if (item[at] >= '0' && item[at] <= '9') {
      digits = true;
    } else if (item[at] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits && item.size() <= kShort;
}

}  // namespace

bool isSampleNumber(std::string_view item, bool units, bool decimalComma) {
  item = trimmed(item);
  if (isShortPlainDecimal(item, decimalComma)) return true;
  if (item.empty() || item.front() == '"') return false;
  bool number = false;
  try {
    // A number beyond the single range is error 6, no value (toSingle raises it).
    const CommaNumber read = decimalComma ? readDecimalComma(item, TextMode::kUtf8, false, !units)
                                          : CommaNumber{.radix = true};
    if (!read.radix) {
      number = read.mantissaDigits && read.begin == 0 && read.end == item.size();
      if (number) toSingle(read.value);
    } else if (readsAsWholeNumber(item, TextMode::kUtf8)) {
      toSingle(numberFromText(item, TextMode::kUtf8));
      number = true;
    }
    if (!number && units) {
      const ValueSyntax syntax{TextMode::kUtf8, decimalComma ? ';' : ',', true, decimalComma};
      number = readValue(item, syntax).scaledBy.has_value();
    }
  } catch (const RunError&) {
    return false;  // no value item reads it
  }
  return number;
}

namespace {

// The note's words, the delimiter's written by `delimiter`.
std::vector<std::string> optionsOf(const ReadingOptions& added, std::string (*delimiter)(char)) {
  std::vector<std::string> words;
  if (added.comments)
    words.push_back(added.commentChar == '#' ? std::string("--comments")
                                             : "--comments=" + std::string(1, added.commentChar));
  if (added.header) words.emplace_back("--header");
  if (added.delimiter) words.push_back("--delimiter=" + delimiter(*added.delimiter));
  if (added.valueFirst) words.emplace_back("--value-first");
  if (added.valueLast) words.emplace_back("--value-last");
  if (added.columns)
    words.push_back("--columns=" + std::to_string(added.columns->label) + "," +
                    std::to_string(added.columns->value));
  if (added.units) words.emplace_back("--units");
  if (added.decimalComma) words.emplace_back("--decimal-comma");
  return words;
}

}  // namespace

std::vector<std::string> optionList(const ReadingOptions& added) {
  return optionsOf(added, delimiterName);
}

std::string optionWords(const ReadingOptions& added) {
  std::string words;
  for (const std::string& word : optionsOf(added, delimiterWord)) {
    if (!words.empty()) words += ' ';
    words += word;
  }
  return words;
}

RecordForm recordFormOf(const ReadingOptions& options, TextMode mode) {
  RecordForm form;
  if (options.columns) {
    form.shape = RecordShape::kColumns;
    form.columns = *options.columns;
  } else if (options.valueLast) {
    form.shape = RecordShape::kValueLast;
  } else if (options.valueFirst) {
    form.shape = RecordShape::kValueFirst;
    // Linux text's label runs to the line end, unless a delimiter ends it.
    form.labelToLineEnd = mode == TextMode::kUtf8 && !options.delimiter;
  }
  form.delimiter = options.valueLast ? kBlankRuns : options.delimiterOrComma();
  form.header = options.header;
  form.comments = options.comments ? options.commentChar : '\0';
  form.units = options.units;
  form.decimalComma = options.decimalComma;
  return form;
}

std::optional<FoundReading> detectReading(std::string_view window, bool dataGoesOn,
                                          const ReadingOptions& given) {
  // NUL bytes are left out, as the text mode's window leaves them out.
  std::string bytes(window);
  std::erase(bytes, '\0');
  const std::vector<SampleLine> lines =
      sampleLines(bytes, !dataGoesOn, ',', given.comments ? given.commentChar : '#');
  return Detector(bytes, lines, given).find();
}

}  // namespace zunta
