// Quarter axis, maximum highs and the initial per-stock figures.
//
// Zero divisors: a growth or change figure whose base price is 0 is 0.
// Short histories: the price "four quarters before" the latest of a stock with
// fewer than five quarters is that of quarter 1 (the engine's short-history
// rule), so such a stock's last-year change is measured from its first quarter.
#include "engine/ranges.h"

#include <cmath>

#include "engine/engine_util.h"

namespace engine {

using detail::ClosingOf;
using detail::Divide;

void ComputeRangeOf(int s) {
  double highest = 0.0;
  int n = std::clamp<int>(stock::quarterCount[s], 0, stock::kQuarters);
  for (int q = 1; q <= n; ++q) {
    double dollars = stock::stockStore.highDollars[s][q];  // the whole dollars only
    if (highest < dollars) highest = dollars;
  }
  stock::stockStore.maxHighDollars[s] = highest;
}

void ComputeRanges(State& st) {
  for (int q = 1; q <= stock::kQuarters; ++q) st.quarterDate[q] = (q - 1) * 0.25 + stock::firstQuarterDate;
  for (int s = 1; s <= stock::stockCount; ++s) ComputeRangeOf(s);
}

void ComputeInitialParametersOf(int s) {
  int n = std::clamp<int>(stock::quarterCount[s], 0, stock::kQuarters);
  stock::StockStore& st = stock::stockStore;
  if (n == 0) {
    st.growthPerYear[s] = st.lastYearChange[s] = st.lastQuarterChange[s] = 0.0;
    return;
  }
  double latest = ClosingOf(s, n);
  double first = ClosingOf(s, 1);
  double yearAgo = ClosingOf(s, n - 4);
  double quarterAgo = ClosingOf(s, n - 1);
  st.growthPerYear[s] = Divide(Divide(latest - first, first), n) * 400;
  st.lastYearChange[s] = Divide(latest - yearAgo, yearAgo) * 100;
  st.lastQuarterChange[s] = Divide(latest - quarterAgo, quarterAgo) * 100;
}

void ComputeInitialParameters() {
  for (int s = 1; s <= stock::stockCount; ++s) ComputeInitialParametersOf(s);
}

}  // namespace engine

namespace engine {

std::string QuarterName(double date) {
  const long long quarters = std::llround(date * 4);
  const long long year = quarters >= 0 ? quarters / 4 : -((-quarters + 3) / 4);
  return std::to_string(year) + " Q" + std::to_string(quarters - year * 4 + 1);
}

}  // namespace engine
