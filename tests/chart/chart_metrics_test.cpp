#include "chart/chart_metrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "number/number_text.h"
#include "text/text_mode.h"

namespace zunta {
namespace {

DataTable tableOf(const std::vector<std::pair<std::string, float>>& records) {
  DataTable table = createDataTable(Single(static_cast<int>(records.size()) + 1));
  for (std::size_t i = 0; i < records.size(); ++i) {
    table.labels.set(i + 1, records[i].first);
    table.values[i + 1] = toSingle(records[i].second);
  }
  table.recordCount = static_cast<int>(records.size());
  return table;
}

TEST(MeasureChart, WidthsAndBarArea) {
  struct Case {
    std::vector<std::pair<std::string, float>> records;
    float columnSpan;
    float labelWidth, valueTextWidth, barArea, maxValue;
  } cases[] = {
      {{{"one", 7}}, 79, 3, 2, 69, 7},
      {{{"a", 1}, {"b", 22}, {"c", -333}}, 79, 1, 4, 69, 22},
      {{{"\x82\xA0\x82\xA2\x82\xA4", 1}}, 79, 6, 2, 66, 1},  // three two-byte characters
      {{{"", 0}}, 79, 0, 2, 72, 0},                          // the record of an empty file
      {{{"ten bytes!", 1000}}, 79, 10, 5, 59, 1000},
      {{{"ten bytes!", 100}, {"x", 1}}, 79, 10, 4, 60, 100},
      {{{"twelve bytes", 100}}, 21, 12, 4, 0, 100},
      {{{"a", -1}, {"b", -4}}, 79, 1, 2, 71, -1},
  };
  for (const Case& c : cases) {
    DataTable table = tableOf(c.records);
    ChartMetrics m = measureChart(table, toSingle(c.columnSpan), TextMode::kShiftJis);
    EXPECT_EQ(m.labelWidth.value(), c.labelWidth);
    EXPECT_EQ(m.valueTextWidth.value(), c.valueTextWidth);
    EXPECT_EQ(m.barAreaWidth.value(), c.barArea);
    EXPECT_EQ(m.maxValue.value(), c.maxValue);
  }
}

// In the UTF-8 mode the value width is the widest text as written in
// columns and the blank before it (a value without a text is written as a
// number), so the bar area keeps its five fixed columns.
TEST(MeasureChart, ValueWidthIsTheWidestTextAsWritten) {
  struct Case {
    std::vector<std::pair<float, std::string>> values;
    float valueTextWidth, barArea;
  } cases[] = {
      {{{7, "7"}}, 2, 71},                              // 79 - 1 - 2 - 5
      {{{1, "1"}, {22, "22"}, {-333, "-333"}}, 5, 68},  // the sign is a column of the text
      {{{16318412, "16318412"}, {5, "5"}}, 9, 64},      // no exponent form
      {{{7, "007"}, {1500, "1.5E+03"}}, 8, 65},         // as written
      {{{0.5f, ""}}, 4, 69},                            // written as a number: "0.5"
      {{{16318412, ""}}, 9, 64},                        // "16318412"
      {{{12, "１２"}}, 5, 68},                          // two full-width digits: 4 columns
      {{{189792256, "181M"}, {1024, "1 KiB"}}, 6, 67},  // units as written
      {{{5, std::string(24, '5')}, {1, "1"}}, 25, 48},  // the most a text has
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, float>> records;
    for (const auto& [value, text] : c.values) records.push_back({"a", value});
    DataTable table = tableOf(records);
    table.valueTexts.resize(records.size() + 1);
    for (std::size_t i = 0; i < c.values.size(); ++i)
      table.valueTexts.set(i + 1, c.values[i].second,
                           textWidth(TextMode::kUtf8, c.values[i].second));
    const ChartMetrics m = measureChart(table, Single(79), TextMode::kUtf8);
    EXPECT_EQ(m.valueFormat.kind(), ValueFormat::Kind::kAsWritten);
    EXPECT_EQ(m.valueTextWidth.value(), c.valueTextWidth) << c.values[0].second;
    EXPECT_EQ(m.barAreaWidth.value(), c.barArea) << c.values[0].second;
    EXPECT_TRUE(m.valueMemos.empty());
  }
}

// The value width is the widest number text, also when a text in exponent
// form comes after a fixed one of the most bytes a fixed text can have (9).
TEST(MeasureChart, ValueWidthIsTheWidestNumberText) {
  const float later[] = {12345678.0f, 9999999.0f, 9999999.5f, 99999999.0f, 0.01234567f, 0.1234567f,
                         1.5e-8f,     -0.5f,      1.0f,       0.9999999f,  -3e20f,      7e-30f};
  for (float value : later) {
    DataTable table = tableOf({{"a", -1234.567f}, {"b", 2}, {"c", value}});
    std::size_t widest = 9;
    widest = std::max(widest, numberText(toSingle(value)).size());
    EXPECT_EQ(measureChart(table, Single(79), TextMode::kShiftJis).valueTextWidth.value(),
              static_cast<float>(widest))
        << value;
  }
}

// The ordering an exchange sort with full passes gives, done the slow way.
std::vector<std::pair<float, std::string>> exchangeSorted(const DataTable& table) {
  std::vector<std::pair<float, std::string>> keys;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(table.recordCount); ++i)
    keys.emplace_back(table.values[i].value(), std::string(table.labels[i]));
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (std::size_t j = 1; j < keys.size(); ++j) {
      if (keys[j - 1].first > keys[j].first) {
        std::swap(keys[j - 1], keys[j]);
        exchanged = true;
      }
    }
  }
  return keys;
}

// Few records and many, on both sides of where the sort changes its way;
// values with many ties, and values over the whole range of a single.
TEST(MeasureChart, OrderingEqualsTheExchangeSort) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> value(-5, 5);
  std::uniform_real_distribution<float> wide(-30.0f, 30.0f);
  for (int round = 0; round < 40; ++round) {
    const int count = round % 2 == 0 ? 60 : 513 + round;
    std::vector<std::pair<std::string, float>> records;
    for (int i = 0; i < count; ++i) {
      const float v = round % 4 < 2 ? static_cast<float>(value(random)) / 2
                                    : std::ldexp(wide(random), value(random) * 20);
      records.push_back({"r" + std::to_string(i), v});
    }
    DataTable table = tableOf(records);
    ValueOrdering ordering(table);
    auto expected = exchangeSorted(table);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(ordering.sortedValue(i + 1).value(), expected[i].first);
      ASSERT_EQ(table.labels[ordering.sortedSlot(i + 1)], expected[i].second);
    }
  }
}

TEST(MeasureChart, SmallOrderings) {
  DataTable table = tableOf({{"x", 3}, {"y", -2}, {"z", 5}, {"w", 3}});
  ValueOrdering ordering(table);
  ChartMetrics m = measureChart(table, Single(79), TextMode::kShiftJis);
  std::vector<std::string_view> labels;
  for (std::size_t i = 1; i <= ordering.size(); ++i)
    labels.push_back(table.labels[ordering.sortedSlot(i)]);
  EXPECT_EQ(labels, (std::vector<std::string_view>{"y", "x", "w", "z"}));
  EXPECT_EQ(m.maxValue.value(), 5);
}

}  // namespace
}  // namespace zunta
