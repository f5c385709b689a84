// The industry composite, row stockCount + 1 of the store.
//
// Stocks with fewer quarters: the composite spans the quarters of stock 1, and
// quarter q averages only the selected stocks that have a quarter q (bytes past a
// stock's history are never used). A quarter no selected stock has is 0.
#include <cmath>

#include "engine/composite.h"
#include "engine/engine_util.h"
#include "engine/ranges.h"
#include "data/selection.h"

namespace engine {

namespace {

using stock::ByteMatrix;
using stock::StockStore;

// The six price matrices, averaged byte by byte (dollars and eighths apart).
ByteMatrix StockStore::* const kPriceMatrices[] = {
    &StockStore::highDollars, &StockStore::highEighths,  &StockStore::lowDollars,
    &StockStore::lowEighths,  &StockStore::priceDollars, &StockStore::priceEighths,
};

uint8_t RoundedMean(long sum, int count) {
  if (count == 0) return 0;
  return static_cast<uint8_t>(std::lround(static_cast<double>(sum) / count));  // half away from zero
}

void AverageQuarter(int c, int q) {
  StockStore& st = stock::stockStore;
  long sums[std::size(kPriceMatrices)] = {};
  long peSum = 0;
  int n = 0, m = 0;
  for (int s = 1; s <= stock::stockCount; ++s) {
    if (selection::inSelectedIndustry[s] != 1 || stock::quarterCount[s] < q) continue;
    ++n;
    for (size_t k = 0; k < std::size(kPriceMatrices); ++k) sums[k] += (st.*kPriceMatrices[k])[s][q];
    if (st.peRatio[s][q] > 1) {
      peSum += st.peRatio[s][q];
      ++m;
    }
  }
  for (size_t k = 0; k < std::size(kPriceMatrices); ++k) (st.*kPriceMatrices[k])[c][q] = RoundedMean(sums[k], n);
  st.peRatio[c][q] = RoundedMean(peSum, m);
}

}  // namespace

void BuildIndustryComposite() {
  int c = stock::stockCount + 1;
  if (c < 1 || c > stock::kStockRows) return;
  int quarters = detail::LatestQuarterOf(1);
  StockStore& st = stock::stockStore;
  for (int q = 1; q <= stock::kQuarters; ++q) {
    if (q <= quarters) {
      AverageQuarter(c, q);
    } else {
      for (ByteMatrix StockStore::*matrix : kPriceMatrices) (st.*matrix)[c][q] = 0;
      st.peRatio[c][q] = 0;
    }
  }
  st.stockName[c].Assign(std::string_view(selection::industrySelectionTitle).substr(0, 18));
  st.stockSymbol[c].Assign("IND");
  st.industryCode[c].Assign("   ");
  stock::quarterCount[c] = static_cast<int16_t>(quarters);
  ComputeRangeOf(c);
  ComputeInitialParametersOf(c);
}

}  // namespace engine
