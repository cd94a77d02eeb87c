#include "driver/warnings.h"

#include "chart/value_format.h"
#include "driver/diagnostics.h"
#include "number/number_forms.h"
#include "number/number_from_text.h"
#include "text/screen_text.h"

namespace zunta {

namespace {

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

// What may read values that hold no number, from where the first stands.
std::string_view noNumberHint(std::uint32_t line, std::string_view firstLabel,
                              const RecordForm& form, TextMode mode) {
  if (line == 1 && !form.header) return "; a header row? --header skips it";
  if (form.shape == RecordShape::kLabelFirst && beginsWithNumberAndBlank(firstLabel, mode))
    return "; value first? --value-first reads it";
  return {};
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
             std::string(noNumberHint(f->line, firstLabel, plan.load.form, mode)) + "\n";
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
    afterOptionWords_ += head() + ":" + std::to_string(f->line) +
                         ": an item holds a TAB; for TAB-separated data use --delimiter=tab" +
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

std::string Warnings::text() const {
  std::string all = beforeOptionWords_;
  for (const std::string& line : optionWords_) all += line;
  return all + afterOptionWords_ + modeByLineEnds_ + units_;
}

}  // namespace zunta
