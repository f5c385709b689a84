// Quarter axis, price ranges and the initial per-stock figures, computed once at
// start-up after the stock data is loaded: the date of every quarter, each
// stock's highest whole-dollar high, and its growth per year and its price changes
// over the last year and the last quarter.
#pragma once

#include <string>

#include "data/stockstore.h"
#include "engine/state.h"

namespace engine {

// st.quarterDate for all 40 quarters, and maxHighDollars for stocks 1..stockCount.
void ComputeRanges(State& st = state);

// growthPerYear, lastYearChange and lastQuarterChange for stocks 1..stockCount.
void ComputeInitialParameters();

// The range and initial figures of one stock s (1..135), by the rules above; the
// composite builder uses these for its row.
void ComputeRangeOf(int s);
void ComputeInitialParametersOf(int s);

// A quarter's date in years as the price import names quarters: 2019.0 is
// "2019 Q1", 2019.75 "2019 Q4" (the date is taken to the nearest quarter).
std::string QuarterName(double date);

}  // namespace engine
