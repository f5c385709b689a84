// Figures of a set of backtest forecasts: the projection errors and what each
// strategy's signals earned, as means and shares over the set. An empty set gives
// 0 throughout. Percent everywhere except the counts.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/backtest.h"

namespace engine {

// One strategy over a set of forecasts.
struct StrategyFigures {
  int buys = 0;             // BUY signals
  double buyTargetHit = 0;  // share of the BUYs sold at the strategy's selling price
  double buyGross = 0;      // mean gross return of the BUYs
  double buyNet = 0;        // mean net return of the BUYs
  double buyHold = 0;       // mean return of holding over the same BUYs
  int sells = 0;            // SELL signals
  double sellRight = 0;     // share of the SELLs followed by a lower price
  double sellAvoided = 0;   // mean loss the SELLs avoided

  bool operator==(const StrategyFigures&) const = default;
};

struct BacktestFigures {
  int forecasts = 0;
  double mapeHigh = 0, mapeLow = 0;              // mean absolute error, percent of price
  double biasHigh = 0, biasLow = 0;              // mean error, percent of price
  double rangeErrorHigh = 0, rangeErrorLow = 0;  // mean absolute error, percent of the quarter's range
  StrategyFigures fixedBracket, fixedReturn;
  // The MAPE against NAIVE's on the same stocks and as-of quarters: below 1 is
  // better than the baseline. Set in the cells of a tally that holds NAIVE, for
  // the methods' cells, when NAIVE's MAPE is above 0.
  std::optional<double> mapeHighVsNaive, mapeLowVsNaive;
  std::optional<double> meanErrorVsNaive;  // MeanError against NAIVE's
  // (mapeHigh + mapeLow) / 2: how well the method and window fit.
  double MeanError() const { return (mapeHigh + mapeLow) / 2; }

  bool operator==(const BacktestFigures&) const = default;
};

// Sums forecasts one at a time; Figures() gives the means and shares so far.
class BacktestTally {
 public:
  void Add(const BacktestForecast& f);
  BacktestFigures Figures() const;

 private:
  struct StrategySums {
    int buys = 0, hits = 0, sells = 0, right = 0;
    double gross = 0, net = 0, hold = 0, avoided = 0;
  };
  static void AddStrategy(StrategySums& sums, const StrategyOutcome& o, double hold);
  static StrategyFigures FiguresOf(const StrategySums& sums);
  int count_ = 0;
  double absHigh_ = 0, absLow_ = 0, high_ = 0, low_ = 0, rangeHigh_ = 0, rangeLow_ = 0;
  StrategySums fixedBracket_, fixedReturn_;
};

// One method and window with its figures (NAIVE: kMethodNaive, window 0).
struct BacktestCell {
  int16_t method = 0, window = 0;
  BacktestFigures figures;
  bool Naive() const { return method == kMethodNaive; }
};

// One tally per method and window of `choice`, and one for NAIVE when the
// choice holds it; a forecast is added to its own.
class BacktestCellTally {
 public:
  explicit BacktestCellTally(const BacktestChoice& choice);
  void Add(const BacktestForecast& f);
  void Add(const std::vector<BacktestForecast>& forecasts);
  // The cells in MethodsOf x WindowsOf order, then NAIVE's, with the methods'
  // figures against NAIVE's.
  std::vector<BacktestCell> Cells() const;

 private:
  std::vector<int16_t> methods_, windows_;
  std::vector<BacktestTally> tallies_;
  std::optional<BacktestTally> naive_;
};

// The summary over stocks 1..stockCount, backtested on up to `threads` threads
// (0 for one per core) with States copied from st, added up in stock order: the
// same figures with any number of threads.
std::vector<BacktestCell> BacktestSummary(const BacktestChoice& choice, int threads = 1, const State& st = state);

// A figure by which cells are compared (MeanError, a MAPE, a ratio to NAIVE's);
// nothing for a cell that has none.
using CellMeasure = std::function<std::optional<double>(const BacktestCell&)>;
// MeanError of a cell with forecasts.
std::optional<double> MeanErrorOf(const BacktestCell& cell);

// The smallest and largest measure of the cells that have one.
struct MeasureRange {
  double lo = 0, hi = 0;
  bool any = false;  // some cell has the measure
};
MeasureRange RangeOf(const std::vector<BacktestCell>& cells, const CellMeasure& measure);

// Which of `bands` equal parts of lo..hi holds `value` (0 the lowest, values outside
// in the nearest part); 0 when the range is a single value.
int BandOf(double value, double lo, double hi, int bands);

// Index of the method's cell with the smallest measure (ties: the earlier method,
// then the smaller window; NAIVE is never chosen), or -1 when no such cell has it.
int BestCell(const std::vector<BacktestCell>& cells, const CellMeasure& measure);
// BestCell by MeanError.
int BestCell(const std::vector<BacktestCell>& cells);

// Index of NAIVE's cell, or -1 when there is none.
int NaiveCell(const std::vector<BacktestCell>& cells);

}  // namespace engine
