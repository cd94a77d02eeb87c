#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "chart/chart_metrics.h"
#include "chart/value_format.h"
#include "errors/run_error.h"
#include "number/single.h"

namespace zunta {

/// The most characters a bar may have.
inline constexpr long kLongestBar = 32767;

/// What error 11 of the scale and of a bar is about: the scale divides by
/// the bar area, a bar by the largest value.
inline constexpr std::string_view kNoRoomForBars = "the chart line (-L) leaves no room for bars";
inline constexpr std::string_view kNothingToScale = "no value above 0 to scale the bars by";

/// The columns the bars have: the span less the widest label, the widest
/// value's text and the five columns around them.
inline Single barAreaFor(Single columnSpan, Single labelWidth, Single valueTextWidth) {
  return ((columnSpan - labelWidth) - valueTextWidth) - Single(5);
}

/// Graph characters for value v with bar area B and maximum M: v * B / M
/// rounded half up, none below 0.5. RunError 11 when M is 0, 6 on overflow
/// and for a bar longer than `longest` (32,767 characters; in eighths, for
/// the blocks, 8 times that).
inline long barLength(Single v, Single barArea, Single maxValue, long longest = kLongestBar) {
  Single x = v * barArea;
  x = x / maxValue;
  float f = x.value();
  // Below one half there is no character, also for ratios just under zero,
  // which the half-up step alone would lift to one.
  if (f < 0.5f) return 0;
  // From 32,767.5 on the half-up step gives 32,768 characters or more: too long.
  if (f >= static_cast<float>(longest) + 0.5f) throw RunError(err::kOverflow);
  // Below 2^18 the whole part and the fraction are exact in single
  // precision; the step up by one is a single addition and rounds, so the
  // largest single below a power of two steps up to the next whole number.
  auto whole = static_cast<long>(f);
  if (f - static_cast<float>(whole) < 0.5f) return whole;
  float up = f + 1.0f;
  return static_cast<long>(up);
}

/// A bar of blocks: `full` full blocks, then the eighth block of `eighths`
/// (none for 0).
struct BlockBar {
  long full;
  int eighths;
};

/// The bar of blocks for value v: barLength in eighths, with 8 * B for B;
/// RunError 6 for more than 32,767 characters.
inline BlockBar blockBar(Single v, Single barArea, Single maxValue) {
  const long eighths = barLength(v, Single(8) * barArea, maxValue, 8 * kLongestBar);
  return {eighths / 8, static_cast<int>(eighths % 8)};
}

/// What a bar is drawn with.
enum class BarStyle {
  kCharacters,  // the graph character
  kBlocks,      // full blocks and an eighth block
};

/// A record's bar line as the layout fixes it; each writer only turns it
/// into bytes.
struct BarRow {
  std::string_view label;
  /// Blanks between the label and the axis glyph: at least 1.
  long gap;
  /// Whole graph characters (full blocks), then an eighth block of
  /// `eighths` eighths (none for 0; only with blocks).
  long cells;
  int eighths;
  Single value;
  /// What measuring the value kept for its text (ValueFormat::Memo).
  ValueFormat::Memo memo;
  /// The error the bar raises after the glyph (a zero maximum, a bar too
  /// long); 0 when it is drawn.
  int failure;
  /// An exact count (--count) the value stands for, which a format of
  /// exact counts writes in place of the value's text; -1 for none.
  std::int64_t count = -1;
  /// The value as written, which a format of values as written prints: it
  /// lies in a LabelTable (DataTable::valueTexts); empty for none.
  std::string_view text = {};

  long characters() const { return cells + (eighths > 0 ? 1 : 0); }
  /// The error of `failure`, with its cause: a bar's one divisor is the
  /// largest value.
  RunError error() const {
    const RunError raised(failure);
    return failure == err::kDivisionByZero ? raised.because(kNothingToScale) : raised;
  }
};

/// The layout of a chart's lines, worked out once per chart from its
/// measurements: the label columns, the axis indent, the bar area, the
/// largest value and the bar style.
class ChartLayout {
 public:
  ChartLayout(const ChartMetrics& metrics, BarStyle style)
      : labelWidth_(metrics.labelWidth),
        barArea_(metrics.barAreaWidth),
        maxValue_(metrics.maxValue),
        labelColumns_(static_cast<long>(metrics.labelWidth.value())),
        style_(style),
        valueFormat_(metrics.valueFormat) {}

  /// The scale line's number, M * 1000 / B to the thousandth below; RunError
  /// 11 when B is 0.
  Single scale() const {
    if (barArea_.isZero()) throw RunError(err::kDivisionByZero).because(kNoRoomForBars);
    return floorValue((maxValue_ * Single(1000)) / barArea_) / Single(1000);
  }
  /// The same in Linux text: M / B, the single quotient, not cut; RunError
  /// 11 when B is 0.
  Single quotient() const {
    if (barArea_.isZero()) throw RunError(err::kDivisionByZero).because(kNoRoomForBars);
    return maxValue_ / barArea_;
  }
  /// B is below 0: no bar has room.
  bool barAreaBelowZero() const { return barArea_.isNegative(); }
  /// The axis lines' indent, the widest label and 2; RunError 6 when the
  /// widest label has 32,766 columns or more. Rows are made only after it.
  int axisIndent() const { return roundToInteger(labelWidth_ + Single(2)); }
  /// How the rows' values are printed.
  ValueFormat valueFormat() const { return valueFormat_; }

  /// The bar row of a record whose label of `labelWidth` columns is no wider
  /// than the widest. `kMayHaveBlocks` false: the bar style is not looked at.
  template <bool kMayHaveBlocks = true>
  BarRow row(std::string_view label, std::size_t labelWidth, Single value,
             ValueFormat::Memo memo) const;

 private:
  // The bar of blocks, apart from the common bar's way.
  [[gnu::noinline]] BlockBar blocksOf(Single value) const {
    return blockBar(value, barArea_, maxValue_);
  }

  Single labelWidth_;
  Single barArea_;
  Single maxValue_;
  // The widest label's columns: below 2^15 once the indent is known, so a
  // gap is exact in integers.
  long labelColumns_;
  BarStyle style_;
  ValueFormat valueFormat_;
};

template <bool kMayHaveBlocks>
[[gnu::always_inline]] inline BarRow ChartLayout::row(std::string_view label,
                                                      std::size_t labelWidth, Single value,
                                                      ValueFormat::Memo memo) const {
  // The bar alone is worked out under the catch, so the rest of the row
  // stays out of memory.
  BlockBar bar{0, 0};
  int failure = 0;
  if (std::optional<RunError> error = failureOf([&] {
        bar = kMayHaveBlocks && style_ == BarStyle::kBlocks
                  ? blocksOf(value)
                  : BlockBar{barLength(value, barArea_, maxValue_), 0};
      })) {
    failure = error->number();
  }
  return {
      label,  labelColumns_ - static_cast<long>(labelWidth) + 1, bar.full, bar.eighths, value, memo,
      failure};
}

}  // namespace zunta
