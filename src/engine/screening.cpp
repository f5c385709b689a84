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
int ScreenLatestSlot(State& st) {
  StockForecast& f = st.forecast;
  ProjectLatestSlot(st);
  vocab::fixedBracketPercent = vocab::criterionMax[vocab::kFixedBracket];
  vocab::fixedReturnPercent = vocab::criterionMax[vocab::kFixedRor];
  FixedBracketPrices(f, 16);
  if (f.bracketMid[16] < kDegenerate) return kRejectedByGuard;
  FixedReturnPrices(f, 16);
  double p = st.quarterPrice[stock::lastQuarter];
  Recommend(f, p);
  if (f.fixedBracketBuyPrice[16] < kDegenerate || f.fixedBracketSellPrice[16] - f.fixedBracketBuyPrice[16] < kDegenerate)
    return kRejectedByGuard;
  VariableRor(f, 16);
  if (!CriterionPasses(vocab::kVariableRor, f.variableRor[16])) f.fixedBracketRecommendation = kNoAction;
  if (f.fixedReturnBuyPrice[16] < kDegenerate || f.projectedHigh[16] - f.projectedLow[16] < kDegenerate)
    return kRejectedByGuard;
  VariableBracket(f, 16);
  if (!CriterionPasses(vocab::kVariableBracket, f.variableBracket[16])) f.fixedReturnRecommendation = kNoAction;
  ProjectYearAgoSlot(st);
  int q = stock::lastQuarter;
  double range = st.quarterHigh[q] - st.quarterLow[q];
  f.highError[16] = Divide(f.projectedHigh[12] - st.quarterHigh[q], range) * 100;
  f.lowError[16] = Divide(f.projectedLow[12] - st.quarterLow[q], range) * 100;
  if (!CriterionPasses(vocab::kPriceErrorHigh, f.highError[16])) return vocab::kPriceErrorHigh;
  if (!CriterionPasses(vocab::kPriceErrorLow, f.lowError[16])) return vocab::kPriceErrorLow;
  if (f.fixedReturnBuyPrice[16] < kDegenerate || p < kDegenerate || f.fixedBracketBuyPrice[16] < kDegenerate)
    return kRejectedByGuard;
  ComputeReturns(f, p);
  return 0;
}

}  // namespace

void ScreenStock(State& st) {
  int s = CurrentRow();
  stock::lastQuarter = LatestQuarterOf(s);
  st.rejectedBy = FirstFailingStockCriterion(s);
  if (st.rejectedBy == 0) st.rejectedBy = ScreenLatestSlot(st);
  st.forecast.rejected = st.rejectedBy != 0;
  if (st.forecast.rejected) NoAction(st.forecast);
  Combine(st.forecast);
}

}  // namespace engine
