// The walk-forward backtest: how each method, window and strategy would have done
// on the stocks' own history. For every as-of quarter t the stock is evaluated as
// though its history ended at t (quarters 1..t only, initial figures included),
// and the projection for quarter t + 4 and both strategies' signals are set
// against what quarters t + 1 .. t + 4 really brought.
//
// The backtest uses EvaluateStock and ScreenStock as the screens do and gives back
// everything it touches as it found them: the store, the whole engine State it
// works on (engine/state.h), currentStock, lastQuarter and the bracket percentages.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/state.h"

namespace engine {

constexpr int kFirstAsOfQuarter = 17;  // the first quarter with a full window behind every slot
constexpr int kHorizon = 4;            // quarters from the forecast to the quarter it projects

// The baseline beside the four methods: "next year looks like last year". At t
// its projected high is the highest high of quarters t-3..t and its projected low
// the lowest low of the same quarters. It has no window (0) and no signals.
constexpr int16_t kMethodNaive = 5;
constexpr int kNaiveQuarters = 4;  // quarters t-3..t

// What one strategy's signal at t led to.
struct StrategyOutcome {
  std::string_view signal;    // kBuy, kSell or kNoAction, as the recommendations page would list it at t
  double sellingPrice = 0.0;  // a BUY's price sold at: the strategy's selling price if a high reached it, else P[t+4]
  bool targetHit = false;     // a BUY sold at the strategy's selling price in t+1..t+4
  double gross = 0.0;         // a BUY's return, percent of P[t]
  double net = 0.0;           // the same after tax and commission
  bool sellRight = false;     // a SELL followed by P[t+4] < P[t]
  double avoided = 0.0;       // a SELL's avoided loss, percent of P[t] (negative when wrong)
};

// One forecast: stock, method, window and as-of quarter.
struct BacktestForecast {
  int16_t stock = 0;
  int16_t method = 0;  // 1 LN, 2 LS, 3 AV, 4 SP, kMethodNaive
  int16_t window = 0;  // 1..16; 0 for NAIVE
  int16_t asOf = 0;    // t, 17..N-4
  double projectedHigh = 0.0, projectedLow = 0.0;    // PH, PL: slot 16 at t, the projection for t + 4
  double realisedHigh = 0.0, realisedLow = 0.0;      // H[t+4], L[t+4]
  double highError = 0.0, lowError = 0.0;            // percent of the realised price
  double highRangeError = 0.0, lowRangeError = 0.0;  // percent of the realised quarter's range
  StrategyOutcome fixedBracket, fixedReturn;  // NAIVE: no signal (an empty one)
  double hold = 0.0;  // holding from t to t + 4, percent of P[t]
};

// The methods and windows a backtest covers; empty means all of them.
struct BacktestChoice {
  std::vector<int16_t> methods;  // 1..4
  std::vector<int16_t> windows;  // 1..16
  bool naive = false;            // also NAIVE, once for every as-of quarter, after the methods
};

// Every method and window of `choice` (all when empty), in LN, LS, AV, SP and
// window order.
std::vector<int16_t> MethodsOf(const BacktestChoice& choice);
std::vector<int16_t> WindowsOf(const BacktestChoice& choice);

// The as-of quarters of stock s: 17..quarterCount[s] - 4, none when it has fewer
// than 21 quarters. `last` < `first` when there are none.
struct AsOfRange {
  int first = kFirstAsOfQuarter, last = 0;
  int Count() const { return last >= first ? last - first + 1 : 0; }
};
AsOfRange AsOfQuartersOf(int s);

// The forecasts of stock s (1..stockCount) for every method and window of
// `choice`, ordered by method, window, then as-of quarter (then NAIVE's, by
// as-of quarter, when the choice asks for them), evaluated on st. Uses
// the criteria in force; leaves st and every global as it was, also when an
// exception leaves it.
std::vector<BacktestForecast> BacktestStock(int s, const BacktestChoice& choice, State& st = state);

// What a caller does with one stock's forecasts.
using StockForecastsUse = std::function<void(int s, std::vector<BacktestForecast>& forecasts)>;

// Calls use(s, forecasts) for every stock s = 1..stockCount in order, one call at
// a time, with BacktestStock's forecasts of s. The stocks are backtested on up to
// `threads` threads (0 for one per core), each with a State of its own copied
// from `st` (which is left alone), so the calls are the same with any number of
// threads; a call may come on any of them. `prepare`, when given, is called with
// the same forecasts on the thread that made them, before `use`, for work of one
// stock that needs no order (writing its rows, say), and may run for several
// stocks at once. A stock's history is cut in the store itself, so a stock is
// the smallest piece a thread takes.
void BacktestEachStock(const BacktestChoice& choice, int threads, const StockForecastsUse& use,
                       const State& st = state, const StockForecastsUse& prepare = nullptr);

// NAIVE's forecast of stock s as of quarter t (kFirstAsOfQuarter..quarterCount - 4),
// scored like every method's; it reads no global but the store.
BacktestForecast NaiveForecast(int s, int t);

}  // namespace engine
