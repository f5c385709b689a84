// ScreenStock: the latest slot of currentStock only, for passes over many
// stocks, rejecting the stock at the first criterion or guard that fails.
//
// Zero divisors: a price error for a latest quarter whose high equals its low is 0.
#include "engine/brackets.h"
#include "engine/engine_util.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/screening.h"
#include "data/vocabulary.h"

namespace engine {

using namespace detail;

namespace {

// Steps after the stock criteria: the criterion that rejects the stock,
// kRejectedByGuard for a guard, or 0.
int ScreenLatestSlot() {
  StockForecast& f = forecast;
  ProjectLatestSlot();
  vocab::fixedBracketPercent = vocab::criterionMax[vocab::kFixedBracket];
  vocab::fixedReturnPercent = vocab::criterionMax[vocab::kFixedRor];
  FixedBracketPrices(16);
  if (f.bracketMid[16] < kDegenerate) return kRejectedByGuard;
  FixedReturnPrices(16);
  double p = quarterPrice[stock::lastQuarter];
  Recommend(p);
  if (f.fixedBracketBuyPrice[16] < kDegenerate || f.fixedBracketSellPrice[16] - f.fixedBracketBuyPrice[16] < kDegenerate)
    return kRejectedByGuard;
  VariableRor(16);
  if (!CriterionPasses(vocab::kVariableRor, f.variableRor[16])) f.fixedBracketRecommendation = kNoAction;
  if (f.fixedReturnBuyPrice[16] < kDegenerate || f.projectedHigh[16] - f.projectedLow[16] < kDegenerate)
    return kRejectedByGuard;
  VariableBracket(16);
  if (!CriterionPasses(vocab::kVariableBracket, f.variableBracket[16])) f.fixedReturnRecommendation = kNoAction;
  ProjectYearAgoSlot();
  int q = stock::lastQuarter;
  double range = quarterHigh[q] - quarterLow[q];
  f.highError[16] = Divide(f.projectedHigh[12] - quarterHigh[q], range) * 100;
  f.lowError[16] = Divide(f.projectedLow[12] - quarterLow[q], range) * 100;
  if (!CriterionPasses(vocab::kPriceErrorHigh, f.highError[16])) return vocab::kPriceErrorHigh;
  if (!CriterionPasses(vocab::kPriceErrorLow, f.lowError[16])) return vocab::kPriceErrorLow;
  if (f.fixedReturnBuyPrice[16] < kDegenerate || p < kDegenerate || f.fixedBracketBuyPrice[16] < kDegenerate)
    return kRejectedByGuard;
  ComputeReturns(p);
  return 0;
}

}  // namespace

void ScreenStock() {
  int s = CurrentRow();
  stock::lastQuarter = LatestQuarterOf(s);
  rejectedBy = FirstFailingStockCriterion(s);
  if (rejectedBy == 0) rejectedBy = ScreenLatestSlot();
  forecast.rejected = rejectedBy != 0;
  if (forecast.rejected) NoAction();
  Combine();
}

}  // namespace engine
