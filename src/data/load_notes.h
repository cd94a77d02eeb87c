#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunta {

/// What the load saw that can make a chart wrong without an error, kept by
/// the records' slots so that only the charted records count. Ordinary data
/// adds nothing here.
class LoadNotes {
 public:
  /// The first case of a kind among records 1 to `count`: its data line,
  /// how many there are, and for a value without a number its bytes.
  struct Found {
    std::uint32_t line = 0;
    std::size_t count = 0;
    std::string text;
  };

  /// A value item of `slot` that holds no number (none at all when the data
  /// ended after its label); `text` its collected bytes.
  void valueWithoutNumber(std::size_t slot, std::uint32_t line, std::string_view text);
  /// A value of `slot` whose number a comma and a digit follow (a decimal
  /// comma, with another delimiter); `value` what it was read as.
  void decimalComma(std::size_t slot, std::uint32_t line, std::string_view text, float value);
  /// A value of `slot` whose number a unit follows that it does not read
  /// ("151M"); `value` what it was read as.
  void valueWithUnit(std::size_t slot, std::uint32_t line, std::string_view text, float value);
  /// An item of `slot` that holds a TAB outside quotes.
  void itemWithTab(std::size_t slot, std::uint32_t line);
  /// A value of `slot` below 0; only the first is kept, the rest are counted
  /// from the values.
  void valueBelowZero(std::size_t slot, std::uint32_t line) {
    if (!firstBelowZero_) firstBelowZero_ = Case{slot, line};
  }
  /// An empty label from slot 2 on, the first of which ends the records;
  /// `dataFollows` when the data goes on after it.
  void emptyLabel(std::size_t slot, std::uint32_t line, bool dataFollows);
  /// True once an empty label from slot 2 on has been noted.
  bool emptyLabelSeen() const { return emptyLabel_.has_value(); }

  std::optional<Found> valuesWithoutNumber(std::size_t count) const;
  std::optional<Found> itemsWithTab(std::size_t count) const;
  /// `value` is the first one's value.
  std::optional<Found> decimalCommas(std::size_t count, float& value) const;
  std::optional<Found> valuesWithUnit(std::size_t count, float& value) const;
  /// The line of the first value below 0 among records 1 to `count`.
  std::optional<std::uint32_t> firstValueBelowZero(std::size_t count) const;
  /// The line of the empty label that ended records 1 to `count`, when the
  /// data went on after it.
  std::optional<std::uint32_t> dataAfterTheEnd(std::size_t count) const;

 private:
  // The first case of a kind that quotes its value, and the slots of all.
  struct Quoted {
    std::vector<std::size_t> slots;  // ascending
    std::uint32_t line = 0;
    std::string text;
    float value = 0;
    void note(std::size_t slot, std::uint32_t line, std::string_view text, float value);
  };
  struct Case {
    std::size_t slot;
    std::uint32_t line;
  };
  static std::optional<Found> found(const std::vector<std::size_t>& slots, std::uint32_t line,
                                    std::size_t count);

  std::vector<std::size_t> withoutNumber_;  // slots, ascending
  std::uint32_t withoutNumberLine_ = 0;
  std::string withoutNumberText_;
  Quoted decimalComma_;
  Quoted withUnit_;
  std::vector<std::size_t> withTab_;
  std::uint32_t withTabLine_ = 0;
  std::optional<Case> firstBelowZero_;
  std::optional<Case> emptyLabel_;
  bool dataFollows_ = false;
};

}  // namespace zunta
