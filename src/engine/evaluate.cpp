// EvaluateStock: the full evaluation of currentStock over all sixteen slots.
//
// Zero divisors: a projection error of a quarter whose high equals its low is 0.
#include "engine/brackets.h"
#include "engine/engine_util.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "data/vocabulary.h"

namespace engine {

using namespace detail;

namespace {

// Evaluates the current stock: EvaluateStock loads the prices, projects all slots, derives
// brackets and errors, and settles the recommendations for the latest quarter's price. The steps
// share the forecast inside State and build on each other, so their order matters. A slot too
// narrow or too cheap to divide by gets zeros and a crossover flag instead of figures. In this
// function, a method other than the three listed is projected linearly.
void ProjectAllSlots(State& st) {
  switch (st.projectionMethod) {
    case kMethodLS: ProjectLeastSquares(1, 16, st); break;
    case kMethodAV: ProjectAverage(1, 16, st); break;
    case kMethodSP: ProjectPattern(1, 16, st); break;
    default: ProjectLinear(1, 16, st); break;
  }
}

// Brackets of slot j with EvaluateStock's guards; returns the crossover flag they leave.
bool SlotBrackets(StockForecast& f, int j) {
  bool crossover;
  FixedBracketPrices(f, j);
  // Tested before VariableRor, which divides by the buy price.
  if (f.fixedBracketBuyPrice[j] < kDegenerate ||
      f.fixedBracketSellPrice[j] - f.fixedBracketBuyPrice[j] < kDegenerate) {
    f.variableRor[j] = 0.0;
    crossover = true;
  } else {
    VariableRor(f, j);
    crossover = false;
  }
  if (f.bracketMid[j] < kDegenerate) {
    crossover = true;
    f.fixedReturnBuyPrice[j] = f.fixedReturnSellPrice[j] = 0.0;
  } else {
    FixedReturnPrices(f, j);
  }
  // A crossover from either guard above also zeroes variableBracket, even when the projected range
  // itself is wide enough.
  if (f.projectedHigh[j] - f.projectedLow[j] <= kDegenerate || crossover) {
    f.variableBracket[j] = 0.0;
    crossover = true;
  } else {
    crossover = false;
    VariableBracket(f, j);
  }
  return crossover;
}

// Clears both cases of both strategies, so no return of an earlier evaluation is left behind.
void ZeroReturns(StockForecast& f) {
  f.fixedBracketGrossRorBuyCase = f.fixedBracketNetRorBuyCase = 0.0;
  f.fixedBracketGrossRorSellCase = f.fixedBracketNetRorSellCase = 0.0;
  f.fixedReturnGrossRorBuyCase = f.fixedReturnNetRorBuyCase = 0.0;
  f.fixedReturnGrossRorSellCase = f.fixedReturnNetRorSellCase = 0.0;
}

void ProjectionErrors(State& st) {
  StockForecast& f = st.forecast;
  for (int j = 5; j <= kSlots; ++j) {
    // The quarter that slot j stands for, which slot j - 4 projected. With lastQuarter 40, slot 5
    // is quarter 29, projected from quarter 25 by slot 1. With lastQuarter 10 the result would be
    // -1 and is held to quarter 1.
    int e = Quarter(stock::lastQuarter - kSlots + j);
    double range = st.quarterHigh[e] - st.quarterLow[e];
    f.highError[j] = Divide(f.projectedHigh[j - 4] - st.quarterHigh[e], range) * 100;
    f.lowError[j] = Divide(f.projectedLow[j - 4] - st.quarterLow[e], range) * 100;
  }
  double sumHigh = 0.0, sumLow = 0.0;
  // Slots 9 to 16 are eight values, which is the divisor below.
  for (int j = 9; j <= kSlots; ++j) {
    sumHigh += f.highError[j];
    sumLow += f.lowError[j];
  }
  f.averageHighError = sumHigh / 8;
  f.averageLowError = sumLow / 8;
}

// Criteria 6, 5, 4, 1, 2 veto everything; 8 and 12 veto one strategy each.
void ApplyCriteria(StockForecast& f) {
  int s = CurrentRow();
  const stock::StockStore& st = stock::stockStore;
  if (!CriterionPasses(vocab::kGrowthPerYear, st.growthPerYear[s]) ||
      !CriterionPasses(vocab::kLastYearChange, st.lastYearChange[s]) ||
      !CriterionPasses(vocab::kLastQtrChange, st.lastQuarterChange[s]) ||
      !CriterionPasses(vocab::kPriceErrorHigh, f.highError[16]) ||
      !CriterionPasses(vocab::kPriceErrorLow, f.lowError[16])) {
    NoAction(f);
    return;
  }
  // Clearing one strategy is enough to make Combine give no action, while the other strategy's own
  // signal stays visible.
  if (!CriterionPasses(vocab::kVariableRor, f.variableRor[16])) f.fixedBracketRecommendation = kNoAction;
  if (!CriterionPasses(vocab::kVariableBracket, f.variableBracket[16])) f.fixedReturnRecommendation = kNoAction;
}

}  // namespace

void EvaluateStock(State& st) {
  StockForecast& f = st.forecast;
  stock::lastQuarter = LatestQuarterOf(CurrentRow());
  LoadPriceSeries(st);
  ProjectAllSlots(st);
  // Both percentages must be set before the slot loop, since the price formulas read them.
  vocab::fixedBracketPercent = vocab::criterionMax[vocab::kFixedBracket];
  vocab::fixedReturnPercent = vocab::criterionMax[vocab::kFixedRor];
  // Each slot overwrites the flag, so after the loop it tells only about slot 16.
  for (int j = 1; j <= kSlots; ++j) f.crossoverError = SlotBrackets(f, j);
  double p = st.quarterPrice[stock::lastQuarter];
  if (!f.crossoverError) {
    // These three are the divisors of the returns: p in the buy case, the buy prices in the sell
    // case.
    if (f.fixedReturnBuyPrice[16] < kDegenerate || p < kDegenerate || f.fixedBracketBuyPrice[16] < kDegenerate)
      f.crossoverError = true;
    else
      ComputeReturns(f, p);
  }
  if (f.crossoverError) ZeroReturns(f);
  ProjectionErrors(st);
  Recommend(f, p);
  // Has to follow Recommend, which resets the signals, and ProjectionErrors, whose slot 16 errors
  // it tests. It must precede Combine, which reads the signals left.
  ApplyCriteria(f);
  Combine(f);
}

}  // namespace engine
