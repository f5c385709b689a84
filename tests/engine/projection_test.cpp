// The trend projections LN, AV and LS, single-slot calls, and the short-history
// rule shared by every method.
#include "engine/projection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/stock_store.h"

namespace {

using testdata::Quarter;

// Stock 1 with 40 quarters: the given highs end at quarter 40 (earlier quarters
// repeat the first of them); lows are highs - 2, closes highs - 1.
void SeriesStock(const std::vector<double>& lastHighs) {
  // Sets up everything the projection methods read from globals: the stored stock, the dates, the
  // current stock, its last quarter and the loaded price series. The window is left to the caller.
  testdata::ResetAll();
  std::vector<Quarter> quarters;
  for (int q = 1; q <= 40; ++q) {
    // Five highs start at quarter 36, so quarters 36 to 40 take indexes 0 to 4, and the clamp
    // below gives index 0 to everything earlier.
    int from = 40 - static_cast<int>(lastHighs.size()) + 1;
    double h = lastHighs[static_cast<size_t>(std::max(q - from, 0))];
    quarters.push_back({h, h - 2, h - 1});
  }
  testdata::SetStock(1, quarters);
  stock::firstQuarterDate = 1980.0;
  testdata::Derive();
  stock::currentStock = 1;
  stock::lastQuarter = 40;
  engine::LoadPriceSeries();
}

// A method and window with a short series of highs and the projection expected four quarters past
// the last of them.
struct TrendCase {
  const char* what;
  int16_t method;
  int16_t window;
  std::vector<double> highs;  // ending at quarter e = 40
  double projectedHigh;
};

// LN takes the slope across the window and extends it four quarters: (14 - 10) / 4 = 1 gives 14 +
// 4 = 18, and window one gives 12 + 4 * 2 = 20. AV adds to the window's mean its change from the
// mean one quarter earlier: 13 + (13 - 11) = 15. LS on a steady rise of a dollar gives 26 + 4 =
// 30, even with a window of 1.
TEST(Projection, WorkedExamplesAtTheLatestSlot) {
  std::vector<double> rising;
  for (int i = 0; i < 17; ++i) rising.push_back(10 + i);
  // clang-format off
  const TrendCase cases[] = {
    { "LN slope over four",    engine::kMethodLN, 4,  {10, 11, 12, 13, 14},     18 },
    { "LN window one",         engine::kMethodLN, 1,  {10, 12},                 20 },
    { "AV window two",         engine::kMethodAV, 2,  {10, 12, 14},             15 },
    { "AV window one",         engine::kMethodAV, 1,  {10, 12},                 14 },
    { "LS rising a dollar",    engine::kMethodLS, 12, rising,                   26 + 4 },
    { "LS rising, window 1",   engine::kMethodLS, 1,  rising,                   26 + 4 },
    { "LS constant",           engine::kMethodLS, 16, {33, 33},                 33 },
  };
  // clang-format on
  for (const TrendCase& c : cases) {
    SeriesStock(c.highs);
    engine::projectionWindow = c.window;
    if (c.method == engine::kMethodLN) engine::ProjectLinear(1, 16);
    if (c.method == engine::kMethodAV) engine::ProjectAverage(1, 16);
    if (c.method == engine::kMethodLS) engine::ProjectLeastSquares(1, 16);
    EXPECT_NEAR(engine::forecast.projectedHigh[16], c.projectedHigh, 1e-9) << c.what;
    // Each low is its high minus 2, so these methods must project it exactly 2 lower.
    EXPECT_NEAR(engine::forecast.projectedLow[16], c.projectedHigh - 2, 1e-9) << c.what;
  }
  SeriesStock({10, 11, 12, 13, 14});
  engine::projectionWindow = 4;
  // A call for one slot also leaves its slopes behind, here (14 - 10) / 4 = 1 for highs and lows
  // alike.
  engine::ProjectLinear(16, 16);
  EXPECT_EQ(engine::highSlope[16], 1.0);
  EXPECT_EQ(engine::lowSlope[16], 1.0);
}

TEST(Projection, LeastSquaresOnCoincidingDatesIsThePlainMean) {
  SeriesStock({10, 11, 12, 13, 14});
  // Overwritten after the setup has finished. With no spread in the dates the fit has no slope,
  // and the result is the mean of five quarters, one more than the window: (10 + 11 + 12 + 13 +
  // 14) / 5 = 12, and 10 for the lows.
  engine::quarterDate.fill(1985.0);  // D = 0: both slopes 0
  engine::projectionWindow = 4;
  engine::ProjectLeastSquares(16, 16);
  EXPECT_DOUBLE_EQ(engine::forecast.projectedHigh[16], 12.0);
  EXPECT_DOUBLE_EQ(engine::forecast.projectedLow[16], 10.0);
}

TEST(Projection, SingleSlotCallsChangeOnlyThatSlot) {
  for (int16_t method : {engine::kMethodLN, engine::kMethodLS, engine::kMethodAV}) {
    // An uneven series of 20 quarters gives every slot its own result, while the marker -1 is far
    // from any price in it.
    SeriesStock({5, 9, 7, 12, 8, 15, 11, 18, 14, 20, 13, 22, 17, 25, 19, 28, 21, 30, 24, 26});
    engine::projectionWindow = 6;
    engine::forecast.projectedHigh.fill(-1);
    engine::forecast.projectedLow.fill(-1);
    if (method == engine::kMethodLN) engine::ProjectLinear(12, 12);
    if (method == engine::kMethodLS) engine::ProjectLeastSquares(12, 12);
    if (method == engine::kMethodAV) engine::ProjectAverage(12, 12);
    for (int j = 1; j <= 16; ++j) {
      if (j == 12) {
        EXPECT_NE(engine::forecast.projectedHigh[j], -1) << method;
      } else {
        EXPECT_EQ(engine::forecast.projectedHigh[j], -1) << method << " slot " << j;
        EXPECT_EQ(engine::forecast.projectedLow[j], -1) << method << " slot " << j;
      }
    }
  }
}

TEST(Projection, LinearSingleSlotLoadsItsOwnPrices) {
  SeriesStock({5, 9, 7, 12, 8, 15, 11, 18, 14, 20, 13, 22, 17, 25, 19, 28, 21, 30, 24, 26});
  engine::projectionWindow = 7;
  engine::ProjectLinear(1, 16);
  // A copy is kept because the single-slot calls below write into the same global forecast.
  engine::StockForecast full = engine::forecast;
  for (int16_t slot : {16, 12}) {
    // Clearing the loaded series proves that ProjectLinear fetches what it needs from the store;
    // working from these zeros it could not match the full run.
    engine::quarterHigh.fill(0);
    engine::quarterLow.fill(0);
    engine::quarterPrice.fill(0);
    engine::ProjectLinear(slot, slot);
    EXPECT_EQ(engine::forecast.projectedHigh[slot], full.projectedHigh[slot]);
    EXPECT_EQ(engine::forecast.projectedLow[slot], full.projectedLow[slot]);
  }
  // The last call was for slot 12, which is quarter 36, yet quarter 40 is loaded as well. Its
  // close is the final high 26 minus 1.
  EXPECT_EQ(engine::quarterPrice[40], 25);  // the current price comes along
}

// ---- Short histories ----------------------------------------------------

// A stock of n quarters whose quarters past n hold noise, and the same stock padded
// to 40 quarters by repeating its first quarter before it.
void ShortAndPadded(int n) {
  testdata::ResetAll();
  std::vector<Quarter> quarters;
  for (int q = 1; q <= n; ++q) {
    double h = 20 + 3 * std::sin(q) + q * 0.25;
    // The store keeps prices as dollars and eighths, so the values are rounded to eighths before
    // they are stored.
    quarters.push_back({std::round(h * 8) / 8, std::round((h - 2) * 8) / 8, std::round((h - 1) * 8) / 8});
  }
  std::vector<Quarter> padded(static_cast<size_t>(40 - n), quarters.front());
  padded.insert(padded.end(), quarters.begin(), quarters.end());
  // The padded copy must be built before this resize, or the noise would end up in the reference
  // stock too.
  quarters.resize(40, Quarter{255, 0, 128, 255});  // noise the methods must not read
  testdata::SetStock(1, quarters);
  // Cutting the count to n puts the noise past the end of stock 1's history while it stays in the
  // store.
  stock::quarterCount[1] = static_cast<int16_t>(n);
  testdata::SetStock(2, padded);
  testdata::Derive();
}

void ProjectAll(int s, int16_t method) {
  stock::currentStock = static_cast<int16_t>(s);
  // Slot 16 stands for the stock's last quarter, so quarter n of stock 1 lines up with quarter 40
  // of stock 2.
  stock::lastQuarter = stock::quarterCount[s];
  // The fill has to come before LoadPriceSeries. A method that then reads a quarter the load did
  // not set gets a million instead of a believable price.
  engine::quarterHigh.fill(1e6);  // leftovers of another stock
  engine::quarterLow.fill(1e6);
  engine::quarterPrice.fill(1e6);
  engine::LoadPriceSeries();
  switch (method) {
    case engine::kMethodLN: engine::ProjectLinear(1, 16); break;
    case engine::kMethodAV: engine::ProjectAverage(1, 16); break;
    case engine::kMethodLS: engine::ProjectLeastSquares(1, 16); break;
    default: engine::ProjectPattern(1, 16); break;
  }
}

TEST(ShortHistory, QuartersBeforeTheFirstAreTheFirstQuarter) {
  for (int n : {1, 5, 20}) {
    for (int16_t method : {engine::kMethodLN, engine::kMethodAV, engine::kMethodSP}) {
      for (int16_t w : {1, 4, 12, 16}) {
        ShortAndPadded(n);
        engine::projectionWindow = w;
        // The padded stock runs first and its projections are copied as the reference, since the
        // run for the short stock replaces them. With n = 5, slot 1 lies 15 quarters before
        // quarter 5, so it depends entirely on the repeated first quarter.
        ProjectAll(2, method);
        engine::SlotArray high = engine::forecast.projectedHigh, low = engine::forecast.projectedLow;
        ProjectAll(1, method);
        for (int j = 1; j <= 16; ++j) {
          EXPECT_DOUBLE_EQ(engine::forecast.projectedHigh[j], high[j]) << n << " m" << method << " w" << w << " j" << j;
          EXPECT_DOUBLE_EQ(engine::forecast.projectedLow[j], low[j]) << n << " m" << method << " w" << w << " j" << j;
        }
      }
    }
  }
}

// LS is tested apart from the other methods because it is not expected to match the padded stock:
// it fits only quarters the stock really has.
TEST(ShortHistory, LeastSquaresStaysWithinTheStocksOwnQuarters) {
  ShortAndPadded(1);
  engine::projectionWindow = 12;
  ProjectAll(1, engine::kMethodLS);  // one quarter: every point the same, D = 0
  for (int j = 1; j <= 16; ++j) {
    EXPECT_EQ(engine::forecast.projectedHigh[j], stock::PriceOf(stock::stockStore.highDollars[1][1],
                                                                stock::stockStore.highEighths[1][1]));
  }
  for (int n : {5, 20}) {
    ShortAndPadded(n);
    ProjectAll(1, engine::kMethodLS);
    for (int j = 1; j <= 16; ++j) {
      // The stock's own highs stay below 30, so a result of 100 or more would point to the noise
      // of 255 or the leftover million entering the fit.
      EXPECT_TRUE(std::isfinite(engine::forecast.projectedHigh[j]));
      EXPECT_LT(std::fabs(engine::forecast.projectedHigh[j]), 100) << n << " slot " << j;  // no noise read
    }
  }
}

}  // namespace
