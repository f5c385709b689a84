// The StockForecast: the results of the last evaluation of currentStock, part of
// the engine's state (engine/state.h) that EvaluateStock and ScreenStock overwrite
// and the screens read right after the call. Also EvaluateStock itself and the
// criterion band test; the passes over many stocks are in engine/screening.h.
// Every figure is finite; prices in dollars, rates and errors in percent.
#pragma once

#include <array>
#include <string_view>

namespace engine {

constexpr int kSlots = 16;  // projection slots; slot j stands for quarter lastQuarter - 16 + j

constexpr std::string_view kBuy = "BUY";
constexpr std::string_view kSell = "SELL";
constexpr std::string_view kNoAction = "NO ACTION";

// [slot 1..16]; entry 0 unused.
using SlotArray = std::array<double, kSlots + 1>;

struct StockForecast {
  SlotArray projectedHigh{};          // high projected four quarters after the slot's quarter
  SlotArray projectedLow{};           // low projected four quarters after the slot's quarter
  SlotArray bracketMid{};             // midpoint of the projected range
  SlotArray fixedBracketBuyPrice{};   // fixed-bracket strategy: purchase price
  SlotArray fixedBracketSellPrice{};  // fixed-bracket strategy: selling price
  SlotArray variableRor{};            // return of the fixed bracket, percent
  SlotArray fixedReturnBuyPrice{};    // fixed-return strategy: purchase price
  SlotArray fixedReturnSellPrice{};   // fixed-return strategy: selling price
  SlotArray variableBracket{};        // fixed-return bracket as percent of the projected range
  SlotArray highError{};              // error of the high projected four quarters earlier, percent of range; slots 5..16
  SlotArray lowError{};               // the same for the low
  double averageHighError = 0.0;      // mean of highError[9..16]
  double averageLowError = 0.0;       // mean of lowError[9..16]
  // Returns at slot 16, percent. Of each buy-case / sell-case pair only the member
  // that applies is written; the other keeps an earlier evaluation's value.
  double fixedBracketGrossRorBuyCase = 0.0;   // buy now, sell at fixedBracketSellPrice[16]
  double fixedBracketNetRorBuyCase = 0.0;     // the same after tax and commission
  double fixedBracketGrossRorSellCase = 0.0;  // bought at fixedBracketBuyPrice[16], sell now
  double fixedBracketNetRorSellCase = 0.0;    // the same after tax and commission
  double fixedReturnGrossRorBuyCase = 0.0;    // the four with the fixed-return prices
  double fixedReturnNetRorBuyCase = 0.0;
  double fixedReturnGrossRorSellCase = 0.0;
  double fixedReturnNetRorSellCase = 0.0;
  std::string_view fixedBracketRecommendation = kNoAction;  // kBuy, kSell or kNoAction
  std::string_view fixedReturnRecommendation = kNoAction;   // kBuy, kSell or kNoAction
  std::string_view recommendation = kNoAction;              // BUY or SELL only when both agree
  bool crossoverError = false;  // set by EvaluateStock only: slot 16's range or a bracket is degenerate
  bool rejected = false;        // set by ScreenStock only: the stock failed a criterion or a guard

  bool operator==(const StockForecast&) const = default;
};

struct State;        // the engine's state, engine/state.h
extern State state;  // the program's one State

// Everything for all sixteen slots of currentStock into st; sets lastQuarter.
void EvaluateStock(State& st = state);

// True when `value` lies in the band of criterion k (1..12): between
// criterionMin[k] and criterionMax[k], ends included, when max > min; otherwise
// (an inverted band) when value < max or value > min. The integer form is the
// PE ratio's test.
bool CriterionPasses(int k, double value);
bool CriterionPasses(int k, int value);

// Zeroes the whole forecast and the projection work arrays of st (for tests).
void ClearForecast(State& st = state);

}  // namespace engine
