// Speed of the forecasting engine on the bundled sample (134 stocks): a full
// EvaluateStock pass and a ScreenStock pass (the recommendations page) for each
// method. Reports stocks per second; the ScreenStock pass should stay under 1 ms
// ("pass_under_1ms" is 1 when the mean pass time is below it). Also the full
// backtest summary (every stock, method, window and as-of quarter), which should
// stay under 1 s ("evaluations" counts one EvaluateStock and one ScreenStock each).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "data/selection.h"
#include "data/stockfile.h"
#include "data/vocabulary.h"
#include "engine/backtest.h"
#include "engine/backtest_summary.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/ranges.h"
#include "engine/screening.h"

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

void BacktestSummary(benchmark::State& state) {
  LoadSample();
  double evaluations = 0;
  for (auto _ : state) {
    std::vector<engine::BacktestCell> cells = engine::BacktestSummary({});
    benchmark::DoNotOptimize(cells.data());
    evaluations = 0;
    for (const engine::BacktestCell& c : cells) evaluations += c.figures.forecasts;
  }
  state.counters["evaluations"] = benchmark::Counter(evaluations);
  state.counters["evaluations_per_second"] =
      benchmark::Counter(evaluations, benchmark::Counter::kIsIterationInvariantRate);
}

class PassReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> marked = runs;
    for (Run& run : marked) {
      if (run.counters.count("pass_under_1ms") == 0 || run.iterations == 0) continue;
      double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      run.counters["pass_under_1ms"] = benchmark::Counter(seconds < 1e-3 ? 1 : 0);
    }
    ConsoleReporter::ReportRuns(marked);
  }
};

}  // namespace

// Arguments: projectionMethod 1 LN, 2 LS, 3 AV, 4 SP.
BENCHMARK(Pass<engine::EvaluateStock>)->Name("EvaluateStock/all_stocks")->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScreenPass)->Name("ScreenStock/all_stocks")->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

BENCHMARK(BacktestSummary)->Name("Backtest/full_summary")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PassReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
