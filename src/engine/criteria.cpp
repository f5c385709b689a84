// The criterion band test, the tagging screen's criteria test, and the forecast reset.
#include "data/vocabulary.h"
#include "engine/engine_util.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/screening.h"

namespace engine {

using namespace detail;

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

void ClearForecast() {
  forecast = StockForecast{};
  quarterHigh.fill(0.0);
  quarterLow.fill(0.0);
  quarterPrice.fill(0.0);
  highSlope.fill(0.0);
  lowSlope.fill(0.0);
}

bool detail::PassesStockCriteria(int s) {
  const stock::StockStore& st = stock::stockStore;
  int q = stock::lastQuarter;
  return CriterionPasses(vocab::kGrowthPerYear, st.growthPerYear[s]) &&
         CriterionPasses(vocab::kLastQtrChange, st.lastQuarterChange[s]) &&
         CriterionPasses(vocab::kLastYearChange, st.lastYearChange[s]) &&
         CriterionPasses(vocab::kPeRatio, static_cast<int>(st.peRatio[s][q])) &&
         CriterionPasses(vocab::kCurrentPrice, stock::PriceOf(st.priceDollars[s][q], st.priceEighths[s][q]));
}

namespace {

bool PassesProjectionCriteria() {
  const StockForecast& f = forecast;
  ProjectLatestSlot();
  double range = f.projectedHigh[16] - f.projectedLow[16];
  double mid = f.projectedHigh[16] - range / 2;
  double half = range * vocab::criterionMax[vocab::kFixedBracket] / 100 / 2;
  double buy = mid - half, sell = mid + half;
  if (buy < kDegenerate || sell - buy < kDegenerate) return false;
  if (!CriterionPasses(vocab::kVariableRor, Divide(sell - buy, buy) * 100)) return false;
  if (mid < kDegenerate) return false;
  double share = vocab::criterionMax[vocab::kFixedRor] / 100.0;
  double buy2 = mid - Divide(share * mid, share + 2);
  if (buy2 < kDegenerate || range < kDegenerate) return false;
  if (!CriterionPasses(vocab::kVariableBracket, Divide((mid - buy2) * 2, range) * 100)) return false;
  ProjectYearAgoSlot();
  int q = stock::lastQuarter;
  double actual = quarterHigh[q] - quarterLow[q];
  if (actual < kDegenerate) return false;
  return CriterionPasses(vocab::kPriceErrorHigh, (f.projectedHigh[12] - quarterHigh[q]) / actual * 100) &&
         CriterionPasses(vocab::kPriceErrorLow, (f.projectedLow[12] - quarterLow[q]) / actual * 100);
}

}  // namespace

void TestCriteria() {
  int s = CurrentRow();
  stock::lastQuarter = LatestQuarterOf(s);
  passesCriteria = PassesStockCriteria(s) && PassesProjectionCriteria() ? 1 : 0;
}

}  // namespace engine
