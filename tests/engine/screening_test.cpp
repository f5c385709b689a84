// ScreenStock and TestCriteria: the worked examples, rejections, and agreement with
// EvaluateStock on the latest slot.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/forecast.h"
#include "engine/screening.h"
#include "tests/support/stock_store.h"

namespace {

using engine::forecast;

// Builds stock 1 from forty equal quarters closing at 25, then replaces only the latest close with
// the price under test. Everything is reset first and all bands are opened, so a test must set its
// method, window or narrowed band after this call.
void BandStock(double high, double low, double price, int pe = 10) {
  testdata::ResetAll();
  std::vector<testdata::Quarter> quarters = testdata::Flat(40, high, low, 25, pe);
  quarters.back().close = price;
  testdata::SetStock(1, quarters);
  testdata::Derive();
  testdata::OpenAllBands();
  stock::currentStock = 1;
}

struct ScreenCase {
  double price;
  std::string_view fixedBracket, fixedReturn, combined;
};

// In the band from 20 to 30, a price of 21 lies a tenth of the way up and both rules buy; 28 lies
// at eight tenths and both sell. At 27.5 the fixed bracket rule sells while the fixed return rule
// does nothing, and the combined advice is then no action.
TEST(Screen, RecommendationsOfTheThirtyTwentyBand) {
  // clang-format off
  const ScreenCase cases[] = {
    { 21,   engine::kBuy,  engine::kBuy,      engine::kBuy },
    { 28,   engine::kSell, engine::kSell,     engine::kSell },
    { 27.5, engine::kSell, engine::kNoAction, engine::kNoAction },
  };
  // clang-format on
  for (int16_t method = 1; method <= 3; ++method)  // flat histories: LN, LS and AV project 30 and 20
    for (const ScreenCase& c : cases) {
      BandStock(30, 20, c.price);
      engine::projectionMethod = method;
      engine::ScreenStock();
      // Slot 16 is the latest slot, the one ScreenStock has to fill. On a flat history the three
      // methods all project the band itself.
      EXPECT_DOUBLE_EQ(forecast.projectedHigh[16], 30) << method;
      EXPECT_FALSE(forecast.rejected) << method;
      EXPECT_EQ(forecast.fixedBracketRecommendation, c.fixedBracket) << method << " " << c.price;
      EXPECT_EQ(forecast.fixedReturnRecommendation, c.fixedReturn) << method << " " << c.price;
      EXPECT_EQ(forecast.recommendation, c.combined) << method << " " << c.price;
    }
}

struct RejectCase {
  const char* what;
  double high, low, price;
  int pe;
  int criterion;  // narrowed to exclude the stock, or 0
};

// The first three cases are stopped by guards on the projection or the price, the others by a
// criterion's band. The later rows keep the 30 and 20 band at 21, which the test above shows to be
// a buy, so a missing rejection would show up as a recommendation.
TEST(Screen, RejectsAtTheFirstFailingCriterionOrGuard) {
  // clang-format off
  const RejectCase cases[] = {
    { "crossed projection",  20, 30, 21, 10, 0 },
    { "equal projection",    20, 20, 21, 10, 0 },
    { "price of zero",       30, 20, 0,  10, 0 },
    { "PE ratio",            30, 20, 21, 50, 0 },  // default band 5..40 for PE only
    { "current price",       30, 20, 21, 10, vocab::kCurrentPrice },
    { "price error high",    30, 20, 21, 10, vocab::kPriceErrorHigh },
  };
  // clang-format on
  for (const RejectCase& c : cases) {
    BandStock(c.high, c.low, c.price, c.pe);
    // BandStock has opened the bands, so the PE band has to be closed again here for a ratio of 50
    // to fall outside 5 to 40.
    if (c.pe == 50) vocab::criterionMin[3] = 5, vocab::criterionMax[3] = 40;
    // The chosen criterion alone is moved to 100 to 200. A current price of 21, for example, falls
    // below that minimum.
    if (c.criterion != 0) vocab::criterionMin[c.criterion] = 100, vocab::criterionMax[c.criterion] = 200;
    engine::ScreenStock();
    EXPECT_TRUE(forecast.rejected) << c.what;
    EXPECT_EQ(forecast.fixedBracketRecommendation, engine::kNoAction) << c.what;
    EXPECT_EQ(forecast.fixedReturnRecommendation, engine::kNoAction) << c.what;
    EXPECT_EQ(forecast.recommendation, engine::kNoAction) << c.what;
  }
}

// The high of 20 lies under the low of 30, so the projection is crossed and the stock is rejected,
// yet the error flag must stay as it was. The 123 in slot 5 is a marker that shows whether a slot
// other than the latest was written.
TEST(Screen, LeavesCrossoverErrorAndOtherSlotsAlone) {
  BandStock(20, 30, 21);
  forecast.crossoverError = false;
  forecast.bracketMid[5] = 123;
  engine::ScreenStock();
  EXPECT_FALSE(forecast.crossoverError);
  EXPECT_EQ(forecast.bracketMid[5], 123);
}

// A stock that moves: ScreenStock's latest slot must equal EvaluateStock's.
void WalkingStock() {
  testdata::ResetAll();
  std::vector<testdata::Quarter> quarters;
  double mid = 40;
  for (int q = 1; q <= 40; ++q) {
    // The middle price swings with a sine and drifts up by 0.2 a quarter. High and low stay at
    // least 3 above and 2 below it before rounding to eighths, and the close within 1 of it, so
    // the close lies inside the range. Quarter 1 has a middle of about 43.09, giving 47.125,
    // 40.125 and 43.625.
    mid += std::sin(q * 1.3) * 3 + 0.2;
    double h = std::round((mid + 3 + (q % 4)) * 8) / 8, l = std::round((mid - 2 - (q % 3)) * 8) / 8;
    quarters.push_back({h, l, std::round((mid + std::cos(q)) * 8) / 8, 12});
  }
  testdata::SetStock(1, quarters);
  stock::firstQuarterDate = 1981.25;
  testdata::Derive();
  testdata::OpenAllBands();
  stock::currentStock = 1;
}

TEST(Screen, AgreesWithTheFullEvaluationOnTheLatestSlot) {
  int compared = 0;  // evaluations without a crossover error, compared in full
  for (int16_t method = 1; method <= 4; ++method)
    for (int16_t w = 1; w <= 16; ++w) {
      // The stock is rebuilt for each combination, and the method and window are set afterwards
      // because the rebuild starts with a full reset.
      WalkingStock();
      engine::projectionMethod = method;
      engine::projectionWindow = w;
      engine::EvaluateStock();
      // Both evaluations write to the same global forecast, so the full result is copied out
      // before it is cleared. Without the clearing, values left by EvaluateStock could make the
      // comparison pass.
      engine::StockForecast full = forecast;
      engine::ClearForecast();
      engine::ScreenStock();
      const engine::StockForecast& f = forecast;
      std::string at = "method " + std::to_string(method) + " window " + std::to_string(w);
      EXPECT_EQ(f.projectedHigh[16], full.projectedHigh[16]) << at;
      EXPECT_EQ(f.projectedLow[16], full.projectedLow[16]) << at;
      if (full.crossoverError) continue;  // ScreenStock rejects these before slot 12
      ++compared;
      EXPECT_EQ(f.projectedHigh[12], full.projectedHigh[12]) << at;
      EXPECT_EQ(f.highError[16], full.highError[16]) << at;
      EXPECT_EQ(f.lowError[16], full.lowError[16]) << at;
      EXPECT_EQ(f.fixedReturnBuyPrice[16], full.fixedReturnBuyPrice[16]) << at;
      EXPECT_EQ(f.variableRor[16], full.variableRor[16]) << at;
      EXPECT_EQ(f.variableBracket[16], full.variableBracket[16]) << at;
      EXPECT_EQ(f.recommendation, full.recommendation) << at;
      // The two gross returns are compared as a sum, so this line does not check how the amount is
      // split between the buy and sell cases.
      EXPECT_EQ(f.fixedBracketGrossRorBuyCase + f.fixedBracketGrossRorSellCase,
                full.fixedBracketGrossRorBuyCase + full.fixedBracketGrossRorSellCase) << at;
    }
  // Four methods times sixteen windows make 64 combinations. More than half must get past the
  // crossover skip, or the test could pass while comparing little beyond the projections.
  EXPECT_GT(compared, 32);
}

TEST(TestCriteria, PassesOnlyWhenEveryBandHolds) {
  BandStock(30, 20, 21);
  engine::TestCriteria();
  EXPECT_EQ(engine::passesCriteria, 1);
  // One criterion at a time gets a band of 1000 to 2000 that its value cannot meet. The rebuild in
  // each round opens the previous one again, so a failure can be traced to the k in the message.
  for (int k : {1, 2, 3, 4, 5, 6, 8, 9, 12}) {
    BandStock(30, 20, 21);
    vocab::criterionMin[k] = 1000;
    vocab::criterionMax[k] = 2000;
    engine::TestCriteria();
    EXPECT_EQ(engine::passesCriteria, 0) << k;
  }
  BandStock(30, 20, 21);
  vocab::criterionMax[vocab::kTaxAndCommission] = -500;  // plays no part
  vocab::criterionMin[vocab::kFixedBracket] = 900;
  engine::TestCriteria();
  EXPECT_EQ(engine::passesCriteria, 1);
}

TEST(TestCriteria, NarrowProjectedOrActualRangesFail) {
  BandStock(20.0625 + 0.0625, 20, 20);  // projected range 0.125: bracket too narrow
  engine::TestCriteria();
  EXPECT_EQ(engine::passesCriteria, 0);
  BandStock(30, 20, 25);
  // Prices are stored as whole dollars and eighths in separate arrays, so both parts are set to
  // turn the high of 30 into 20 and 0 eighths, equal to the low.
  stock::stockStore.highDollars[1][40] = 20;  // latest quarter: high = low, actual range 0
  stock::stockStore.highEighths[1][40] = 0;
  engine::projectionWindow = 1;
  engine::projectionMethod = engine::kMethodAV;
  engine::TestCriteria();
  EXPECT_EQ(engine::passesCriteria, 0);
}

}  // namespace
