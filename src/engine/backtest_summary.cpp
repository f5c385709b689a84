// Means and shares of backtest forecasts, per method and window.
#include "engine/backtest_summary.h"

#include <algorithm>
#include <cmath>

#include "data/stockstore.h"
#include "engine/engine_util.h"
#include "engine/forecast.h"

namespace engine {

using detail::Divide;

// Adds backtest forecasts into running sums and turns them into means and shares only when figures
// are asked for. BacktestSummary builds a BacktestCellTally from the choice, feeds it the
// forecasts through a callback and reads the cells once that is done. The tally sends a forecast
// to the BacktestTally of its method and window, or to the naive one, which also serves as the
// baseline for the ratios. The functions after it work on finished cells and take the figure to
// compare as a CellMeasure.
void BacktestTally::AddStrategy(StrategySums& sums, const StrategyOutcome& o, double hold) {
  if (o.signal == kBuy) {
    ++sums.buys;
    sums.hits += o.targetHit ? 1 : 0;
    sums.gross += o.gross;
    sums.net += o.net;
    sums.hold += hold;
  } else if (o.signal == kSell) {
    ++sums.sells;
    sums.right += o.sellRight ? 1 : 0;
    sums.avoided += o.avoided;
  }
}

void BacktestTally::Add(const BacktestForecast& f) {
  ++count_;
  // Absolute and signed errors are summed apart: errors of +4 and -4 give a mape of 4 but a bias
  // of 0.
  absHigh_ += std::fabs(f.highError);
  absLow_ += std::fabs(f.lowError);
  high_ += f.highError;
  low_ += f.lowError;
  rangeHigh_ += std::fabs(f.highRangeError);
  rangeLow_ += std::fabs(f.lowRangeError);
  AddStrategy(fixedBracket_, f.fixedBracket, f.hold);
  AddStrategy(fixedReturn_, f.fixedReturn, f.hold);
}

StrategyFigures BacktestTally::FiguresOf(const StrategySums& s) {
  StrategyFigures f;
  f.buys = s.buys;
  // The double 100.0 keeps the share from being an integer division: 3 hits in 8 buys give 37.5.
  // Without buys, Divide makes it 0.
  f.buyTargetHit = Divide(s.hits * 100.0, s.buys);
  f.buyGross = Divide(s.gross, s.buys);
  f.buyNet = Divide(s.net, s.buys);
  f.buyHold = Divide(s.hold, s.buys);
  f.sells = s.sells;
  f.sellRight = Divide(s.right * 100.0, s.sells);
  f.sellAvoided = Divide(s.avoided, s.sells);
  return f;
}

BacktestFigures BacktestTally::Figures() const {
  BacktestFigures f;
  f.forecasts = count_;
  f.mapeHigh = Divide(absHigh_, count_);
  f.mapeLow = Divide(absLow_, count_);
  f.biasHigh = Divide(high_, count_);
  f.biasLow = Divide(low_, count_);
  f.rangeErrorHigh = Divide(rangeHigh_, count_);
  f.rangeErrorLow = Divide(rangeLow_, count_);
  f.fixedBracket = FiguresOf(fixedBracket_);
  f.fixedReturn = FiguresOf(fixedReturn_);
  return f;
}

// tallies_ is sized from methods_ and windows_, so those two must stay declared before it in the
// class.
BacktestCellTally::BacktestCellTally(const BacktestChoice& choice)
    : methods_(MethodsOf(choice)), windows_(WindowsOf(choice)), tallies_(methods_.size() * windows_.size()) {
  if (choice.naive) naive_.emplace();
}

void BacktestCellTally::Add(const BacktestForecast& f) {
  // Naive forecasts are matched by method alone, whatever their window, and are dropped when the
  // choice does not hold the baseline.
  if (f.method == kMethodNaive) {
    if (naive_) naive_->Add(f);
    return;
  }
  // The tallies lie method by method: with 3 windows, method index 1 and window index 2 give tally
  // 5. A forecast whose method or window is not in the choice matches nothing and is left out.
  for (size_t m = 0; m < methods_.size(); ++m)
    if (methods_[m] == f.method)
      for (size_t w = 0; w < windows_.size(); ++w)
        if (windows_[w] == f.window) tallies_[m * windows_.size() + w].Add(f);
}

void BacktestCellTally::Add(const std::vector<BacktestForecast>& forecasts) {
  for (const BacktestForecast& f : forecasts) Add(f);
}

namespace {

// a / b when b is above 0; none otherwise (a baseline without error has no ratio).
std::optional<double> Ratio(double a, double b) {
  // Written as a negation so that a NaN divisor also gives no ratio.
  if (!(b > 0)) return std::nullopt;
  return a / b;
}

}  // namespace

std::vector<BacktestCell> BacktestCellTally::Cells() const {
  std::vector<BacktestCell> cells;
  const BacktestFigures naive = naive_ ? naive_->Figures() : BacktestFigures{};
  for (size_t m = 0; m < methods_.size(); ++m)
    for (size_t w = 0; w < windows_.size(); ++w) {
      BacktestCell cell{methods_[m], windows_[w], tallies_[m * windows_.size() + w].Figures()};
      // A cell without forecasts has errors of 0, which would give a ratio of 0 and look like a
      // perfect fit.
      if (naive_ && cell.figures.forecasts > 0) {
        cell.figures.mapeHighVsNaive = Ratio(cell.figures.mapeHigh, naive.mapeHigh);
        cell.figures.mapeLowVsNaive = Ratio(cell.figures.mapeLow, naive.mapeLow);
        cell.figures.meanErrorVsNaive = Ratio(cell.figures.MeanError(), naive.MeanError());
      }
      cells.push_back(cell);
    }
  if (naive_) cells.push_back({kMethodNaive, 0, naive});
  return cells;
}

std::vector<BacktestCell> BacktestSummary(const BacktestChoice& choice, int threads, const State& st) {
  BacktestCellTally tally(choice);
  // The callback adds to the tally without a lock, so it relies on being called for one stock at a
  // time.
  BacktestEachStock(choice, threads, [&](int, std::vector<BacktestForecast>& forecasts) { tally.Add(forecasts); }, st);
  return tally.Cells();
}

std::optional<double> MeanErrorOf(const BacktestCell& cell) {
  // No value instead of 0, or an empty cell would win in BestCell.
  if (cell.figures.forecasts == 0) return std::nullopt;
  return cell.figures.MeanError();
}

MeasureRange RangeOf(const std::vector<BacktestCell>& cells, const CellMeasure& measure) {
  MeasureRange range;
  for (const BacktestCell& cell : cells) {
    const std::optional<double> value = measure(cell);
    if (!value) continue;
    // The first value replaces the initial 0; otherwise lo would stay 0 for a set of positive
    // values.
    range.lo = range.any ? std::min(range.lo, *value) : *value;
    range.hi = range.any ? std::max(range.hi, *value) : *value;
    range.any = true;
  }
  return range;
}

int BandOf(double value, double lo, double hi, int bands) {
  if (!(hi > lo)) return 0;
  // With lo 2, hi 12 and 5 bands, 7 gives 2.5 and so band 2. A value equal to hi gives 5 and is
  // held to band 4. bands must be at least 1 for the clamp bounds to be in order.
  return std::clamp(static_cast<int>((value - lo) / (hi - lo) * bands), 0, bands - 1);
}

int BestCell(const std::vector<BacktestCell>& cells, const CellMeasure& measure) {
  int best = -1;
  std::optional<double> bestValue;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].Naive()) continue;
    const std::optional<double> value = measure(cells[i]);
    // Cells come in method, then window order, so only a strictly smaller value wins.
    if (value && (best < 0 || *value < *bestValue)) {
      best = static_cast<int>(i);
      bestValue = value;
    }
  }
  return best;
}

int BestCell(const std::vector<BacktestCell>& cells) { return BestCell(cells, MeanErrorOf); }

}  // namespace engine

namespace engine {

int NaiveCell(const std::vector<BacktestCell>& cells) {
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i].Naive()) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
