// A full draw of the LIST screen (sort, frame, titles, 80 entries, cursor) and
// of the menu bar, on the headless host. Goal: the LIST screen under 2 ms, so
// that paging and re-sorting feel instant.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "data/selection.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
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

}  // namespace

BENCHMARK(BM_ListScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuBar)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
