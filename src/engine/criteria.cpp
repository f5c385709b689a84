// The criterion band test, the tagging screen's criteria test, and the forecast reset.
#include "data/vocabulary.h"
#include "engine/engine_util.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/screening.h"

namespace engine {

using namespace detail;

// Tests values and stocks against the criterion bands and resets the forecast state. TestCriteria
// checks the stored figures first and projects only when they pass; the first failure lands in
// rejectedBy, where 0 means none, and passesCriteria follows from it. lastQuarter has to be set
// before the checks, which index by it. A criterion number outside 1..kCriteria fails. With min 20
// and max 10 the band is inverted: 9 and 21 pass, 10 and 20 do not.
bool CriterionPasses(int k, double value) {
  if (k < 1 || k > vocab::kCriteria) return false;
  double lo = vocab::criterionMin[k], hi = vocab::criterionMax[k];
  if (vocab::criterionMax[k] > vocab::criterionMin[k]) return lo <= value && value <= hi;
  return value < hi || value > lo;  // inverted band: max..min, both ends, is excluded
}

bool CriterionPasses(int k, int value) {
  if (k < 1 || k > vocab::kCriteria) return false;
  int lo = vocab::criterionMin[k], hi = vocab::criterionMax[k];
  if (hi > lo) return lo <= value && value <= hi;
  return value < hi || value > lo;
}

void ClearForecast(State& st) {
  // Assigning a fresh forecast also puts the three recommendations back to kNoAction. The
  // projection method, rejectedBy and passesCriteria keep their values.
  st.forecast = StockForecast{};
  st.quarterHigh.fill(0.0);
  st.quarterLow.fill(0.0);
  st.quarterPrice.fill(0.0);
  st.highSlope.fill(0.0);
  st.lowSlope.fill(0.0);
}

int detail::FirstFailingStockCriterion(int s) {
  const stock::StockStore& st = stock::stockStore;
  int q = stock::lastQuarter;
  if (!CriterionPasses(vocab::kGrowthPerYear, st.growthPerYear[s])) return vocab::kGrowthPerYear;
  if (!CriterionPasses(vocab::kLastQtrChange, st.lastQuarterChange[s])) return vocab::kLastQtrChange;
  if (!CriterionPasses(vocab::kLastYearChange, st.lastYearChange[s])) return vocab::kLastYearChange;
  if (!CriterionPasses(vocab::kPeRatio, static_cast<int>(st.peRatio[s][q]))) return vocab::kPeRatio;
  if (!CriterionPasses(vocab::kCurrentPrice, stock::PriceOf(st.priceDollars[s][q], st.priceEighths[s][q])))
    return vocab::kCurrentPrice;
  return 0;
}

namespace {

// The criterion that fails on the projection, kRejectedByGuard for a guard, or 0.
int FailingProjectionCriterion(State& st) {
  // A reference, so it also sees what the two projection calls below write.
  const StockForecast& f = st.forecast;
  ProjectLatestSlot(st);
  double range = f.projectedHigh[16] - f.projectedLow[16];
  double mid = f.projectedHigh[16] - range / 2;
  // Half the bracket's width: a range of 20 with a maximum of 50 percent gives 5, so a midpoint of
  // 50 yields 45 and 55.
  double half = range * vocab::criterionMax[vocab::kFixedBracket] / 100 / 2;
  double buy = mid - half, sell = mid + half;
  // Stops before buy is used as a divisor.
  if (buy < kDegenerate || sell - buy < kDegenerate) return kRejectedByGuard;
  if (!CriterionPasses(vocab::kVariableRor, Divide(sell - buy, buy) * 100)) return vocab::kVariableRor;
  if (mid < kDegenerate) return kRejectedByGuard;
  double share = vocab::criterionMax[vocab::kFixedRor] / 100.0;
  // The same formula as in FixedReturnPrices, here with the percentage taken straight from the
  // criterion's maximum.
  double buy2 = mid - Divide(share * mid, share + 2);
  if (buy2 < kDegenerate || range < kDegenerate) return kRejectedByGuard;
  if (!CriterionPasses(vocab::kVariableBracket, Divide((mid - buy2) * 2, range) * 100)) return vocab::kVariableBracket;
  // Slot 12 stands for the quarter four before the latest, so its projection is aimed at the
  // latest quarter and can be held against the actual prices.
  ProjectYearAgoSlot(st);
  int q = stock::lastQuarter;
  // The actual range divides both errors: a projected high of 62 against 60 with a range of 10 is
  // an error of 20 percent.
  double actual = st.quarterHigh[q] - st.quarterLow[q];
  if (actual < kDegenerate) return kRejectedByGuard;
  if (!CriterionPasses(vocab::kPriceErrorHigh, (f.projectedHigh[12] - st.quarterHigh[q]) / actual * 100))
    return vocab::kPriceErrorHigh;
  if (!CriterionPasses(vocab::kPriceErrorLow, (f.projectedLow[12] - st.quarterLow[q]) / actual * 100))
    return vocab::kPriceErrorLow;
  return 0;
}

}  // namespace

void TestCriteria(State& st) {
  int s = CurrentRow();
  stock::lastQuarter = LatestQuarterOf(s);
  st.rejectedBy = FirstFailingStockCriterion(s);
  if (st.rejectedBy == 0) st.rejectedBy = FailingProjectionCriterion(st);
  st.passesCriteria = st.rejectedBy == 0 ? 1 : 0;
}

}  // namespace engine
