// Fuzz target for VELTRAND.DAT: the bytes are loaded as the program loads the
// file, then the quarter axis, ranges, initial parameters and the industry
// composite are computed, and every stock (the composite too) is evaluated and
// screened with every method and windows 1, 12 and 16. Every figure of the
// forecast must be finite and every recommendation one of the three words; a
// refused file leaves the store alone, a loaded one writes back as it was read.
//
// An input of 41729 bytes or more is the file itself. A shorter input is first
// offered as a (short) file, then packed into a full image (common/packed_stocks.h),
// so the fuzzer can reach the engine without writing 41 kilobytes per case.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/packed_stocks.h"
#include "common/require.h"
#include "data/selection.h"
#include "data/stockfile.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "engine/composite.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/ranges.h"
#include "engine/screening.h"

using fuzzdata::Require;

namespace {

constexpr std::string_view kSentinel = "UNTOUCHED";

void CheckSlots(const engine::SlotArray& slots) {
  for (double v : slots) Require(std::isfinite(v));
}

bool IsWord(std::string_view w) { return w == engine::kBuy || w == engine::kSell || w == engine::kNoAction; }

void CheckForecast() {
  const engine::StockForecast& f = engine::forecast;
  for (const engine::SlotArray* a :
       {&f.projectedHigh, &f.projectedLow, &f.bracketMid, &f.fixedBracketBuyPrice, &f.fixedBracketSellPrice,
        &f.variableRor, &f.fixedReturnBuyPrice, &f.fixedReturnSellPrice, &f.variableBracket, &f.highError,
        &f.lowError})
    CheckSlots(*a);
  for (double v : {f.averageHighError, f.averageLowError, f.fixedBracketGrossRorBuyCase, f.fixedBracketNetRorBuyCase,
                   f.fixedBracketGrossRorSellCase, f.fixedBracketNetRorSellCase, f.fixedReturnGrossRorBuyCase,
                   f.fixedReturnNetRorBuyCase, f.fixedReturnGrossRorSellCase, f.fixedReturnNetRorSellCase})
    Require(std::isfinite(v));
  Require(IsWord(f.fixedBracketRecommendation) && IsWord(f.fixedReturnRecommendation) && IsWord(f.recommendation));
  Require(stock::lastQuarter >= 1 && stock::lastQuarter <= stock::kQuarters);
}

void RunEngine() {
  engine::ComputeRanges();
  engine::ComputeInitialParameters();
  selection::SelectAllStocks();
  selection::ApplyIndustrySelection();
  engine::BuildIndustryComposite();
  for (int s = 1; s <= stock::stockCount + 1; ++s) {
    stock::currentStock = static_cast<int16_t>(s);
    for (int16_t method = engine::kMethodLN; method <= engine::kMethodSP; ++method) {
      for (int16_t window : {1, 12, 16}) {
        engine::projectionMethod = method;
        engine::projectionWindow = window;
        engine::ClearForecast();
        engine::EvaluateStock();
        CheckForecast();
        engine::ScreenStock();
        CheckForecast();
      }
    }
  }
}

void LoadAndRun(std::span<const uint8_t> bytes) {
  // A refused file must leave the store as it was: one stock with a known name.
  stock::ClearStockStore();
  stock::stockCount = 1;
  stock::stockStore.stockName[1].Assign(kSentinel);
  const stock::LoadResult r = stock::LoadStockDataFromBytes(bytes);
  if (r.outcome != stock::LoadOutcome::loaded) {
    Require(!r.message.empty());
    Require(stock::stockCount == 1 && stock::stockStore.stockName[1].View() == kSentinel);
    return;
  }
  Require(stock::stockCount >= 0 && stock::stockCount <= stock::kMaxStocks);
  // The writer gives the file back byte for byte, but for a date whose exponent
  // byte is 0, which is the value 0 and written as six zero bytes.
  std::vector<uint8_t> expected(bytes.begin(), bytes.begin() + stock::kStockFileSize);
  for (size_t at : {fuzzdata::kDatesAt, fuzzdata::kDatesAt + 6})
    if (expected[at] == 0) std::fill(&expected[at], &expected[at] + 6, 0);
  Require(stock::StockDataToBytes() == expected);
  RunEngine();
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
