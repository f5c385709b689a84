// Test helpers: reset every data and engine subsystem and build small stocks in
// the store directly.
#pragma once

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/ranges.h"
#include "data/selection.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"

namespace testdata {

struct Quarter {
  double high, low, close;
  int pe = 10;
};

// Empty store, vocabulary and default criteria, empty selection, cleared forecast.
inline void ResetAll() {
  stock::ClearStockStore();
  vocab::InitVocabulary();
  engine::SetDefaultProjection();
  vocab::SetDefaultCriteria();
  selection::SelectAllStocks();
  engine::ClearForecast();
  engine::quarterDate.fill(0.0);
}

inline void SplitPrice(double price, uint8_t& dollars, uint8_t& eighths) {
  double whole = std::floor(price);
  dollars = static_cast<uint8_t>(whole);
  eighths = static_cast<uint8_t>(std::lround((price - whole) * 8));
}

inline void SetQuarter(int s, int q, const Quarter& v) {
  stock::StockStore& st = stock::stockStore;
  SplitPrice(v.high, st.highDollars[s][q], st.highEighths[s][q]);
  SplitPrice(v.low, st.lowDollars[s][q], st.lowEighths[s][q]);
  SplitPrice(v.close, st.priceDollars[s][q], st.priceEighths[s][q]);
  st.peRatio[s][q] = static_cast<uint8_t>(v.pe);
}

// Stock s with the given quarters 1..n; raises stockCount to s if needed.
inline void SetStock(int s, const std::vector<Quarter>& quarters, std::string_view symbol = "TST",
                     std::string_view industry = "OIL", std::string_view name = "TEST STOCK") {
  for (size_t i = 0; i < quarters.size(); ++i) SetQuarter(s, static_cast<int>(i) + 1, quarters[i]);
  stock::quarterCount[s] = static_cast<int16_t>(quarters.size());
  stock::stockStore.stockSymbol[s].Assign(symbol);
  stock::stockStore.industryCode[s].Assign(industry);
  stock::stockStore.stockName[s].Assign(name);
  if (stock::stockCount < s) stock::stockCount = static_cast<int16_t>(s);
}

// n quarters of constant high, low and close.
inline std::vector<Quarter> Flat(int n, double high, double low, double close, int pe = 10) {
  return std::vector<Quarter>(static_cast<size_t>(n), Quarter{high, low, close, pe});
}

// Every band criterion accepts practically everything.
inline void OpenAllBands() {
  for (int k : {1, 2, 3, 4, 5, 6, 8, 9, 12}) {
    vocab::criterionMin[k] = -30000;
    vocab::criterionMax[k] = 30000;
  }
}

// Ranges and initial parameters for the whole store, as start-up computes them.
inline void Derive() {
  engine::ComputeRanges();
  engine::ComputeInitialParameters();
}

}  // namespace testdata
