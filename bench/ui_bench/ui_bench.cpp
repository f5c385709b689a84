// A full draw of the LIST screen (sort, frame, titles, 80 entries, cursor) and
// of the menu bar, on the headless host. Goal: the LIST screen under 2 ms, so
// that paging and re-sorting feel instant. And the ACCURACY screen's backtest of
// the sample's 134 stocks: the first time for a selection (goal: under 0.3 s,
// the time after which the screen shows its counter) and again for the same
// selection, from its cache (goal: under 1 ms, so that coming back is instant).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "data/selection.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "platform/graph/graph.h"
#include "data/stockfile.h"
#include "engine/projection.h"
#include "engine/ranges.h"
#include "platform/host/headless/headless.h"
#include "screens/accuracy_screen.h"
#include "screens/list_screen.h"
#include "ui/controls.h"
#include "ui/frame.h"

namespace {

// A machine in VGA graphics with 134 stocks in the store, all selected.
void SetUpMachine() {
  headless::Reset();
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
  vocab::InitVocabulary();
  ui::InitLayout();
  ui::InitControls();
  stock::ClearStockStore();
  stock::stockCount = stock::kMaxStocks;
  for (int s = 1; s <= stock::kMaxStocks + 1; ++s) {
    char name[32], symbol[8];
    std::snprintf(name, sizeof name, "COMPANY %03d HOLDING", (s * 37) % 135);
    std::snprintf(symbol, sizeof symbol, "%c%c%c", 'A' + s % 26, 'A' + (s * 7) % 26, 'A' + (s * 11) % 26);
    stock::stockStore.stockName[s].Assign(name);
    stock::stockStore.stockSymbol[s].Assign(symbol);
    stock::stockStore.industryCode[s].Assign("OIL");
    stock::quarterCount[s] = 40;
  }
  selection::SelectAllStocks();
}

void BM_ListScreen(benchmark::State& state) {
  SetUpMachine();
  for (auto _ : state) {
    // Alternate the order so every draw really sorts.
    screens::listByName = screens::listByName == 1 ? 0 : 1;
    screens::DrawListScreen();
    headless::ClearTextLog();
  }
}

void BM_MenuBar(benchmark::State& state) {
  SetUpMachine();
  for (auto _ : state) {
    ui::DrawMenuBar();
    headless::ClearTextLog();
  }
}

// The sample in the store, every stock selected.
void LoadSample() {
  vocab::InitVocabulary();
  engine::SetDefaultProjection();
  vocab::SetDefaultCriteria();
  if (stock::LoadStockDataFromFile(VT_SAMPLE_DAT).outcome != stock::LoadOutcome::loaded) std::exit(1);
  engine::ComputeRanges();
  engine::ComputeInitialParameters();
  selection::SelectAllStocks();
}

void BM_AccuracyFirstTime(benchmark::State& state) {
  LoadSample();
  for (auto _ : state) {
    screens::ResetAccuracyScreen();
    benchmark::DoNotOptimize(screens::AccuracyOfSelection().cells.size());
  }
}

void BM_AccuracyCached(benchmark::State& state) {
  LoadSample();
  screens::AccuracyOfSelection();
  for (auto _ : state) benchmark::DoNotOptimize(screens::AccuracyOfSelection().cells.size());
}

}  // namespace

BENCHMARK(BM_AccuracyFirstTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccuracyCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuBar)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
