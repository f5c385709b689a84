// Small helpers shared by the engine's sources (not part of its interface): the
// zero-divisor rule, the short-history rule and safe access to the current stock.
#pragma once

#include <algorithm>
#include <cmath>

#include "data/stockstore.h"

namespace engine::detail {

// Dollars: the evaluation guards treat prices and ranges below this as degenerate.
constexpr double kDegenerate = 0.1;

// Division with the engine's zero-divisor rule: a figure whose divisor is 0 is 0,
// and a result that would not be finite is 0 too.
inline double Divide(double numerator, double denominator) {
  if (denominator == 0.0) return 0.0;
  double q = numerator / denominator;
  return std::isfinite(q) ? q : 0.0;
}

// `value`, or 0 when it is not finite.
inline double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

// Quarter index under the short-history rule: a quarter before the first is
// taken as quarter 1 (and one past the table as quarter 40).
inline int Quarter(int q) { return std::clamp(q, 1, stock::kQuarters); }

// currentStock held to a row of the tables.
inline int CurrentRow() { return std::clamp<int>(stock::currentStock, 1, stock::kStockRows); }

// The latest quarter of stock row s: its quarterCount, held to 1..40.
inline int16_t LatestQuarterOf(int s) {
  return static_cast<int16_t>(std::clamp<int>(stock::quarterCount[s], 1, stock::kQuarters));
}

// The price of stock s at quarter q (q under the short-history rule).
inline double HighOf(int s, int q) {
  q = Quarter(q);
  return stock::PriceOf(stock::stockStore.highDollars[s][q], stock::stockStore.highEighths[s][q]);
}
inline double LowOf(int s, int q) {
  q = Quarter(q);
  return stock::PriceOf(stock::stockStore.lowDollars[s][q], stock::stockStore.lowEighths[s][q]);
}
inline double ClosingOf(int s, int q) {
  q = Quarter(q);
  return stock::PriceOf(stock::stockStore.priceDollars[s][q], stock::stockStore.priceEighths[s][q]);
}

// The criteria tested before any projection, for stock row s at lastQuarter, in
// the order 6, 4, 5, 3 (integer) and 9: the first whose band the stock fails,
// or 0 when it passes them all.
int FirstFailingStockCriterion(int s);

}  // namespace engine::detail
