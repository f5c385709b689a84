// The engine's state: everything the engine keeps from one call to the next, in
// one struct, so that it can be saved, compared and given back whole.
//
// The program has one State, engine::state: the screens and tools set the method
// and window in it, call an entry point and read its results right after. The
// entry points take the State they work on as their last argument, engine::state
// by default; a caller that wants the engine without disturbing the program's
// state (the backtest of a thread of its own, say) passes a State of its own,
// such as a copy of engine::state, which carries the quarter dates LS reads.
// The names below (engine::forecast, engine::quarterHigh, ...) are the members of
// engine::state under the names the screens use.
//
// Not here: the stock store, currentStock and lastQuarter (stock::) and the two
// bracket percentages (vocab::), which belong to the data layer; the engine
// writes lastQuarter and the percentages as it evaluates. Those four are each
// thread's own, so a thread with a State of its own evaluates apart from the others.
#pragma once

#include <array>
#include <cstdint>

#include "data/stockstore.h"
#include "engine/forecast.h"

namespace engine {

constexpr int16_t kMethodLN = 1;  // slope over the window
constexpr int16_t kMethodLS = 2;  // least squares
constexpr int16_t kMethodAV = 3;  // average and mean change
constexpr int16_t kMethodSP = 4;  // pattern table

constexpr int16_t kDefaultWindow = 12;  // the window every session starts with, quarters

// What rejected a stock: kRejectedByGuard when a projection too small to judge
// (a guard) did, else the criterion 1..12, or 0 when nothing did.
constexpr int kRejectedByGuard = -1;

// Prices of currentStock in dollars, quarters 1..40 (entry 0 unused).
using QuarterArray = std::array<double, stock::kQuarters + 1>;

struct State {
  StockForecast forecast{};  // the results of the last EvaluateStock or ScreenStock (forecast.h)
  // The price series of the stock last evaluated, dollars, quarters 1..quarterCount.
  QuarterArray quarterHigh{};
  QuarterArray quarterLow{};
  QuarterArray quarterPrice{};
  // Per-quarter slopes written by LN, dollars a quarter, slots 1..16.
  SlotArray highSlope{};
  SlotArray lowSlope{};
  int16_t projectionMethod = kMethodLN;       // 1..4, set by the statistics and plot screens
  int16_t projectionWindow = kDefaultWindow;  // W, quarters, 1..16 (values outside are held to that range)
  // Date of quarter q in years, q = 1..40 (0.25 apart; entry 0 unused), set by ComputeRanges.
  QuarterArray quarterDate{};
  int rejectedBy = 0;          // the last ScreenStock or TestCriteria: criterion 1..12, kRejectedByGuard or 0
  uint8_t passesCriteria = 0;  // 1 when the last TestCriteria passed, else 0
  // True while the price series holds the stock and history being evaluated, so
  // that LoadPriceSeries leaves it: set by the backtest for the evaluations of one
  // as-of quarter, which all read the same series.
  bool priceSeriesHeld = false;

  bool operator==(const State&) const = default;
};

// The program's one State (defined in state.cpp).
extern State state;

// The members of engine::state under their own names.
inline StockForecast& forecast = state.forecast;
inline QuarterArray& quarterHigh = state.quarterHigh;
inline QuarterArray& quarterLow = state.quarterLow;
inline QuarterArray& quarterPrice = state.quarterPrice;
inline SlotArray& highSlope = state.highSlope;
inline SlotArray& lowSlope = state.lowSlope;
inline int16_t& projectionMethod = state.projectionMethod;
inline int16_t& projectionWindow = state.projectionWindow;
inline QuarterArray& quarterDate = state.quarterDate;
inline int& rejectedBy = state.rejectedBy;
inline uint8_t& passesCriteria = state.passesCriteria;

}  // namespace engine
