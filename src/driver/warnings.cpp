#include "driver/warnings.h"

#include <algorithm>

#include "chart/value_format.h"
#include "data/byte_scan.h"
#include "data/layout_sample.h"
#include "data/value_syntax.h"
#include "driver/diagnostics.h"
#include "number/number_forms.h"
#include "number/number_from_text.h"
#include "text/screen_text.h"

namespace zunta {

namespace {

// A count of 3 with "values" gives " (3 such values)"; 0 or 1 gives nothing, since the line itself
// already tells of the one case.
std::string such(std::size_t count, std::string_view what) {
  if (count <= 1) return {};
  return " (" + std::to_string(count) + " such " + std::string(what) + ")";
}

// A value as a warning writes it: in the UTF-8 mode as a number, in the
// Shift-JIS mode a single's printed form without its blanks.
std::string shownValue(float value, TextMode mode) {
  if (mode == TextMode::kUtf8) return shortestNumberText(toSingle(value));
  std::string shown = ValueFormat().text(toSingle(value));
  shown.erase(0, shown.find_first_not_of(' '));  // the sign's blank
  return shown;
}

// A label as `uniq -c` and `wc -l` print their lines: what a value item
// reads as a number, whole, then a blank or a TAB.
bool beginsWithNumberAndBlank(std::string_view label, TextMode mode) {
  const std::size_t end = label.find_first_of(" \t");
  return end != 0 && end != std::string_view::npos &&
         readsAsWholeNumber(label.substr(0, end), mode);
}

// The sample's lines that are not skippable, as the hints look at them.
class HintSample {
 public:
  HintSample(const HintFacts& facts, TextMode mode) : facts_(facts), mode_(mode) {
    // Quotes are bytes where the label runs to the line's end.
    const char quotes = facts.valueFirst && !facts.delimiter ? '\0'
                        : facts.delimiter                    ? *facts.delimiter
                                                             : ',';
    for (const SampleLine& line :
         sampleLines(facts.window, facts.windowEndsData, quotes, facts.comment)) {
      all_.push_back(line);
      if (!line.skippable) lines_.push_back(line.text);
    }
  }

  // "; columns? ...", when every line but the first holds three or more
  // items by one delimiter: the one in force, else the first of TAB, ";",
  // "|", "," and blanks. --header when the first line holds another number
  // of items than the second, or no number where all the others hold one.
  std::string columnsHint() const {
    if (lines_.size() < 2 || facts_.columns || facts_.valueFirst || facts_.valueLast) return {};
    const std::vector<char> candidates = facts_.delimiter
                                             ? std::vector<char>{*facts_.delimiter}
                                             : std::vector<char>{'\t', ';', '|', ',', kBlankRuns};
    for (char delimiter : candidates) {
      std::vector<std::vector<std::string_view>> items;
      for (std::string_view line : lines_) items.push_back(sampleItems(line, delimiter, mode_));
      if (std::any_of(items.begin() + 1, items.end(),
                      [](const auto& line) { return line.size() < 3; }))
        continue;
      std::string hint = "; columns? ";
      if (!facts_.header &&
          (items[0].size() != items[1].size() || noNumberWhereOthersHoldOne(items)))
        hint += "--header ";
      if (!facts_.delimiter && delimiter != ',')
        hint += "--delimiter=" + delimiterWord(delimiter) + " ";
      return hint + "--columns=L,V picks the label's and the value's column (1 to " +
             std::to_string(items[1].size()) + ")";
    }
    return {};
  }

  // No line holds a delimiter (TAB, ";", "|", ",", "=", outside quotes) or
  // a blank-separated item that is a number.
  bool labelsOnly() const {
    if (lines_.empty()) return false;
    for (std::string_view line : lines_) {
      for (char delimiter : {'\t', ';', '|', ',', '='})
        if (sampleItems(line, delimiter, mode_).size() > 1) return false;
      for (std::string_view item : sampleItems(line, kBlankRuns, mode_))
        if (isNumber(item)) return false;
    }
    return true;
  }

  // The line `number` begins with a number, blanks before it, and a TAB
  // after it (du -s, git shortlog -sn); false for a line not in the sample.
  bool tabAfterNumberAt(std::uint32_t number) const {
    for (const SampleLine& line : all_) {
      if (line.number != number) continue;
      const std::size_t tab = line.text.find('\t');
      return tab != std::string_view::npos && tab > 0 &&
             readsAsWholeNumber(line.text.substr(0, tab), mode_) &&
             line.text.find_first_not_of(' ') < tab;
    }
    return false;
  }

 private:
  bool isNumber(std::string_view item) const {
    return isNumberItem(item, {mode_, kBlankRuns, facts_.units, facts_.decimalComma});
  }

  bool noNumberWhereOthersHoldOne(const std::vector<std::vector<std::string_view>>& items) const {
    std::size_t most = 0;
    for (std::size_t i = 1; i < items.size(); ++i) most = std::max(most, items[i].size());
    for (std::size_t column = 0; column < most; ++column) {
      bool others = true;
      for (std::size_t i = 1; i < items.size() && others; ++i)
        others = column < items[i].size() && isNumber(items[i][column]);
      if (others && (column >= items[0].size() || !isNumber(items[0][column]))) return true;
    }
    return false;
  }

