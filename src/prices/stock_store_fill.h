// The last steps of import-prices and update: what the data file's eighths and
// bytes can hold, and the store filled from the stocks' quarters.
#pragma once

#include <vector>

#include "prices/import_prices.h"

namespace prices {

constexpr double kTopPrice = 255.875;

// The price rounded to the nearest eighth, as the data file holds it.
double Eighths(double price);

// Refuses a stock whose prices go above 255 7/8, naming its highest price and the
// smallest whole split factor that fits.
void CheckPrices(const std::vector<StockHistory>& stocks, Report& report);

// The store replaced by `stocks` (at most 134, each 1 to 40 quarters from the
// axis's first quarter at `firstYears`): prices rounded to eighths (the notes
// say how many changed and the largest change), P/E rounded and held to
// 0..255, a warning for a stock whose every P/E is 0.
void FillStore(const std::vector<StockHistory>& stocks, double firstYears, Report& report);

}  // namespace prices
