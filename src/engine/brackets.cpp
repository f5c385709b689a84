// Bracket formulas, returns at slot 16, recommendations and their combination.
// Zero divisors (a buy price or a range of 0) give a figure of 0.
#include "engine/brackets.h"

#include "engine/engine_util.h"
#include "data/vocabulary.h"

namespace engine::detail {

// Turns a slot's projected high and low into buying and selling prices, and the prices of slot 16
// into returns and recommendations. This function comes first for a slot, because it writes the
// bracketMid that the fixed-return prices and variableBracket are derived from. Recommend sets
// each strategy's signal and Combine merges them, so a veto has to fall between the two. With a
// high of 60, a low of 40 and 50 percent, the midpoint is 50, t is 5 and the prices are 45 and 55.
void FixedBracketPrices(StockForecast& f, int j) {
  double ph = f.projectedHigh[j], pl = f.projectedLow[j];
  f.bracketMid[j] = ph - (ph - pl) / 2;
  double t = ((ph - pl) * vocab::fixedBracketPercent / 100) / 2;
  f.fixedBracketBuyPrice[j] = f.bracketMid[j] - t;
  f.fixedBracketSellPrice[j] = f.bracketMid[j] + t;
}

void FixedReturnPrices(StockForecast& f, int j) {
  double share = vocab::fixedReturnPercent / 100.0;
  // r is chosen so that selling at mid + r returns the wanted share on mid - r, hence 2r = share *
  // (mid - r). With a share of 0.5 and a mid of 50, r is 10: buy at 40, sell at 60.
  double r = Divide(share * f.bracketMid[j], share + 2);
  f.fixedReturnBuyPrice[j] = f.bracketMid[j] - r;
  f.fixedReturnSellPrice[j] = f.bracketMid[j] + r;
}

void VariableRor(StockForecast& f, int j) {
  f.variableRor[j] = Divide(f.fixedBracketSellPrice[j] - f.fixedBracketBuyPrice[j], f.fixedBracketBuyPrice[j]) * 100;
}

// The distance from the midpoint to the buy price is half the bracket, so it is doubled: mid 50,
// buy 40 and a range of 20 give 100 percent.
void VariableBracket(StockForecast& f, int j) {
  f.variableBracket[j] =
      Divide((f.bracketMid[j] - f.fixedReturnBuyPrice[j]) * 2, f.projectedHigh[j] - f.projectedLow[j]) * 100;
}

namespace {

// One strategy's returns: sell case when p is above its selling price, else buy case.
void StrategyReturns(double p, double buy, double sell, double& grossBuy, double& netBuy, double& grossSell,
                     double& netSell) {
  int netShare = 100 - vocab::criterionMax[vocab::kTaxAndCommission];
  // A price equal to the selling price falls in the buy case with a return of 0. Only the chosen
  // case's two outputs are written.
  if (p > sell) {
    grossSell = Divide(p - buy, buy) * 100;
    netSell = (netShare * grossSell) / 100;
  } else {
    grossBuy = Divide(sell - p, p) * 100;
    netBuy = (netShare * grossBuy) / 100;
  }
}

}  // namespace

void ComputeReturns(StockForecast& f, double p) {
  StrategyReturns(p, f.fixedReturnBuyPrice[16], f.fixedReturnSellPrice[16], f.fixedReturnGrossRorBuyCase,
                  f.fixedReturnNetRorBuyCase, f.fixedReturnGrossRorSellCase, f.fixedReturnNetRorSellCase);
  StrategyReturns(p, f.fixedBracketBuyPrice[16], f.fixedBracketSellPrice[16], f.fixedBracketGrossRorBuyCase,
                  f.fixedBracketNetRorBuyCase, f.fixedBracketGrossRorSellCase, f.fixedBracketNetRorSellCase);
}

void NoAction(StockForecast& f) {
  f.fixedBracketRecommendation = kNoAction;
  f.fixedReturnRecommendation = kNoAction;
  f.recommendation = kNoAction;
}

void Recommend(StockForecast& f, double p) {
  // The reset comes first because the strict comparisons below write nothing for a price between
  // the two limits or equal to one.
  NoAction(f);
  if (p > f.fixedBracketSellPrice[16]) f.fixedBracketRecommendation = kSell;
  if (p < f.fixedBracketBuyPrice[16]) f.fixedBracketRecommendation = kBuy;
  if (p > f.fixedReturnSellPrice[16]) f.fixedReturnRecommendation = kSell;
  if (p < f.fixedReturnBuyPrice[16]) f.fixedReturnRecommendation = kBuy;
}

void Combine(StockForecast& f) {
  if (f.fixedBracketRecommendation == kBuy && f.fixedReturnRecommendation == kBuy)
    f.recommendation = kBuy;
  else if (f.fixedBracketRecommendation == kSell && f.fixedReturnRecommendation == kSell)
    f.recommendation = kSell;
  else
    f.recommendation = kNoAction;
}

}  // namespace engine::detail
