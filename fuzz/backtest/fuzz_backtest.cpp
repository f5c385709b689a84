// Fuzz target for the backtest: the bytes are loaded as VELTRAND.DAT (a short input
// also in the packed form of common/packed_stocks.h), and every stock is
// backtested with every method over windows 1 and 16. Every figure must be finite,
// every signal one of the three words, each stock must give one forecast per
// method, window and as-of quarter, and the store must be left as it was.
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/packed_stocks.h"
#include "common/require.h"
#include "data/stockfile.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "engine/backtest.h"
#include "engine/backtest_summary.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/ranges.h"

using fuzzdata::Require;

namespace {

bool IsWord(std::string_view w) { return w == engine::kBuy || w == engine::kSell || w == engine::kNoAction; }

void CheckOutcome(const engine::StrategyOutcome& o) {
  Require(IsWord(o.signal));
  for (double v : {o.sellingPrice, o.gross, o.net, o.avoided}) Require(std::isfinite(v));
}

void CheckForecast(const engine::BacktestForecast& f) {
  for (double v : {f.projectedHigh, f.projectedLow, f.realisedHigh, f.realisedLow, f.highError, f.lowError,
                   f.highRangeError, f.lowRangeError, f.hold})
    Require(std::isfinite(v));
  Require(f.asOf >= engine::kFirstAsOfQuarter && f.asOf + engine::kHorizon <= stock::quarterCount[f.stock]);
  CheckOutcome(f.fixedBracket);
  CheckOutcome(f.fixedReturn);
}

void CheckFigures(const engine::BacktestFigures& f) {
  for (double v : {f.mapeHigh, f.mapeLow, f.biasHigh, f.biasLow, f.rangeErrorHigh, f.rangeErrorLow,
                   f.fixedBracket.buyTargetHit, f.fixedBracket.buyNet, f.fixedReturn.sellRight,
                   f.fixedReturn.sellAvoided})
    Require(std::isfinite(v));
}

void Backtest() {
  engine::ComputeRanges();
  engine::ComputeInitialParameters();
  const stock::PerStock<int16_t> counts = stock::quarterCount;
  const stock::PerStock<double> growth = stock::stockStore.growthPerYear;
  const engine::BacktestChoice choice{{}, {1, 16}};
  engine::BacktestCellTally tally(choice);
  for (int s = 1; s <= stock::stockCount; ++s) {
    std::vector<engine::BacktestForecast> forecasts = engine::BacktestStock(s, choice);
    Require(forecasts.size() == static_cast<size_t>(4 * 2 * engine::AsOfQuartersOf(s).Count()));
    for (const engine::BacktestForecast& f : forecasts) CheckForecast(f);
    tally.Add(forecasts);
  }
  for (const engine::BacktestCell& c : tally.Cells()) CheckFigures(c.figures);
  Require(stock::quarterCount == counts && stock::stockStore.growthPerYear == growth);
}

void LoadAndRun(std::span<const uint8_t> bytes) {
  stock::ClearStockStore();
  if (stock::LoadStockDataFromBytes(bytes).outcome == stock::LoadOutcome::loaded) Backtest();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzdata::StartingSettings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzdata::AsFileAndPacked(data, size, LoadAndRun);
  return 0;
}
