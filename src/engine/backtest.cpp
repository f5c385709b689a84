// The walk-forward backtest of one stock: the history cut at each as-of quarter,
// the evaluation there, and the outcome of the following four quarters.
//
// Cutting the history means setting quarterCount[s] to t and computing the stock's
// initial figures again from quarters 1..t; every engine read goes through the
// stock's quarterCount, so nothing after t is read while the forecast and the
// signals are made. Only the outcome looks at quarters t + 1 .. t + 4.
#include "engine/backtest.h"

#include <algorithm>
#include <mutex>

#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "engine/engine_util.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/ranges.h"
#include "engine/screening.h"
#include "engine/state.h"
#include "jobs/jobs.h"

namespace engine {

using detail::ClosingOf;
using detail::Divide;
using detail::HighOf;
using detail::LowOf;

namespace {

// The engine state a backtest works on, and the data layer's globals the
// evaluations write, saved when a backtest starts and given back, by value, when
// it ends or an exception leaves it.
class StateKeeper {
 public:
  explicit StateKeeper(State& st)
      : st_(st), saved_(st), bracketPercent_(vocab::fixedBracketPercent), returnPercent_(vocab::fixedReturnPercent),
        currentStock_(stock::currentStock), lastQuarter_(stock::lastQuarter) {}
  ~StateKeeper() {
    st_ = saved_;
    vocab::fixedBracketPercent = bracketPercent_;
    vocab::fixedReturnPercent = returnPercent_;
    stock::currentStock = currentStock_;
    stock::lastQuarter = lastQuarter_;
  }
  StateKeeper(const StateKeeper&) = delete;
  StateKeeper& operator=(const StateKeeper&) = delete;

 private:
  State& st_;
  const State saved_;
  int16_t bracketPercent_, returnPercent_, currentStock_, lastQuarter_;
};

// Stock s's history cut at quarter t for as long as the object lives: its
// quarterCount and the initial figures derived from it.
class HistoryCut {
 public:
  HistoryCut(int s, int t)
      : s_(s), count_(stock::quarterCount[s]), growth_(stock::stockStore.growthPerYear[s]),
        lastYear_(stock::stockStore.lastYearChange[s]), lastQuarter_(stock::stockStore.lastQuarterChange[s]) {
    stock::quarterCount[s] = static_cast<int16_t>(t);
    ComputeInitialParametersOf(s);
  }
  ~HistoryCut() {
    stock::quarterCount[s_] = count_;
    stock::stockStore.growthPerYear[s_] = growth_;
    stock::stockStore.lastYearChange[s_] = lastYear_;
    stock::stockStore.lastQuarterChange[s_] = lastQuarter_;
  }
  HistoryCut(const HistoryCut&) = delete;
  HistoryCut& operator=(const HistoryCut&) = delete;

