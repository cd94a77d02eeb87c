// Any data file loads into a table or stops with the error of a value, the
// same as item by item; the count stays inside the table and the
// measurements hold for what it counts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "chart/chart_metrics.h"
#include "data/data_table.h"
#include "data/item_reader.h"
#include "data/record_reader.h"
#include "errors/run_error.h"

namespace {

// The same bytes read item by item, without the quick way for whole records;
// the error number that ended the load, 0 for none. A record enters the
// table whole, as a load adds it, or with its label alone where the data
// ends after it.
int loadItemByItem(const std::string& bytes, zunta::TextMode mode, zunta::DataTable& table) {
  zunta::BufferedReader source(bytes);
  zunta::ItemReader reader(source, mode);
  try {
    for (int slot = 1; zunta::Single(slot) <= table.capacity; ++slot) {
      const zunta::Item label = reader.readLabelItem();
      const auto at = static_cast<std::size_t>(slot);
      if (reader.atEndOfData()) table.labels.set(at, label.text, label.width);
      const zunta::Item value = reader.readValueItem();
      table.labels.set(at, label.text, label.width);
      table.values[at] = value.value.number;
    }
  } catch (const zunta::RunError& e) {
    return e.number();
  }
  return 0;
}

// The load of another data shape, the delimiter (runs of blanks too), the
// record order or the columns, the header, units and a decimal comma picked
// by `pick`, and by `more` the readings of Linux text (the value last,
// labels to the line end, comment lines, "=" as the delimiter), in one way:
// what it read (in the UTF-8 mode each value as written too), as text to
// compare.
std::string loadShape(const std::string& bytes, zunta::TextMode mode, std::uint8_t pick,
                      std::uint8_t more, zunta::ItemReader::Way way) {
  const char delimiter = ",;|\t "[pick % 5];
  const bool valueFirst = (pick / 5) % 2 != 0;
  const bool header = (pick / 10) % 2 != 0;
  const int columns = (pick / 20) % 3;  // none, 1 and 2, or 3 and 1
  zunta::DataTable table = zunta::createDataTable(zunta::Single(40));
  zunta::BufferedReader source(bytes);
  zunta::RecordForm form;
  form.shape = columns != 0 ? zunta::RecordShape::kColumns
               : valueFirst ? zunta::RecordShape::kValueFirst
                            : zunta::RecordShape::kLabelFirst;
  form.columns = columns == 1 ? zunta::RecordColumns{1, 2} : zunta::RecordColumns{3, 1};
  form.delimiter = delimiter;
  form.header = header;
  form.units = (pick / 60) % 2 != 0;
  form.decimalComma = pick >= 120 && delimiter != ',';
  if ((more & 1) != 0 && form.delimiter != ' ') form.delimiter = '=';
  if ((more & 2) != 0) {
    form.shape = zunta::RecordShape::kValueLast;
    form.delimiter = ' ';
  }
  form.labelToLineEnd = form.shape == zunta::RecordShape::kValueFirst && (more & 4) != 0;
  if ((more & 8) != 0) form.comments = form.delimiter == ';' ? '#' : ";#"[(more >> 4) % 2];
  zunta::RecordReader reader(source, mode, form, way);
  std::string outcome;
  try {
    if (zunta::loadRecords(reader, table) == zunta::LoadEnd::kDataEnded) outcome = "the end";
  } catch (const zunta::RunError& e) {
    outcome = std::to_string(e.number());
  }
  for (std::size_t slot = 1; slot <= static_cast<std::size_t>(table.lastSlot); ++slot) {
    outcome += "|" + std::string(table.labels[slot]) + "/" +
               std::to_string(table.labels.width(slot)) + "/" +
               std::to_string(table.values[slot].bits());
    // The UTF-8 mode keeps each value as written, no longer than it may be.
    if (table.valueTexts.size() == 0) continue;
    const std::string_view written = table.valueTexts[slot];
    if (written.size() > zunta::kMostBytesAsWritten) std::abort();
    outcome += "/" + std::string(written) + "/" + std::to_string(table.valueTexts.width(slot));
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the record limit and, from 128 on, the UTF-8 mode;
  // the rest is the data file.
  int recordLimit = static_cast<int>(data[0] % 40) - 3;
  const zunta::TextMode mode = data[0] >= 128 ? zunta::TextMode::kUtf8 : zunta::TextMode::kShiftJis;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Every delimiter, both orders and a header: the quick way and the careful
  // way read the same records.
  const auto pick = static_cast<std::uint8_t>(data[0] / 40 + (size > 1 ? data[1] : 0));
  const std::uint8_t more = size > 2 ? data[2] : 0;
  if (loadShape(bytes, mode, pick, more, zunta::ItemReader::Way::kQuick) !=
      loadShape(bytes, mode, pick, more, zunta::ItemReader::Way::kCareful))
    std::abort();
  zunta::BufferedReader source(bytes);
  zunta::RecordReader reader(source, mode, zunta::RecordForm{});
  zunta::DataTable table;
  try {
    table = zunta::createDataTable(zunta::Single(recordLimit) + zunta::Single(1));
  } catch (const zunta::RunError& e) {
    if (e.number() != zunta::err::kSubscriptOutOfRange) std::abort();
    return 0;
  }
  zunta::DataTable careful = zunta::createDataTable(zunta::Single(recordLimit) + zunta::Single(1));
  const int carefulError = loadItemByItem(bytes, mode, careful);
  // The load's quick way reads exactly what the items read.
  auto sameAsItemByItem = [&](int error) {
    if (error != carefulError) std::abort();
    for (std::size_t slot = 1; slot <= static_cast<std::size_t>(table.lastSlot); ++slot) {
      if (table.labels[slot] != careful.labels[slot]) std::abort();
      if (table.labels.width(slot) != careful.labels.width(slot)) std::abort();
      if (table.values[slot] != careful.values[slot]) std::abort();
    }
  };
  // The data's end is error 62 item by item.
  int n = 0;
  try {
    if (zunta::loadRecords(reader, table) == zunta::LoadEnd::kDataEnded)
      n = zunta::err::kInputPastEnd;
  } catch (const zunta::RunError& e) {
    n = e.number();
  }
  sameAsItemByItem(n);
  if (n != 0 && n != zunta::err::kInputPastEnd && n != 2 && n != 6 && n != 13) std::abort();
  if (n != 0 && n != zunta::err::kInputPastEnd) return 0;
  if (n == zunta::err::kInputPastEnd) {
    // At the end of the data every further read is the end again.
    zunta::Record record;
    if (reader.next(record)) std::abort();
  }
  try {
    zunta::countRecords(table);
  } catch (const zunta::RunError& e) {
    if (e.number() != zunta::err::kSubscriptOutOfRange) std::abort();
    return 0;
  }
  if (table.recordCount < 1 || table.recordCount >= table.lastSlot + 1) std::abort();
  std::size_t widest = 0;
  for (int slot = 1; slot <= table.recordCount; ++slot) {
    if (table.labels[static_cast<std::size_t>(slot)].size() > bytes.size()) std::abort();
    if (slot >= 2 && table.labels[static_cast<std::size_t>(slot)].empty()) std::abort();
    // Labels this short are kept whole: their width is that of their text.
    std::size_t width = zunta::textWidth(mode, table.labels[static_cast<std::size_t>(slot)]);
    if (table.labels.width(static_cast<std::size_t>(slot)) != width) std::abort();
    widest = std::max(widest, width);
  }
  zunta::ChartMetrics metrics = zunta::measureChart(table, zunta::Single(79), mode);
  if (metrics.labelWidth.value() != static_cast<float>(widest)) std::abort();
  zunta::ValueOrdering ordering(table);
  if (metrics.maxValue != ordering.sortedValue(ordering.size())) std::abort();
  for (std::size_t i = 2; i <= ordering.size(); ++i) {
    if (ordering.sortedValue(i) < ordering.sortedValue(i - 1)) std::abort();
    if (ordering.sortedValue(i) == ordering.sortedValue(i - 1) &&
        ordering.sortedSlot(i) < ordering.sortedSlot(i - 1)) {
      std::abort();  // equal values keep file order
    }
  }
  return 0;
}
