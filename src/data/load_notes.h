#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "number/units.h"

namespace zunta {

/// What the load saw that can make a chart wrong without an error, kept by
/// the records' slots so that only the charted records count. Ordinary data
/// adds nothing here.
class LoadNotes {
 public:
  /// The first case of a kind among records 1 to `count`: its data line,
  /// how many there are, and for a value its bytes and what it was read as.
  struct Found {
    std::uint32_t line = 0;
    std::size_t count = 0;
    std::string text;
    float value = 0;
  };

  /// A value item of `slot` that holds no number (none at all when the data
  /// ended after its label); `text` its collected bytes.
  void valueWithoutNumber(std::size_t slot, std::uint32_t line, std::string_view text) {
    withoutNumber_.note(slot, line, text, 0);
  }
  /// A value of `slot` whose number a comma and a digit follow (a decimal
  /// comma, with another delimiter); `value` what it was read as.
  void decimalComma(std::size_t slot, std::uint32_t line, std::string_view text, float value) {
    decimalComma_.note(slot, line, text, value);
  }
  /// A value of `slot` whose number a unit follows that it does not read
  /// ("151M"); `value` what it was read as.
  void valueWithUnit(std::size_t slot, std::uint32_t line, std::string_view text, float value) {
    withUnit_.note(slot, line, text, value);
  }
  /// The unit read after the value of `slot` (--units), packed (packUnit).
  void unitRead(std::size_t slot, std::uint8_t unit) {
    if (slot >= units_.size()) units_.resize(std::max(slot + 1, 2 * units_.size()));
    units_[slot] = unit;
  }
  /// An item of `slot` that holds a TAB outside quotes; a record's two
  /// items count one each.
  void itemWithTab(std::size_t slot, std::uint32_t line) { withTab_.note(slot, line, {}, 0); }
  /// A value of `slot` below 0 (the values themselves are counted).
  void valueBelowZero(std::size_t slot, std::uint32_t line) {
    if (belowZero_.cases.empty() || belowZero_.cases.back().slot != slot)
      belowZero_.note(slot, line, {}, 0);
  }
  /// An empty label from slot 2 on, the first of which ends the records;
  /// `dataFollows` when the data goes on after it.
  void emptyLabel(std::size_t slot, std::uint32_t line, bool dataFollows);
  /// True once an empty label from slot 2 on has been noted.
  bool emptyLabelSeen() const { return emptyLabel_.has_value(); }

  std::optional<Found> valuesWithoutNumber(std::size_t count) const {
    return withoutNumber_.first(count);
  }
  std::optional<Found> itemsWithTab(std::size_t count) const { return withTab_.first(count); }
  /// Any value without a number, or item with a TAB, noted in any slot:
  /// what the hints of the warnings may follow.
  bool mayHint() const { return !withoutNumber_.cases.empty() || !withTab_.cases.empty(); }
  std::optional<Found> decimalCommas(std::size_t count) const { return decimalComma_.first(count); }
  std::optional<Found> valuesWithUnit(std::size_t count) const { return withUnit_.first(count); }
  /// The units read after the values of records 1 to `count`: the first in
  /// data order, and the kind all share ("B" alone goes with either kind
  /// and is kBytes only where all are "B"); none where there is no unit or
  /// their kinds differ.
  struct ChartedUnits {
    std::optional<Unit> first;
    std::optional<UnitKind> kind;
  };
  ChartedUnits chartedUnits(std::size_t count) const;
  /// The line of the first value below 0 among records 1 to `count`.
  std::optional<std::uint32_t> firstValueBelowZero(std::size_t count) const;
  /// The line of the empty label that ended records 1 to `count`, when the
  /// data went on after it.
  std::optional<std::uint32_t> dataAfterTheEnd(std::size_t count) const;

  /// Only the records of `slots` (ascending) stay, as slots 1, 2, ... in
  /// their order, as --top keeps them; the empty label that ended all
  /// `count` records ends the kept ones.
  void keepOnly(const std::vector<std::size_t>& slots, std::size_t count);

 private:
  struct Case {
    std::uint32_t slot;
    std::uint32_t line;
    std::uint32_t textAt;  // in `texts`
    std::uint8_t textLength;
    float value;
  };
  // The cases of one kind, by ascending slot, their texts end to end.
  struct Cases {
    std::vector<Case> cases;
    std::string texts;
    void note(std::size_t slot, std::uint32_t line, std::string_view text, float value);
    std::optional<Found> first(std::size_t count) const;
    void keepOnly(const std::vector<std::uint32_t>& newSlot);
  };

  Cases withoutNumber_;
  Cases decimalComma_;
  Cases withUnit_;
  Cases withTab_;
  Cases belowZero_;
  std::vector<std::uint8_t> units_;  // by slot, 0 where none was read
  struct EmptyLabel {
    std::size_t slot;
    std::uint32_t line;
  };
  std::optional<EmptyLabel> emptyLabel_;
  bool dataFollows_ = false;
};

}  // namespace zunta
