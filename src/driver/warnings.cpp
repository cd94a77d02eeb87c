/*
 * Builds the warning lines of a run as text, kept in three parts so that the option words' lines
 * land between the two groups noteRecords writes. noteRecords turns the load's notes and the
 * chart's measures into lines, quoting items through quotedItem, and text joins the parts. The
 * joining fixes the order, so setOptionWords may come before or after noteRecords, but a second
 * noteRecords would append its lines again.
 */
#include "driver/warnings.h"

#include "driver/diagnostics.h"
#include "number/number_text.h"
#include "text/screen_text.h"

namespace zunta {

namespace {

constexpr std::size_t kQuotedChars = 20;

// A count of 3 with "values" gives " (3 such values)"; 0 or 1 gives nothing, since the line itself
// already tells of the one case.
std::string such(std::size_t count, std::string_view what) {
  if (count <= 1) return {};
  return " (" + std::to_string(count) + " such " + std::string(what) + ")";
}

}  // namespace

std::string quotedItem(std::string_view bytes, TextMode mode) {
  std::string shown;
  std::size_t pos = 0;
  // The limit counts characters, not bytes, so it does not cut a double-byte character in half: 20
  // of those take 40 bytes.
  for (std::size_t chars = 0; pos < bytes.size() && chars < kQuotedChars; ++chars) {
    std::size_t length = charLength(mode, bytes, pos);
    std::string_view character = bytes.substr(pos, length);
    if (mode == TextMode::kShiftJis && static_cast<unsigned char>(character[0]) >= 0x80) {
      appendScreenChar(mode, shown, character);  // CP932 to UTF-8, as the screen shows it
    } else {
      shown.append(character);
    }
    pos += length;
  }
  return shownName(shown);
}

void Warnings::noteRecords(const DataTable& table, const ChartMetrics& metrics, Single columnSpan,
                           std::string_view dataFileName, TextMode mode) {
  const auto count = static_cast<std::size_t>(table.recordCount);
  const LoadNotes& notes = table.notes;
  const std::string head = "zunta: warning: " + shownName(dataFileName);
  std::string& lines = beforeOptionWords_;
  if (std::optional<LoadNotes::Found> f = notes.valuesWithoutNumber(count)) {
    lines += head + ":" + std::to_string(f->line) + ": \"" + quotedItem(f->text, mode) +
             "\" is not a number, read as 0" + such(f->count, "values") + "\n";
  }
  if (std::optional<std::uint32_t> line = notes.dataAfterTheEnd(count)) {
    lines += head + ":" + std::to_string(*line) +
             ": an empty label ends the data; what follows is not charted\n";
  }
  // The values are counted only where the load saw one below 0.
  const std::optional<std::uint32_t> firstBelowZero = notes.firstValueBelowZero(count);
  std::size_t belowZero = 0;
  if (firstBelowZero) {
    // Records sit in slots 1 to count; slot 0 is not looked at.
    for (std::size_t slot = 1; slot <= count; ++slot) belowZero += table.values[slot].isNegative();
  }
  const Single zero(0);
  // Without count > 0 an empty table would match too, 0 being equal to 0.
  if (count > 0 && belowZero == count) {
    lines += head + ": every value is below 0, so the bars do not show them\n";
  } else if (belowZero > 0 && zero < metrics.barAreaWidth && zero < metrics.maxValue) {
    // A belowZero above 0 means firstBelowZero was set, so it can be read here. Values 5, -1 and
    // -3 make belowZero 2, which adds " (2 such values)".
    lines += head + ":" + std::to_string(*firstBelowZero) + ": a value below 0 gets no bar" +
             such(belowZero, "values") + "\n";
  }
  if (metrics.barAreaWidth < zero) {
    const auto span = static_cast<long>(columnSpan.value());
    // Subtracting a width below 0 adds to the span: a span of 40 and a width of -5 give 45 columns
    // taken.
    const auto taken = span - static_cast<long>(metrics.barAreaWidth.value());
    lines += "zunta: warning: a chart line of " + std::to_string(span) +
             " columns leaves no room for bars (labels and values take " + std::to_string(taken) +
             ")\n";
  }
  float commaValue = 0;
  if (std::optional<LoadNotes::Found> f = notes.decimalCommas(count, commaValue)) {
    std::string shown = numberText(toSingle(commaValue));
    shown.erase(0, shown.find_first_not_of(' '));
    afterOptionWords_ += head + ":" + std::to_string(f->line) + ": \"" + quotedItem(f->text, mode) +
                         "\" is read as " + shown + such(f->count, "values") + "\n";
  }
  if (std::optional<LoadNotes::Found> f = notes.itemsWithTab(count)) {
    afterOptionWords_ += head + ":" + std::to_string(f->line) +
                         ": an item holds a TAB; for TAB-separated data use --delimiter=tab" +
                         such(f->count, "items") + "\n";
  }
}

std::string Warnings::text() const {
  std::string all = beforeOptionWords_;
  for (const std::string& line : optionWords_) all += line;
  return all + afterOptionWords_;
}

}  // namespace zunta
