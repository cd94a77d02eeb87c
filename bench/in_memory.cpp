// Google Benchmark's figures: the number core, the item reader and the
// largest chart's phases in memory, without the kernel's part.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench_data.h"
#include "chart/chart_metrics.h"
#include "chart/chart_renderer.h"
#include "data/data_table.h"
#include "data/item_reader.h"
#include "data/record_reader.h"
#include "number/number_from_text.h"
#include "number/number_text.h"

namespace {

using bench::largestChartData;

// Times number conversion, item reading and the chart's load, measure, sort and render steps on
// data built in memory. Each function prepares its input before its `state` loop, so only the loop
// body is timed, and DoNotOptimize keeps the compiler from dropping unused results. The measure
// and render functions start from a table made once by loadedTable, while the load function times
// loadedTable itself.
void BM_NumberText(benchmark::State& state) {
  std::mt19937 random(1);
  std::uniform_real_distribution<float> value(-100000, 100000);
  std::vector<zunta::Single> values;
  for (int i = 0; i < 1024; ++i) values.push_back(zunta::toSingle(value(random)));
  std::size_t i = 0;
  // The mask wraps the index only because 1024 is a power of two: 1023 is followed by 0. The mask
  // and the number of values must change together.
  for (auto _ : state) benchmark::DoNotOptimize(zunta::numberText(values[i++ & 1023]));
}
BENCHMARK(BM_NumberText);

void BM_NumberFromText(benchmark::State& state) {
  const char* texts[] = {"12.5", "-3", "98765.43", "1E3", "&H1F", "  42"};
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(zunta::numberFromText(texts[i++ % 6], zunta::TextMode::kShiftJis));
}
BENCHMARK(BM_NumberFromText);

void BM_ReadItems(benchmark::State& state) {
  std::string data;
  for (int i = 0; i < 1000; ++i)
    data += "label number " + std::to_string(i) + "," + std::to_string(i * 7) + ".25\r\n";
  for (auto _ : state) {
    // Both readers are made anew so that each pass starts at the first byte; their construction is
    // therefore part of the time.
    zunta::BufferedReader source(data);
    zunta::ItemReader reader(source, zunta::TextMode::kShiftJis);
    for (int i = 0; i < 1000; ++i) {
      benchmark::DoNotOptimize(reader.readLabelItem());
      benchmark::DoNotOptimize(reader.readValueItem());
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_ReadItems);

// The phases of the largest chart in memory, without the kernel's part.
zunta::DataTable loadedTable(const std::string& data) {
  // One more than the 16,000 records of largestChartData.
  zunta::DataTable table = zunta::createDataTable(zunta::Single(16001));
  zunta::BufferedReader source(data);
  zunta::RecordReader reader(source, zunta::TextMode::kShiftJis, zunta::RecordForm{});
  (void)zunta::loadRecords(reader, table);  // to the end of the data
  zunta::countRecords(table);
  return table;
}

void BM_LoadLargestChart(benchmark::State& state) {
  const std::string data = largestChartData();
  // The table lives only to the end of this statement, so creating, filling and freeing it are all
  // timed.
  for (auto _ : state) benchmark::DoNotOptimize(loadedTable(data).recordCount);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_LoadLargestChart)->Unit(benchmark::kMicrosecond);

void BM_MeasureAndSortLargestChart(benchmark::State& state) {
  const zunta::DataTable table = loadedTable(largestChartData());
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        zunta::measureChart(table, zunta::Single(79), zunta::TextMode::kShiftJis));
    // Built inside the loop, so each iteration pays for its own ordering; BM_RenderLargestChart
    // builds one beforehand to leave that cost out.
    zunta::ValueOrdering ordering(table);
    benchmark::DoNotOptimize(ordering.sortedSlot(1));
  }
}
BENCHMARK(BM_MeasureAndSortLargestChart)->Unit(benchmark::kMicrosecond);

class DiscardingSink final : public zunta::ByteSink {
 public:
  void put(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
};

void BM_RenderLargestChart(benchmark::State& state) {
  const zunta::DataTable table = loadedTable(largestChartData());
  const zunta::ChartMetrics metrics =
      zunta::measureChart(table, zunta::Single(79), zunta::TextMode::kShiftJis);
  const zunta::ValueOrdering ordering(table);
  DiscardingSink sink;
  for (auto _ : state) {
    zunta::ChartFileChannel channel(sink, zunta::TextMode::kShiftJis);
    zunta::renderChart(static_cast<zunta::ChartOrder>(state.range(0)), channel,
                       {table, ordering, metrics, "*"}, [](int) { return true; });
    // Flushed within the iteration, so that output still held by the channel is counted too.
    channel.flush();
  }
}
BENCHMARK(BM_RenderLargestChart)
    ->Arg(static_cast<int>(zunta::ChartOrder::kValueOrder))
    ->Arg(static_cast<int>(zunta::ChartOrder::kFileOrder))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