 private:
  int s_;
  int16_t count_;
  double growth_, lastYear_, lastQuarter_;
};

// What the history up to t gives: the projection and both strategies' signals
// with their selling prices.
struct Prediction {
  double high, low;
  std::string_view fixedBracketSignal, fixedReturnSignal;
  double fixedBracketSell, fixedReturnSell;
};

Prediction Predict(State& st, int s, int16_t method, int16_t window) {
  const StockForecast& f = st.forecast;
  stock::currentStock = static_cast<int16_t>(s);
  st.projectionMethod = method;
  st.projectionWindow = window;
  EvaluateStock(st);
  Prediction p{f.projectedHigh[kSlots], f.projectedLow[kSlots], {}, {}, 0.0, 0.0};
  ScreenStock(st);
  p.fixedBracketSignal = f.fixedBracketRecommendation;
  p.fixedReturnSignal = f.fixedReturnRecommendation;
  p.fixedBracketSell = f.fixedBracketSellPrice[kSlots];
  p.fixedReturnSell = f.fixedReturnSellPrice[kSlots];
  return p;
}

// The outcome of one strategy's signal at t with selling price `target`.
StrategyOutcome Outcome(int s, int t, std::string_view signal, double target) {
  StrategyOutcome o;
  o.signal = signal;
  double bought = ClosingOf(s, t), later = ClosingOf(s, t + kHorizon);
  if (signal == kBuy) {
    o.sellingPrice = later;
    for (int k = t + 1; k <= t + kHorizon && !o.targetHit; ++k)
      if (HighOf(s, k) >= target) o.targetHit = true, o.sellingPrice = target;
    o.gross = Divide(o.sellingPrice - bought, bought) * 100;
    int netShare = 100 - vocab::criterionMax[vocab::kTaxAndCommission];
    o.net = (netShare * o.gross) / 100;
  } else if (signal == kSell) {
    o.sellRight = later < bought;
    o.avoided = Divide(bought - later, bought) * 100;
  }
  return o;
}

BacktestForecast Score(int s, int t, const Prediction& p) {
  BacktestForecast f;
  f.stock = static_cast<int16_t>(s);
  f.asOf = static_cast<int16_t>(t);
  f.projectedHigh = p.high;
  f.projectedLow = p.low;
  f.realisedHigh = HighOf(s, t + kHorizon);
  f.realisedLow = LowOf(s, t + kHorizon);
  double range = f.realisedHigh - f.realisedLow;
  f.highError = Divide(p.high - f.realisedHigh, f.realisedHigh) * 100;
  f.lowError = Divide(p.low - f.realisedLow, f.realisedLow) * 100;
  f.highRangeError = Divide(p.high - f.realisedHigh, range) * 100;
  f.lowRangeError = Divide(p.low - f.realisedLow, range) * 100;
  f.fixedBracket = Outcome(s, t, p.fixedBracketSignal, p.fixedBracketSell);
  f.fixedReturn = Outcome(s, t, p.fixedReturnSignal, p.fixedReturnSell);
  f.hold = Divide(ClosingOf(s, t + kHorizon) - ClosingOf(s, t), ClosingOf(s, t)) * 100;
  return f;
}

// The highest high and lowest low of quarters t-3..t (from quarter 1 when the
// stock has fewer).
Prediction NaivePrediction(int s, int t) {
  Prediction p{HighOf(s, t), LowOf(s, t), {}, {}, 0.0, 0.0};
  for (int q = std::max(1, t - kNaiveQuarters + 1); q < t; ++q) {
    p.high = std::max(p.high, HighOf(s, q));
    p.low = std::min(p.low, LowOf(s, q));
  }
  return p;
}

// `wanted` in ascending order without repeats, held to lo..hi; all of lo..hi when empty.
std::vector<int16_t> Chosen(const std::vector<int16_t>& wanted, int16_t lo, int16_t hi) {
  std::vector<int16_t> out;
  for (int16_t v = lo; v <= hi; ++v)
    if (wanted.empty() || std::find(wanted.begin(), wanted.end(), v) != wanted.end()) out.push_back(v);
  return out;
}

}  // namespace

std::vector<int16_t> MethodsOf(const BacktestChoice& choice) { return Chosen(choice.methods, kMethodLN, kMethodSP); }
std::vector<int16_t> WindowsOf(const BacktestChoice& choice) { return Chosen(choice.windows, 1, kSlots); }

AsOfRange AsOfQuartersOf(int s) {
  AsOfRange r;
  if (s >= 1 && s <= stock::stockCount) r.last = std::min<int>(stock::quarterCount[s], stock::kQuarters) - kHorizon;
  return r;
}

BacktestForecast NaiveForecast(int s, int t) {
  BacktestForecast f = Score(s, t, NaivePrediction(s, t));
  f.method = kMethodNaive;
  f.window = 0;
  return f;
}

namespace {

// BacktestStock into `out`, whose room is used again.
void BacktestStockInto(int s, const BacktestChoice& choice, State& st, std::vector<BacktestForecast>& out) {
  const AsOfRange range = AsOfQuartersOf(s);
  const std::vector<int16_t> methods = MethodsOf(choice), windows = WindowsOf(choice);
  const size_t perPair = static_cast<size_t>(range.Count());
  out.assign(methods.size() * windows.size() * perPair, BacktestForecast{});
  if (perPair == 0) return;
  if (choice.naive) {
    for (int t = range.first; t <= range.last; ++t) out.push_back(NaiveForecast(s, t));
  }
  if (methods.empty() || windows.empty()) return;
  StateKeeper keep(st);
  for (int t = range.first; t <= range.last; ++t) {
    HistoryCut cut(s, t);
    // Every method and window at t reads the same series: it is loaded once.
    st.priceSeriesHeld = false;
    stock::currentStock = static_cast<int16_t>(s);
    LoadPriceSeries(st);
    st.priceSeriesHeld = true;
    for (size_t m = 0; m < methods.size(); ++m)
      for (size_t w = 0; w < windows.size(); ++w) {
        Prediction p = Predict(st, s, methods[m], windows[w]);
        BacktestForecast& f = out[(m * windows.size() + w) * perPair + static_cast<size_t>(t - range.first)];
        f = Score(s, t, p);
        f.method = methods[m];
        f.window = windows[w];
      }
  }
}

}  // namespace

std::vector<BacktestForecast> BacktestStock(int s, const BacktestChoice& choice, State& st) {
  std::vector<BacktestForecast> out;
  BacktestStockInto(s, choice, st, out);
  return out;
}

void BacktestEachStock(const BacktestChoice& choice, int threads, const StockForecastsUse& use, const State& st,
                       const StockForecastsUse& prepare) {
  threads = jobs::ThreadCount(threads);
  // Each thread's State, on cache lines of its own so that no thread's writes
  // slow another's down.
  struct alignas(64) OwnState {
    State st;
  };
  std::vector<OwnState> own(static_cast<size_t>(threads), OwnState{st});
  const auto count = static_cast<size_t>(std::max<int>(stock::stockCount, 0));
  // A stock's forecasts wait in `made` until every stock before it has been used;
  // whichever thread finishes the next stock in order uses it, and the ones after
  // it that are ready, holding `lock`, so the uses come in order and one at a time.
  // The room of used forecasts goes to `spare` for the next stock: memory taken
  // and given back for every stock would have the threads wait on the memory map.
  std::vector<std::vector<BacktestForecast>> made(count), spare;
  std::vector<char> ready(count, 0);
  size_t next = 0;      // the first stock (less one) not yet used
  bool failed = false;  // a use threw
  std::mutex lock;
  jobs::ForEach(count, threads, [&](size_t i, int worker) {
    const int s = static_cast<int>(i) + 1;
    std::vector<BacktestForecast> forecasts;
    {
      std::lock_guard<std::mutex> hold(lock);
      if (!spare.empty()) forecasts = std::move(spare.back()), spare.pop_back();
    }
    BacktestStockInto(s, choice, own[static_cast<size_t>(worker)].st, forecasts);
    if (prepare) prepare(s, forecasts);
    std::lock_guard<std::mutex> hold(lock);
    made[i] = std::move(forecasts);
    ready[i] = 1;
    for (; !failed && next < count && ready[next]; ++next) {
      try {
        use(static_cast<int>(next) + 1, made[next]);
      } catch (...) {
        failed = true;  // no later stock is used; ForEach passes the exception on
        throw;
      }
      spare.push_back(std::move(made[next]));
    }
  });
}

}  // namespace engine
