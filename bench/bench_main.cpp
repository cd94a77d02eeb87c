// make bench: the speed and memory figures of whole runs of the built
// program (whole_runs), then Google Benchmark's in-memory figures
// (in_memory).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_data.h"
#include "whole_runs.h"

int main(int argc, char** argv) {
  // The runs measured are a Japanese user's, whose CR LF data is charted in
  // the old bytes, wherever the bench runs.
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("ZUNTA_OPTIONS");
  ::setenv("LANG", "ja_JP.UTF-8", 1);
  if (argc > 2 && std::string(argv[1]) == "--largest-data") {
    // The largest chart's data for a profiler: zunta -D16E3 FILE CHART.
    std::ofstream(argv[2], std::ios::binary) << bench::largestChartData();
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "--instructions") {
    // The one figure that does not move with the machine's load; another
    // build of the program may be named to compare with.
    std::string folder = (std::filesystem::temp_directory_path() / "zunta-instructions").string();
    std::filesystem::create_directories(folder);
    bench::writeLargestChartData(folder);
    bench::printInstructions(folder,
                             argc > 2 ? std::filesystem::absolute(argv[2]).string() : ZUNTA_BINARY);
    std::filesystem::remove_all(folder);
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "--long-data") {
    // --count and --top over 2,000,000 lines alone.
    std::string folder = (std::filesystem::temp_directory_path() / "zunta-long-data").string();
    std::filesystem::create_directories(folder);
    bench::writeLargestChartData(folder);
    bench::printLongDataFigures(folder, ZUNTA_BINARY);
    std::filesystem::remove_all(folder);
    return 0;
  }
  bench::printFigures();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
