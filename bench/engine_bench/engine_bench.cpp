// Speed of the forecasting engine on the bundled sample (134 stocks): a full
// EvaluateStock pass and a ScreenStock pass (the recommendations page) for each
// method. Reports stocks per second; the ScreenStock pass should stay under 1 ms
// ("pass_under_1ms" is 1 when the mean pass time is below it). Also the full
// backtest summary (every stock, method, window and as-of quarter), which should
// stay under 1 s ("evaluations" counts one EvaluateStock and one ScreenStock each).
// The summary runs on 1, 2, 4 and 8 threads, and should be at least 0.6 x the
// threads faster on them than on one (up to the machine's cores); each speed-up is
// printed with the core count after the table. And veltrand-report's backtest
// tables written to a file, on one thread and on one per core: the detail table (a
// row per forecast) should take at most 1.5x the summary's time plus the time of
// writing its bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "data/selection.h"
#include "data/stockfile.h"
#include "data/vocabulary.h"
#include "engine/backtest.h"
#include "engine/backtest_summary.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/ranges.h"
#include "engine/screening.h"
#include "tools/report/backtest_report.h"
#include "tools/report/options.h"

namespace {

void LoadSample() {
  static bool loaded = false;
  if (loaded) return;
  vocab::InitVocabulary();
  engine::SetDefaultProjection();
  vocab::SetDefaultCriteria();
  stock::LoadResult r = stock::LoadStockDataFromFile(VT_SAMPLE_DAT);
  if (r.outcome != stock::LoadOutcome::loaded) {
    std::fprintf(stderr, "%s\n", r.message.c_str());
    std::exit(1);
  }
  engine::ComputeRanges();
  engine::ComputeInitialParameters();
  selection::SelectAllStocks();
  loaded = true;
}

template <void (*Evaluate)(engine::State&)>
void Pass(benchmark::State& state) {
  LoadSample();
  engine::projectionMethod = static_cast<int16_t>(state.range(0));
  engine::projectionWindow = 12;
  for (auto _ : state) {
    for (int16_t s = 1; s <= stock::stockCount; ++s) {
      stock::currentStock = s;
      Evaluate(engine::state);
    }
    benchmark::DoNotOptimize(engine::forecast);
  }
  state.SetItemsProcessed(state.iterations() * stock::stockCount);
  state.counters["stocks_per_second"] =
      benchmark::Counter(static_cast<double>(stock::stockCount), benchmark::Counter::kIsIterationInvariantRate);
}

// Marks each ScreenStock run with whether a whole pass took under a millisecond.
void ScreenPass(benchmark::State& state) {
  Pass<engine::ScreenStock>(state);
  state.counters["pass_under_1ms"] = benchmark::Counter(0);  // filled in by the reporter below
}

// range(0) is the number of threads.
void BacktestSummary(benchmark::State& state) {
  LoadSample();
  double evaluations = 0;
  for (auto _ : state) {
    std::vector<engine::BacktestCell> cells = engine::BacktestSummary({}, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(cells.data());
    evaluations = 0;
    for (const engine::BacktestCell& c : cells) evaluations += c.figures.forecasts;
  }
  state.counters["evaluations"] = benchmark::Counter(evaluations);
  state.counters["evaluations_per_second"] =
      benchmark::Counter(evaluations, benchmark::Counter::kIsIterationInvariantRate);
}

// Where the report benchmarks write their tables.
std::string TableFile() {
  static const std::string path = (std::filesystem::temp_directory_path() / "vt_engine_bench_table.csv").string();
  return path;
}

// veltrand-report --backtest writing `table` into a file, on range(0) threads
// (0 for one per core, as the program does).
void ReportTable(benchmark::State& state, report::BacktestTable table) {
  LoadSample();
  report::Options options;
  options.mode = report::Mode::backtest;
  options.table = table;
  options.jobs = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::ofstream out(TableFile(), std::ios::binary);
    std::ostringstream err;
    if (report::WriteBacktest(options, VT_SAMPLE_DAT, out, err) != 0) state.SkipWithError("the backtest failed");
  }
}

// Only the writing of the detail table's bytes into the same file.
void WriteDetailBytes(benchmark::State& state) {
  LoadSample();
  report::Options options;
  options.mode = report::Mode::backtest;
  options.table = report::BacktestTable::detail;
  std::ostringstream table, err;
  report::WriteBacktest(options, VT_SAMPLE_DAT, table, err);
  const std::string bytes = table.str();
  for (auto _ : state) {
    std::ofstream out(TableFile(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

class PassReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> marked = runs;
    for (Run& run : marked) {
      if (run.error_occurred || run.iterations == 0) continue;
      double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      auto [slot, fresh] = seconds_.try_emplace(run.benchmark_name(), seconds);
      if (!fresh) slot->second = std::min(slot->second, seconds);
      if (run.counters.count("pass_under_1ms") == 0) continue;
      run.counters["pass_under_1ms"] = benchmark::Counter(seconds < 1e-3 ? 1 : 0);
    }
    ConsoleReporter::ReportRuns(marked);
  }

  // The fastest real time of benchmark `name` in seconds; 0 when it did not run.
  double Seconds(const std::string& name) const {
    auto found = seconds_.find(name);
    return found == seconds_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

// Arguments: projectionMethod 1 LN, 2 LS, 3 AV, 4 SP.
BENCHMARK(Pass<engine::EvaluateStock>)->Name("EvaluateStock/all_stocks")->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScreenPass)->Name("ScreenStock/all_stocks")->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

BENCHMARK(BacktestSummary)->Name("Backtest/full_summary")->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ReportTable, summary, report::BacktestTable::summary)->Name("Report/backtest_summary")
    ->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ReportTable, detail, report::BacktestTable::detail)->Name("Report/backtest_detail")
    ->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteDetailBytes)->Name("Report/detail_bytes_only")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PassReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const double one = reporter.Seconds("Backtest/full_summary/threads:1/real_time");
  for (int threads : {1, 2, 4, 8}) {
    const double t = reporter.Seconds("Backtest/full_summary/threads:" + std::to_string(threads) + "/real_time");
    if (one <= 0 || t <= 0) continue;
    const double goal = threads == 1 ? 1.0 : 0.6 * std::min(threads, cores);
    std::printf("backtest summary on %d thread(s) (%d cores): %.3f s, %.2f x faster than on one (goal: at least %.2f) %s\n",
                threads, cores, t, one / t, goal, one / t >= goal * 0.999 ? "met" : "NOT MET");
  }
  const double bytes = reporter.Seconds("Report/detail_bytes_only");
  for (const char* threads : {"1", "0"}) {
    const std::string suffix = std::string("/threads:") + threads + "/real_time";
    const double detail = reporter.Seconds("Report/backtest_detail" + suffix),
                 summary = reporter.Seconds("Report/backtest_summary" + suffix);
    if (detail <= 0 || summary <= 0 || bytes <= 0) continue;
    const double ratio = detail / (summary + bytes);
    std::printf("backtest detail / (summary + writing its bytes), %s = %.2f (goal: at most 1.50) %s\n",
                *threads == '1' ? "one thread" : ("one thread per core, " + std::to_string(cores)).c_str(), ratio,
                ratio <= 1.5 ? "met" : "NOT MET");
  }
  std::filesystem::remove(TableFile());
  benchmark::Shutdown();
  return 0;
}
