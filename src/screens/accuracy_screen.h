// The ACCURACY screen (UTIL, entry 6): how well each method and window would
// have forecast the stocks of the selection, from the engine's walk-forward
// backtest, beside the NAIVE baseline; and the choice of the method and window
// that PLOT and STAT use, by a click on a cell or the arrows and Enter.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/backtest_summary.h"

namespace screens {

// What the grid is coloured by: one button each.
enum AccuracyMeasure : int16_t {
  kMeasureMapeHigh = 1,  // MAPE of the projected high, percent of the price
  kMeasureMapeLow = 2,   // MAPE of the projected low
  kMeasureVsNaive = 3,   // the mean of both MAPEs against NAIVE's (below 1 is better)
};

// Kept between visits of the screen; reset at start-up.
struct AccuracySettings {
  int16_t measure = kMeasureMapeHigh;
};
inline AccuracySettings accuracySettings{};

// The backtest of the last selection shown, computed again only when the
// selection (its stocks) changes.
struct AccuracyCache {
  bool valid = false;
  std::vector<int16_t> stocks;             // the selection's stocks, without the composite
  std::vector<engine::BacktestCell> cells;  // 4 methods x 16 windows, then NAIVE
  int lastAsOf = 0;                        // the latest as-of quarter of any of them, 0 for none
};
inline AccuracyCache accuracyCache{};

// Start-up values of the settings and an empty cache.
void ResetAccuracyScreen();

// The cells of the selection's backtest, from the cache when it holds this
// selection; `progress` (when given) is called after each stock with the
// stocks done and the stocks to do.
const AccuracyCache& AccuracyOfSelection(void (*progress)(int done, int total) = nullptr);

// Runs the screen. On return PendingCommand holds the key of the next screen
// (F9: back to the UTIL menu).
void ShowAccuracyScreen();

}  // namespace screens
