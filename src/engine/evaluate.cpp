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

// Any method value without a case of its own falls to the linear projection.
void ProjectAllSlots() {
  switch (projectionMethod) {
    case kMethodLS: ProjectLeastSquares(1, 16); break;
    case kMethodAV: ProjectAverage(1, 16); break;
    case kMethodSP: ProjectPattern(1, 16); break;
    default: ProjectLinear(1, 16); break;
  }
}

// Brackets of slot j with EvaluateStock's guards; returns the crossover flag they leave.
bool SlotBrackets(int j) {
  StockForecast& f = forecast;
  bool crossover;
  FixedBracketPrices(j);
  // Catches a buying price near zero, which would be the divisor of variableRor, and a bracket
  // that is too narrow or upside down.
  if (f.fixedBracketBuyPrice[j] < kDegenerate ||
      f.fixedBracketSellPrice[j] - f.fixedBracketBuyPrice[j] < kDegenerate) {
    f.variableRor[j] = 0.0;
    crossover = true;
  } else {
    VariableRor(j);
    crossover = false;
  }
  if (f.bracketMid[j] < kDegenerate) {
    crossover = true;
    f.fixedReturnBuyPrice[j] = f.fixedReturnSellPrice[j] = 0.0;
  } else {
    FixedReturnPrices(j);
  }
  // Testing crossover here carries forward a failure found by either check above, so the else
  // branch clears the flag only when nothing failed.
  if (f.projectedHigh[j] - f.projectedLow[j] <= kDegenerate || crossover) {
    f.variableBracket[j] = 0.0;
    crossover = true;
  } else {
    crossover = false;
    VariableBracket(j);
  }
  return crossover;
}

// Clears both the buy and the sell case, since ComputeReturns writes only one of each pair.
void ZeroReturns() {
  StockForecast& f = forecast;
  f.fixedBracketGrossRorBuyCase = f.fixedBracketNetRorBuyCase = 0.0;
  f.fixedBracketGrossRorSellCase = f.fixedBracketNetRorSellCase = 0.0;
  f.fixedReturnGrossRorBuyCase = f.fixedReturnNetRorBuyCase = 0.0;
  f.fixedReturnGrossRorSellCase = f.fixedReturnNetRorSellCase = 0.0;
}

void ProjectionErrors() {
  StockForecast& f = forecast;
  // Starts at 5 because the projection made in slot j - 4 is for the quarter of slot j. With
  // lastQuarter 20, slot 5 is quarter 9, projected from slot 1, which is quarter 5.
  for (int j = 5; j <= kSlots; ++j) {
    int e = Quarter(stock::lastQuarter - kSlots + j);
    double range = quarterHigh[e] - quarterLow[e];
    f.highError[j] = Divide(f.projectedHigh[j - 4] - quarterHigh[e], range) * 100;
    f.lowError[j] = Divide(f.projectedLow[j - 4] - quarterLow[e], range) * 100;
  }
  double sumHigh = 0.0, sumLow = 0.0;
  // Averages the last eight slots with their signs, so projections that were too high and too low
  // offset each other.
  for (int j = 9; j <= kSlots; ++j) {
    sumHigh += f.highError[j];
    sumLow += f.lowError[j];
  }
  f.averageHighError = sumHigh / 8;
  f.averageLowError = sumLow / 8;
}

// Criteria 6, 5, 4, 1, 2 veto everything; 8 and 12 veto one strategy each.
void ApplyCriteria() {
  // Needs slot 16's errors from ProjectionErrors, and must run between Recommend, which would
  // overwrite a veto, and Combine, which has to see it.
  StockForecast& f = forecast;
  int s = CurrentRow();
  const stock::StockStore& st = stock::stockStore;
  if (!CriterionPasses(vocab::kGrowthPerYear, st.growthPerYear[s]) ||
      !CriterionPasses(vocab::kLastYearChange, st.lastYearChange[s]) ||
      !CriterionPasses(vocab::kLastQtrChange, st.lastQuarterChange[s]) ||
      !CriterionPasses(vocab::kPriceErrorHigh, f.highError[16]) ||
      !CriterionPasses(vocab::kPriceErrorLow, f.lowError[16])) {
    NoAction();
    return;
  }
  if (!CriterionPasses(vocab::kVariableRor, f.variableRor[16])) f.fixedBracketRecommendation = kNoAction;
  if (!CriterionPasses(vocab::kVariableBracket, f.variableBracket[16])) f.fixedReturnRecommendation = kNoAction;
}

}  // namespace

void EvaluateStock() {
  StockForecast& f = forecast;
  stock::lastQuarter = LatestQuarterOf(CurrentRow());
  LoadPriceSeries();
  ProjectAllSlots();
  // SlotBrackets reads these two percentages through the bracket formulas, so they are copied from
  // the criteria before the loop.
  vocab::fixedBracketPercent = vocab::criterionMax[vocab::kFixedBracket];
  vocab::fixedReturnPercent = vocab::criterionMax[vocab::kFixedRor];
  // Each pass overwrites the flag, so after the loop it describes slot 16 alone, the slot used for
  // returns and recommendations.
  for (int j = 1; j <= kSlots; ++j) f.crossoverError = SlotBrackets(j);
  double p = quarterPrice[stock::lastQuarter];
  if (!f.crossoverError) {
    // The price and both buying prices serve as divisors in the returns, so a value under 0.1 in
    // any of them sets the flag and the returns become zero.
    if (f.fixedReturnBuyPrice[16] < kDegenerate || p < kDegenerate || f.fixedBracketBuyPrice[16] < kDegenerate)
      f.crossoverError = true;
    else
      ComputeReturns(p);
  }
  if (f.crossoverError) ZeroReturns();
  ProjectionErrors();
  Recommend(p);
  ApplyCriteria();
  Combine();
}

}  // namespace engine
