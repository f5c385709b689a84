// Speed of import-prices: 134 daily price files of ten years (about 340,000 rows),
// written by this program into a scratch folder, read, folded into quarters and
// put into the store. The whole import should stay under 0.5 s ("under_half_second"
// is 1 when the mean import time is below it).
//
// `prices_bench --write DIR` only writes the files and their list.csv into DIR,
// for bench/prices_bench/pandas_compare.py, which times pandas on the same files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "prices/calendar.h"
#include "prices/import_prices.h"

namespace {

constexpr int kStocks = 134;
constexpr int kYears = 10;

std::string g_list;  // the list file of the generated files
int64_t g_rows = 0;

// One stock's weekday rows from 2015-01-01 to 2024-12-31 in the layout of the
// common download sites, prices wandering between about 20 and 180.
int64_t WriteStock(const std::filesystem::path& path, int stock) {
  std::string text = "Date,Open,High,Low,Close,Adj Close,Volume\n";
  const int32_t first = prices::DayNumber({2015, 1, 1}), last = prices::DayNumber({2015 + kYears - 1, 12, 31});
  int64_t rows = 0;
  for (int32_t day = first; day <= last; ++day) {
    const int weekday = (day + 4) % 7;  // 1970-01-01 was a Thursday; 0 is Sunday
    if (weekday == 0 || weekday == 6) continue;
    const double t = (day - first) / 365.25;
    const double close = 100 + 80 * std::sin(t * (0.5 + stock * 0.01) + stock) * std::cos(t * 0.13 + stock * 0.5);
    const prices::CivilDate d = prices::DateOf(day);
    char row[128];
    std::snprintf(row, sizeof row, "%04d-%02d-%02d,%.2f,%.2f,%.2f,%.2f,%.2f,%d\n", d.year, d.month, d.day, close * 0.995,
                  close * 1.01, close * 0.99, close, close * 0.98, 100000 + stock * 17 + (day % 1000));
    text += row;
    ++rows;
  }
  std::ofstream(path, std::ios::binary) << text;
  return rows;
}

// The files and their list in `dir`; the list's path.
std::string WriteFiles(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  std::string list = "file,symbol,name,industry\n";
  g_rows = 0;
  for (int s = 0; s < kStocks; ++s) {
    const std::string symbol = std::string(1, char('A' + s / 26 % 26)) + char('A' + s % 26) + char('0' + s / 26 / 26);
    g_rows += WriteStock(dir / ("s" + std::to_string(s) + ".csv"), s);
    list += "s" + std::to_string(s) + ".csv," + symbol + ",STOCK " + std::to_string(s) + ",OIL\n";
  }
  std::ofstream(dir / "list.csv", std::ios::binary) << list;
  return (dir / "list.csv").string();
}

void BM_ImportPrices(benchmark::State& state) {
  for (auto _ : state) {
    prices::Report report;
    const bool filled = prices::ImportPrices(g_list, prices::ImportOptions{}, report);
    if (!filled) {
      state.SkipWithError(report.problems.empty() ? "import refused" : report.problems.front().c_str());
      return;
    }
    benchmark::DoNotOptimize(report);
  }
  state.counters["rows"] = static_cast<double>(g_rows);
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(g_rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportPrices)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints whether the mean import stays under half a second.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred && run.iterations > 0) seconds_ = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (seconds_ > 0)
      std::printf("import of %d files, %lld rows: %.3f s, under_half_second=%d\n", kStocks,
                  static_cast<long long>(g_rows), seconds_, seconds_ < 0.5 ? 1 : 0);
  }

 private:
  double seconds_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
    WriteFiles(argv[2]);
    std::printf("%s: %d files, %lld rows\n", argv[2], kStocks, static_cast<long long>(g_rows));
    return 0;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "vt_prices_bench_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return std::perror("mkdtemp"), 1;
  g_list = WriteFiles(pattern);
  benchmark::Initialize(&argc, argv);
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(pattern);
  return 0;
}
