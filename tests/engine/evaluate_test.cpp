// EvaluateStock: brackets, returns, recommendations, crossover errors, projection
// errors, criteria vetoes, and the rule that every figure stays finite.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/forecast.h"
#include "engine/screening.h"
#include "tests/support/stock_store.h"

namespace {

using engine::forecast;

// Stock 1: 40 quarters of high `high` and low `low`, closes 25, and the latest
// close `price`; LN over any window then projects exactly high and low.
void BandStock(double high, double low, double price) {
  // Each call starts again from ResetAll, so a test that changes a criterion or plants a value in
  // the forecast has to do it after BandStock, not before.
  testdata::ResetAll();
  std::vector<testdata::Quarter> quarters = testdata::Flat(40, high, low, 25);
  // Only the last close changes. The projections come from the highs and lows, so the band stays
  // the same while the price moves through it.
  quarters.back().close = price;
  testdata::SetStock(1, quarters);
  stock::firstQuarterDate = 1980;
  testdata::Derive();
  testdata::OpenAllBands();
  stock::currentStock = 1;
}

// With a band of 30 to 20 the fixed bracket is the middle 40 percent of the range: 25 - 2 = 23 to
// buy and 25 + 2 = 27 to sell, a gain of 4 / 23 = 17.39 percent. The fixed return works the other
// way, from the gain to the prices: f = 0.25 gives 25 -/+ 2.78, so 22.22 and 27.78, whose ratio is
// 1.25. Those two lie 5.56 apart, which is 55.56 percent of the range of 10.
TEST(Evaluate, BracketsOfTheThirtyTwentyBand) {
  BandStock(30, 20, 25);
  engine::EvaluateStock();
  const engine::StockForecast& f = forecast;
  // Slot j stands for quarter j + 24, so slots 1 and 16 are quarters 25 and 40. A flat history
  // must give the same figures at both ends.
  for (int j : {1, 16}) {
    EXPECT_DOUBLE_EQ(f.bracketMid[j], 25);
    EXPECT_DOUBLE_EQ(f.fixedBracketBuyPrice[j], 23);
    EXPECT_DOUBLE_EQ(f.fixedBracketSellPrice[j], 27);
    EXPECT_DOUBLE_EQ(f.variableRor[j], 4.0 / 23 * 100);
    EXPECT_DOUBLE_EQ(f.fixedReturnBuyPrice[j], 25 - 0.25 * 25 / 2.25);
    EXPECT_DOUBLE_EQ(f.fixedReturnSellPrice[j], 25 + 0.25 * 25 / 2.25);
    EXPECT_NEAR(f.variableBracket[j], 55.5555555555, 1e-8);
  }
  EXPECT_NEAR(f.variableRor[16], 17.3913043478, 1e-8);
  EXPECT_FALSE(f.crossoverError);
}

// The combined recommendation is BUY or SELL only when both strategies give it; otherwise it is no
// action.
struct PriceCase {
  double price;
  std::string_view fixedBracket, fixedReturn, combined;
};

// clang-format off
const PriceCase kPriceCases[] = {
  { 21,   engine::kBuy,  engine::kBuy,      engine::kBuy },
  { 28,   engine::kSell, engine::kSell,     engine::kSell },
  { 27.5, engine::kSell, engine::kNoAction, engine::kNoAction },
  { 25,   engine::kNoAction, engine::kNoAction, engine::kNoAction },
};
// clang-format on

TEST(Evaluate, RecommendationsByThePriceAgainstBothStrategies) {
  // The bracket trades at 23 and 27, the fixed return at 22.22 and 27.78. A price of 21 is below
  // both buy prices and 28 above both sell prices. At 27.5 only the bracket sells, so the combined
  // answer is no action.
  for (const PriceCase& c : kPriceCases) {
    BandStock(30, 20, c.price);
    engine::EvaluateStock();
    EXPECT_EQ(forecast.fixedBracketRecommendation, c.fixedBracket) << c.price;
    EXPECT_EQ(forecast.fixedReturnRecommendation, c.fixedReturn) << c.price;
    EXPECT_EQ(forecast.recommendation, c.combined) << c.price;
  }
}

TEST(Evaluate, ReturnsOfTheBuyAndSellCasesAfterTaxAndCommission) {
  BandStock(30, 20, 21);
  engine::EvaluateStock();
  // The buy case buys at today's price and sells at the strategy's sell price: 21 to 27 is 28.57
  // percent.
  EXPECT_DOUBLE_EQ(forecast.fixedBracketGrossRorBuyCase, (27.0 - 21) / 21 * 100);
  // The factor of 65 is what remains after 35 percent for tax and commission.
  EXPECT_DOUBLE_EQ(forecast.fixedBracketNetRorBuyCase, 65 * forecast.fixedBracketGrossRorBuyCase / 100);
  double frSell = 25 + 0.25 * 25 / 2.25;
  EXPECT_DOUBLE_EQ(forecast.fixedReturnGrossRorBuyCase, (frSell - 21) / 21 * 100);
  forecast.fixedBracketGrossRorSellCase = -99;  // the member that does not apply stays
  BandStock(30, 20, 28);
  forecast.fixedBracketGrossRorBuyCase = -98;
  engine::EvaluateStock();
  // The sell case measures today's price against the strategy's buy price: 28 over 23 is 21.74
  // percent, which replaces the -99.
  EXPECT_DOUBLE_EQ(forecast.fixedBracketGrossRorSellCase, (28.0 - 23) / 23 * 100);
  EXPECT_DOUBLE_EQ(forecast.fixedBracketNetRorSellCase, 0.65 * forecast.fixedBracketGrossRorSellCase);
  // At a sell price the buy-case figure is not written, so the -98 planted before the call
  // survives. A reader of the forecast must pick the case that fits the recommendation, because
  // the other may belong to an earlier stock.
  EXPECT_EQ(forecast.fixedBracketGrossRorBuyCase, -98);
  // The deduction is read from the upper limit of this criterion, so 0 makes net equal to gross.
  vocab::criterionMax[vocab::kTaxAndCommission] = 0;
  engine::EvaluateStock();
  EXPECT_DOUBLE_EQ(forecast.fixedBracketNetRorSellCase, forecast.fixedBracketGrossRorSellCase);
}

struct DegenerateCase {
  const char* what;
  double high, low;
};

TEST(Evaluate, CrossedOrFlatProjectionsAreCrossoverErrors) {
  // clang-format off
  const DegenerateCase cases[] = {
    { "crossed",          20, 30 },
    { "equal",            20, 20 },
    { "range of 0.125",   20.125, 20 },  // bracket width 0.05 < 0.1
    { "near zero",        0.125, 0 },
  };
  // clang-format on
  for (const DegenerateCase& c : cases) {
    // The price of 21 is an ordinary one, so the error can come only from the band. In the third
    // case 40 percent of 0.125 gives the width of 0.05.
    BandStock(c.high, c.low, 21);
    // Unlike the case that merely does not apply, a crossover error clears the returns, so this 5
    // must become 0.
    forecast.fixedBracketGrossRorBuyCase = 5;
    engine::EvaluateStock();
    EXPECT_TRUE(forecast.crossoverError) << c.what;
    EXPECT_EQ(forecast.variableRor[16], 0) << c.what;
    EXPECT_EQ(forecast.variableBracket[16], 0) << c.what;
    EXPECT_EQ(forecast.fixedBracketGrossRorBuyCase, 0) << c.what;
    EXPECT_EQ(forecast.fixedReturnNetRorSellCase, 0) << c.what;
  }
  BandStock(30, 20, 0);  // a sound band but a price of 0
  // The buy-case return divides by the price, so a price of 0 has to end as a crossover error too.
  engine::EvaluateStock();
  EXPECT_TRUE(forecast.crossoverError);
}

TEST(Evaluate, ProjectionErrorsCompareWithTheQuarterFourLater) {
  // The remainder terms bend the series. On a straight line LN would project every later quarter
  // exactly, and all errors would be 0 whatever slots were compared.
  auto high = [](int q) { return 20.0 + q + (q % 3) * 0.5; };
  auto low = [](int q) { return 10.0 + q / 2.0 + (q % 4) * 0.25; };
  testdata::ResetAll();
  std::vector<testdata::Quarter> quarters;
  for (int q = 1; q <= 40; ++q) quarters.push_back({high(q), low(q), 15.0 + q / 2.0});
  // This low also enters the LN forecasts made at quarters 31 and 35, which are checked in slots
  // 11 and 15. Elsewhere the low's pattern repeats every four quarters, like the window, and its
  // errors are 0; these two slots keep the average low error from being trivially 0.
  quarters[30].low = quarters[30].high;  // quarter 31: high equals low
  testdata::SetStock(1, quarters);
  testdata::Derive();
  testdata::OpenAllBands();
  stock::currentStock = 1;
  engine::projectionWindow = 4;
  // Slots 1 to 4 have no slot four places earlier whose forecast could be checked, so the
  // evaluation must leave the 77 in place.
  for (int j = 1; j <= 4; ++j) forecast.highError[j] = forecast.lowError[j] = 77;
  engine::EvaluateStock();
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(forecast.highError[j], 77) << j;  // untouched
  // Slot 16 (quarter 40) holds the error of slot 12's forecast, made at quarter 36 with LN.
  double ph12 = high(36) + (high(36) - high(32)), pl12 = low(36) + (low(36) - low(32));
  // In numbers: the high projected at quarter 36 is 56 + (56 - 53) = 59, the actual one is 60.5
  // and the range is 60.5 - 30 = 30.5, so the error is -1.5 / 30.5 = -4.92 percent. A negative
  // error means the projection was too low.
  double range = high(40) - low(40);
  EXPECT_DOUBLE_EQ(forecast.highError[16], (ph12 - high(40)) / range * 100);
  EXPECT_DOUBLE_EQ(forecast.lowError[16], (pl12 - low(40)) / range * 100);
  EXPECT_NE(forecast.highError[16], 0);
  // The error is divided by the quarter's range, so a range of 0 is answered with 0 to keep the
  // figure finite.
  EXPECT_EQ(forecast.highError[7], 0);  // slot 7 is quarter 31, whose range is 0
  EXPECT_EQ(forecast.lowError[7], 0);
  // The averages take the last eight slots, quarters 33 to 40, with their signs, so errors in
  // opposite directions cancel.
  double sumHigh = 0, sumLow = 0;
  for (int j = 9; j <= 16; ++j) sumHigh += forecast.highError[j], sumLow += forecast.lowError[j];
  EXPECT_DOUBLE_EQ(forecast.averageHighError, sumHigh / 8);
  EXPECT_DOUBLE_EQ(forecast.averageLowError, sumLow / 8);
}

struct VetoCase {
  int criterion;
  int16_t min, max;
  std::string_view fixedBracket, fixedReturn;
};

TEST(Evaluate, CriteriaVetoBothOrOneStrategy) {
  // At P = 21 both strategies say BUY; each row narrows one band.
  // clang-format off
  const VetoCase cases[] = {
    { vocab::kGrowthPerYear,    50, 60,   engine::kNoAction, engine::kNoAction },
    { vocab::kLastYearChange,   0, 10,    engine::kNoAction, engine::kNoAction },
    { vocab::kLastQtrChange,    -5, 5,    engine::kNoAction, engine::kNoAction },
    { vocab::kPriceErrorHigh,   1, 10,    engine::kNoAction, engine::kNoAction },
    { vocab::kPriceErrorLow,    0, 0,     engine::kNoAction, engine::kNoAction },  // min = max: only 0 fails
    { vocab::kVariableRor,      20, 40,   engine::kNoAction, engine::kBuy },
    { vocab::kVariableBracket,  10, 40,   engine::kBuy,      engine::kNoAction },
    { vocab::kPeRatio,          50, 60,   engine::kBuy,      engine::kBuy },  // not applied here
    { vocab::kCurrentPrice,     50, 60,   engine::kBuy,      engine::kBuy },  // not applied here
  };
  // clang-format on
  for (const VetoCase& c : cases) {
    // Rebuilding the stock reopens all bands, so the row before does not veto this one.
    BandStock(30, 20, 21);
    vocab::criterionMin[c.criterion] = c.min;
    vocab::criterionMax[c.criterion] = c.max;
    engine::EvaluateStock();
    EXPECT_EQ(forecast.fixedBracketRecommendation, c.fixedBracket) << c.criterion;
    EXPECT_EQ(forecast.fixedReturnRecommendation, c.fixedReturn) << c.criterion;
    bool buy = c.fixedBracket == engine::kBuy && c.fixedReturn == engine::kBuy;
    EXPECT_EQ(forecast.recommendation, buy ? engine::kBuy : engine::kNoAction) << c.criterion;
  }
}

struct BandCase {
  int16_t min, max;
  double value;
  bool passes;
};

// With min up to max the limits themselves pass. With min above max the band is turned inside out:
// 30, 10 passes below 10 or above 30, and both limits fail. Equal limits follow the inverted rule,
// so 20, 20 rejects exactly 20.
TEST(Criterion, BandsAndInvertedBands) {
  // clang-format off
  const BandCase cases[] = {
    { 10, 30, 10, true }, { 10, 30, 30, true }, { 10, 30, 9.99, false }, { 10, 30, 30.01, false },
    { 30, 10, 5, true }, { 30, 10, 35, true }, { 30, 10, 10, false }, { 30, 10, 20, false }, { 30, 10, 30, false },
    { 20, 20, 20, false }, { 20, 20, 19.99, true }, { 20, 20, 20.01, true },
    { 20, -10, -10.5, true }, { 20, -10, 0, false }, { 20, -10, 20.5, true },
  };
  // clang-format on
  for (const BandCase& c : cases) {
    vocab::criterionMin[3] = c.min;
    vocab::criterionMax[3] = c.max;
    EXPECT_EQ(engine::CriterionPasses(3, c.value), c.passes) << c.min << ".." << c.max << " " << c.value;
    // Whole values are tried again as an int, which must give the same answer. Fractions are left
    // out because the cast would change them: 9.99 would become 9.
    if (c.value == std::floor(c.value)) {
      EXPECT_EQ(engine::CriterionPasses(3, static_cast<int>(c.value)), c.passes) << c.value;
    }
  }
}

// ---- Every figure finite ----------------------------------------------------

bool AllFinite(const engine::StockForecast& f) {
  // The inner loop covers the whole array, index 0 included. These lists are kept by hand, so a
  // new figure in StockForecast is checked only once it is added here.
  for (const engine::SlotArray* a :
       {&f.projectedHigh, &f.projectedLow, &f.bracketMid, &f.fixedBracketBuyPrice, &f.fixedBracketSellPrice,
        &f.variableRor, &f.fixedReturnBuyPrice, &f.fixedReturnSellPrice, &f.variableBracket, &f.highError,
        &f.lowError})
    for (double v : *a)
      if (!std::isfinite(v)) return false;
  for (double v : {f.averageHighError, f.averageLowError, f.fixedBracketGrossRorBuyCase, f.fixedBracketNetRorBuyCase,
                   f.fixedBracketGrossRorSellCase, f.fixedBracketNetRorSellCase, f.fixedReturnGrossRorBuyCase,
                   f.fixedReturnNetRorBuyCase, f.fixedReturnGrossRorSellCase, f.fixedReturnNetRorSellCase})
    if (!std::isfinite(v)) return false;
  return true;
}

TEST(Finite, DegenerateAndDamagedStocksGiveFiniteFigures) {
  testdata::ResetAll();
  testdata::SetStock(1, testdata::Flat(40, 0, 0, 0, 0));      // all zero
  testdata::SetStock(2, testdata::Flat(1, 10, 10, 10));       // one quarter, no range
  testdata::SetStock(3, testdata::Flat(5, 255.875, 0, 0.125));
  // The fixed seed gives the same bytes on every run, so a failure can be repeated. Changing the
  // order of the loops below changes the data.
  std::mt19937 random(7);
  for (int q = 1; q <= 40; ++q)  // stock 4: random bytes, eighths up to 255
    for (stock::ByteMatrix* m : {&stock::stockStore.highDollars, &stock::stockStore.highEighths,
                                 &stock::stockStore.lowDollars, &stock::stockStore.lowEighths,
                                 &stock::stockStore.priceDollars, &stock::stockStore.priceEighths})
      (*m)[4][q] = static_cast<uint8_t>(random());
  // Stock 4 is written straight into the store without SetStock, so its quarter count and the
  // stock count must be set before Derive.
  stock::quarterCount[4] = 40;
  stock::stockCount = 4;
  stock::firstQuarterDate = -1.5e38;
  testdata::Derive();
  // The divisor is f + 2, for example 2.25 at 25 percent; -200 gives f = -2.
  vocab::criterionMax[vocab::kFixedRor] = -200;  // f + 2 = 0 in the fixed-return formula
  for (int s = 1; s <= 4; ++s)
    for (int16_t method = 1; method <= 4; ++method)
      for (int16_t w : {1, 2, 12, 16}) {
        stock::currentStock = static_cast<int16_t>(s);
        engine::projectionMethod = method;
        engine::projectionWindow = w;
        // The three run one after another on the same forecast, so figures left by one are checked
        // again after the next.
        for (auto run : {engine::EvaluateStock, engine::ScreenStock, engine::TestCriteria}) {
          // Called through a pointer, the functions have no default argument, so the state is
          // passed explicitly.
          run(engine::state);
          ASSERT_TRUE(AllFinite(forecast)) << "stock " << s << " method " << method << " window " << w;
        }
      }
}

}  // namespace
