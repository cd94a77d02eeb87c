#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "data/data_table.h"
#include "data/record_reader.h"
#include "errors/run_error.h"
#include "input/buffered_reader.h"

namespace zunta::testing {

/// Loads one input every way a load can meet it and compares what came of
/// each: the quick way and the careful way, the bytes whole in memory and
/// read in pieces (so that the buffer ends inside records, lines and
/// characters), the form's header on and off; and the bytes of each value
/// as the records keep them, both ways, and as the table keeps them written
/// (the UTF-8 mode).
struct LoadTester {
  TextMode mode = TextMode::kShiftJis;
  RecordForm form;
  /// The slots loaded and compared.
  std::size_t slots = 41;

  /// The sizes of a read in pieces; 0 for the bytes whole in memory.
  static constexpr std::size_t kReadSizes[] = {0, 1, 63, 64, 65, 4099};

  /// How one load ended, what it put into each slot (label, columns, value)
  /// and what the warnings would say first, as text to compare.
  std::string outcome(const std::string& bytes, ItemReader::Way way, std::size_t readSize,
                      bool header) const {
    DataTable table = createDataTable(Single(static_cast<int>(slots)));
    std::optional<BufferedReader> source;
    if (readSize == 0) {
      source.emplace(bytes);
    } else {
      source.emplace(bytes, readSize);
    }
    RecordForm withHeader = form;
    withHeader.header = header;
    RecordReader reader(*source, mode, withHeader, way);
    std::string text;
    try {
      text = loadRecords(reader, table) == LoadEnd::kDataEnded ? "the end" : "filled";
    } catch (const RunError& e) {
      text = "error " + std::to_string(e.number());
    }
    for (std::size_t slot = 1; slot <= slots; ++slot) {
      text += "|" + std::string(table.labels[slot]) + "/" +
              std::to_string(table.labels.width(slot)) + "/" +
              std::to_string(table.values[slot].bits());
      // The UTF-8 mode keeps each value as written.
      if (table.valueTexts.size() != 0)
        text += "/\"" + std::string(table.valueTexts[slot]) + "\"/" +
                std::to_string(table.valueTexts.width(slot));
    }
    const LoadNotes& notes = table.notes;
    auto found = [&](const char* kind, const std::optional<LoadNotes::Found>& f) {
      if (f)
        text += std::string(" ") + kind + " at " + std::to_string(f->line) + " x" +
                std::to_string(f->count) + " \"" + f->text + "\"";
    };
    found("no number", notes.valuesWithoutNumber(slots));
    found("tab", notes.itemsWithTab(slots));
    found("decimal comma", notes.decimalCommas(slots));
    found("unit", notes.valuesWithUnit(slots));
    const LoadNotes::ChartedUnits units = notes.chartedUnits(slots);
    if (units.first)
      text += " first unit " + std::string(1, units.first->letter) +
              std::to_string(units.first->length) + " kind " +
              (units.kind ? std::to_string(static_cast<int>(*units.kind)) : "mixed");
    if (std::optional<std::uint32_t> line = notes.firstValueBelowZero(slots))
      text += " below 0 at " + std::to_string(*line);
    const std::size_t count = std::min(table.labels.firstEmptySlotFrom2(), slots + 1) - 1;
    if (std::optional<std::uint32_t> line = notes.dataAfterTheEnd(count))
      text += " data after the end at " + std::to_string(*line);
    return text;
  }

  /// Each record's value as its bytes were read, the whole bytes read in
  /// memory.
  std::string valueTexts(const std::string& bytes, ItemReader::Way way, bool header) const {
    BufferedReader source(bytes);
    RecordForm withHeader = form;
    withHeader.header = header;
    RecordReader reader(source, mode, withHeader, way);
    std::string texts;
    try {
      for (Record record; reader.next(record);) texts += "|" + std::string(record.valueText);
    } catch (const RunError& e) {
      texts += " error " + std::to_string(e.number());
    }
    return texts;
  }

  /// Every way loads `bytes` as the careful way loads them whole, with the
  /// header and without, and the records keep the same bytes of their values.
  ::testing::AssertionResult loadsAlike(const std::string& bytes) const {
    for (bool header : {false, true}) {
      const std::string texts = valueTexts(bytes, ItemReader::Way::kCareful, header);
      if (valueTexts(bytes, ItemReader::Way::kQuick, header) != texts)
        return ::testing::AssertionFailure()
               << "the quick way's value texts" << (header ? ", header" : "") << ":\n  "
               << valueTexts(bytes, ItemReader::Way::kQuick, header) << "\nthe careful way's:\n  "
               << texts;
      const std::string careful = outcome(bytes, ItemReader::Way::kCareful, 0, header);
      for (ItemReader::Way way : {ItemReader::Way::kQuick, ItemReader::Way::kCareful}) {
        for (std::size_t readSize : kReadSizes) {
          const std::string other = outcome(bytes, way, readSize, header);
          if (other != careful)
            return ::testing::AssertionFailure()
                   << (way == ItemReader::Way::kQuick ? "quick" : "careful") << ", reads of "
                   << readSize << (header ? ", header" : "") << ":\n  " << other
                   << "\nthe careful way whole:\n  " << careful;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
};

}  // namespace zunta::testing