  const HintFacts& facts_;
  TextMode mode_;
  std::vector<SampleLine> all_;
  std::vector<std::string_view> lines_;
};

// What may read values that hold no number, from where the first stands:
// the columns a file of three or more holds, a count of labels only, a
// header row, or the value first; the columns hint in place of the last two.
std::string noNumberHints(std::uint32_t line, std::string_view firstLabel, const HintFacts& facts,
                          TextMode mode) {
  const HintSample sample(facts, mode);
  std::string hints = sample.columnsHint();
  const bool columns = !hints.empty();
  if (sample.labelsOnly()) hints += "; labels only? --count counts them";
  if (columns) return hints;
  if (line == 1 && !facts.header) return hints + "; a header row? --header skips it";
  if (!facts.valueFirst && !facts.valueLast && !facts.columns &&
      beginsWithNumberAndBlank(firstLabel, mode))
    hints += "; value first? --value-first reads it";
  return hints;
}

// What the hints test, of the reading in force (given or found) and the
// data's first bytes.
HintFacts hintFactsOf(const LoadPlan& load, const DataWindow& window) {
  const RecordForm& form = load.form;
  HintFacts facts;
  facts.header = form.header;
  facts.valueFirst = form.shape == RecordShape::kValueFirst;
  facts.valueLast = form.shape == RecordShape::kValueLast;
  facts.columns = form.shape == RecordShape::kColumns;
  if (load.delimiterNamed) facts.delimiter = form.delimiter;
  facts.comment = form.comments != 0 ? form.comments : '#';
  facts.units = form.units;
  facts.decimalComma = form.decimalComma;
  facts.window = window.text();
  facts.windowEndsData = window.endsData;
  return facts;
}

}  // namespace

std::string quotedItem(std::string_view bytes, TextMode mode) {
  return shownName(quotedItemText(bytes, mode, kQuotedItemChars));
}

void Warnings::noteRecords(const DataTable& table, const ChartMetrics& metrics, const RunPlan& plan,
                           TextMode mode) {
  const auto count = static_cast<std::size_t>(table.recordCount);
  const LoadNotes& notes = table.notes;
  // The start of a line that names the data file, made only for a line
  // there is: most charts have none.
  auto head = [&] { return "zunta: warning: " + shownName(plan.load.dataFileName); };
  const Single columnSpan = plan.chart.columnSpan();
  // The start of a line that quotes the first case's value.
  auto quoted = [&](const LoadNotes::Found& f) {
    return head() + ":" + std::to_string(f.line) + ": \"" + quotedItem(f.text, mode) + "\"";
  };
  std::string& lines = beforeOptionWords_;
  if (std::optional<LoadNotes::Found> f = notes.valuesWithoutNumber(count)) {
    const std::string_view firstLabel = table.lastSlot >= 1 ? table.labels[1] : "";
    lines += quoted(*f) + " is not a number, read as 0" + such(f->count, "values") +
             noNumberHints(f->line, firstLabel, hintFactsOf(plan.load, window_), mode) + "\n";
  }
  if (std::optional<std::uint32_t> line = notes.dataAfterTheEnd(count)) {
    lines += head() + ":" + std::to_string(*line) +
             ": an empty label ends the data; what follows is not charted\n";
  }
  // The values are counted only where the load saw one below 0.
  const std::optional<std::uint32_t> firstBelowZero = notes.firstValueBelowZero(count);
  std::size_t belowZero = 0;
  if (firstBelowZero) {
    for (std::size_t slot = 1; slot <= count; ++slot) belowZero += table.values[slot].isNegative();
  }
  const Single zero(0);
  if (count > 0 && belowZero == count) {
    lines += head() + ": every value is below 0, so the bars do not show them\n";
  } else if (belowZero > 0 && zero < metrics.barAreaWidth && zero < metrics.maxValue) {
    lines += head() + ":" + std::to_string(*firstBelowZero) + ": a value below 0 gets no bar" +
             such(belowZero, "values") + "\n";
  }
  if (metrics.barAreaWidth < zero) {
    const auto span = static_cast<long>(columnSpan.value());
    const auto taken = span - static_cast<long>(metrics.barAreaWidth.value());
    lines += "zunta: warning: a chart line of " + std::to_string(span) +
             " columns leaves no room for bars (labels and values take " + std::to_string(taken) +
             ")\n";
  }
  if (std::optional<LoadNotes::Found> f = notes.decimalCommas(count)) {
    afterOptionWords_ +=
        quoted(*f) + " is read as " + shownValue(f->value, mode) + such(f->count, "values") + "\n";
  }
  if (std::optional<LoadNotes::Found> f = notes.itemsWithTab(count)) {
    // A TAB after a count at the line's start is read with the value first.
    const bool valueFirst =
        HintSample(hintFactsOf(plan.load, window_), mode).tabAfterNumberAt(f->line);
    afterOptionWords_ += head() + ":" + std::to_string(f->line) +
                         ": an item holds a TAB; for TAB-separated data use " +
                         (valueFirst ? "--value-first" : "--delimiter=tab") +
                         such(f->count, "items") + "\n";
  }
  if (std::optional<LoadNotes::Found> f = notes.valuesWithUnit(count)) {
    units_ = quoted(*f) + " is read as " + shownValue(f->value, mode) + "; units are not read" +
             such(f->count, "values") + "; --units reads them\n";
  }
}

void Warnings::noteShiftJisByLineEnds(std::string_view dataFileName, std::string_view lineEnds) {
  modeByLineEnds_ = "zunta: warning: " + shownName(dataFileName) + ": read as Shift-JIS text (" +
                    std::string(lineEnds) + "); if it is UTF-8 text, -U1 reads it so\n";
}

void Warnings::noteReading(std::string_view dataFileName, std::string_view options) {
  reading_ = "zunta: note: " + shownName(dataFileName) + ": read as if given " +
             std::string(options) + "\n";
}

std::string Warnings::text() const {
  std::string all = reading_ + beforeOptionWords_;
  for (const std::string& line : optionWords_) all += line;
  return all + afterOptionWords_ + modeByLineEnds_ + units_;
}

}  // namespace zunta
