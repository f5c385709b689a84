// Stocks for tests.
#include "tests/support/stock_store.h"

#include <algorithm>
#include <cmath>

#include "data/selection.h"
#include "data/stockfile.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "engine/ranges.h"
#include "engine/state.h"

namespace testdata {

// Fills the global stock store and engine state directly, without a data file. ResetAll gives a
// known start, SetStock and SetQuarter write rows and quarters counted from 1, and Derive runs the
// engine's computations on them. StockFileBytes uses the same store as a workspace, so whatever a
// test had in it is gone afterwards.
void ResetAll() {
  stock::ClearStockStore();
  vocab::InitVocabulary();
  vocab::SetDefaultCriteria();
  selection::SelectAllStocks();
  engine::state = engine::State{};
}

void SplitPrice(double price, uint8_t& dollars, uint8_t& eighths) {
  const double whole = std::floor(price);
  dollars = static_cast<uint8_t>(whole);
  // 9.99 leaves 7.92 eighths, which round to 8 and are held at 7, giving 9 7/8 instead of carrying
  // to 10.
  eighths = static_cast<uint8_t>(std::min(7L, std::lround((price - whole) * 8)));
}

void SetQuarter(int s, int q, const Quarter& v) {
  stock::StockStore& st = stock::stockStore;
  SplitPrice(v.high, st.highDollars[s][q], st.highEighths[s][q]);
  SplitPrice(v.low, st.lowDollars[s][q], st.lowEighths[s][q]);
  SplitPrice(v.close, st.priceDollars[s][q], st.priceEighths[s][q]);
  st.peRatio[s][q] = static_cast<uint8_t>(v.pe);
}

void SetStock(int s, const std::vector<Quarter>& quarters, std::string_view symbol, std::string_view industry,
              std::string_view name) {
  for (size_t i = 0; i < quarters.size(); ++i) SetQuarter(s, static_cast<int>(i) + 1, quarters[i]);
  stock::quarterCount[s] = static_cast<int16_t>(quarters.size());
  stock::stockStore.stockSymbol[s].Assign(symbol);
  stock::stockStore.industryCode[s].Assign(industry);
  stock::stockStore.stockName[s].Assign(name);
  // The count is only raised here: setting row 3 first makes it 3, and rewriting row 1 later
  // leaves it there.
  if (stock::stockCount < s) stock::stockCount = static_cast<int16_t>(s);
}

std::vector<Quarter> Flat(int n, double high, double low, double close, int pe) {
  return std::vector<Quarter>(static_cast<size_t>(n), Quarter{high, low, close, pe});
}

void OpenAllBands() {
  // Criteria 7, 10 and 11 are not in the list and keep the limits they had.
  for (int k : {1, 2, 3, 4, 5, 6, 8, 9, 12}) {
    vocab::criterionMin[k] = -30000;
    vocab::criterionMax[k] = 30000;
  }
}

void Derive() {
  engine::ComputeRanges();
  engine::ComputeInitialParameters();
}

std::vector<uint8_t> StockFileBytes(int count, const std::function<void(int s)>& fill, double firstDate,
                                    double lastDate) {
  stock::ClearStockStore();
  // Set after the clearing and before `fill`; SetStock then leaves the count alone for rows up to
  // `count`.
  stock::stockCount = static_cast<int16_t>(count);
  stock::firstQuarterDate = firstDate;
  stock::lastQuarterDate = lastDate;
  for (int s = 1; s <= count; ++s) fill(s);
  std::vector<uint8_t> bytes = stock::StockDataToBytes();
  stock::ClearStockStore();
  return bytes;
}

}  // namespace testdata
