// Quarter axis, price ranges and the initial per-stock figures, computed once at
// start-up after the stock data is loaded: the date of every quarter, each
// stock's highest whole-dollar high, and its growth per year and its price changes
// over the last year and the last quarter.
#pragma once

#include <array>

#include "data/stockstore.h"

namespace engine {

// Date of quarter q in years, q = 1..40 (0.25 apart); entry 0 unused.
inline std::array<double, stock::kQuarters + 1> quarterDate{};

// quarterDate for all 40 quarters, and maxHighDollars for stocks 1..stockCount.
void ComputeRanges();

// growthPerYear, lastYearChange and lastQuarterChange for stocks 1..stockCount.
void ComputeInitialParameters();

// The range and initial figures of one stock s (1..135), by the rules above; the
// composite builder uses these for its row.
void ComputeRangeOf(int s);
void ComputeInitialParametersOf(int s);

}  // namespace engine
