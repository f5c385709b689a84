// SP: the pattern table's choices, the second choice on flat highs and lows, the
// Real48 factors, and the smoothing.
#include <gtest/gtest.h>

#include "engine/projection.h"
#include "data/real48.h"
#include "tests/support/stock_store.h"

namespace {

// Stock 1, 40 quarters; the last four quarters (e - 3..e) get the given highs,
// lows and closes, the quarters before repeat the first of them.
struct Last4 {
  // Index 3 is the latest quarter, so the step from index 2 to 3 is the most recent change.
  double h[4], l[4], c[4];  // quarters e - 3, e - 2, e - 1, e
};

// For q up to 37 the index stays 0; quarters 38, 39 and 40 take 1, 2 and 3. The series has to be
// loaded before the projection reads it, and a window of 1 switches smoothing off so that slot 16
// shows the bare table result.
void PatternStock(const Last4& v) {
  testdata::ResetAll();
  std::vector<testdata::Quarter> quarters;
  for (int q = 1; q <= 40; ++q) {
    int k = std::max(q - 37, 0);
    quarters.push_back({v.h[k], v.l[k], v.c[k]});
  }
  testdata::SetStock(1, quarters);
  stock::currentStock = 1;
  engine::projectionWindow = 1;
  engine::LoadPriceSeries();
  engine::ProjectPattern(1, 16);
}

// Expected values need the same rounding as the engine's factors: Real48 has a shorter mantissa
// than double, and the difference would fail the exact comparisons.
double F(double factor) { return real48::Round(factor); }

struct PatternCase {
  const char* what;
  Last4 v;
  double high, low;
};

// Case names give the latest step first: highs 8, 10, 10, 11 are "up flat". The base that the
// factor multiplies changes from row to row. In that case the high adds 0.608 times its
// three-quarter rise of 3, giving 12.824, and the low adds 0.407 times its two-quarter rise of 2,
// giving 5.814. In the first case the falling low gives 6 + 0.097 * -2 = 5.806.
TEST(Pattern, TableChoosesFactorAndBaseBySigns) {
  // Lows and highs are chosen independently; each case pins one row of each table.
  // clang-format off
  const PatternCase cases[] = {
    { "highs up up, price up; lows down down",
      {{9, 10, 11, 12}, {9, 8, 7, 6}, {5, 5, 5, 6}},
      12 + F(2.87) * 1, 6 + F(0.097) * (6 - 8) },
    { "highs up flat, price down; lows flat up",
      {{8, 10, 10, 11}, {3, 4, 5, 5}, {6, 7, 7, 6}},
      11 + F(0.608) * (11 - 8), 5 + F(0.407) * (5 - 3) },
    { "highs flat up, price down; lows down flat",
      {{8, 9, 10, 10}, {5, 5, 5, 4}, {9, 9, 8, 7}},
      10 + F(-0.115) * (10 - 8), 4 + F(0.39) * (7 - 9) },
    { "highs down up, price up; lows flat down",
      {{9, 9, 10, 9}, {6, 7, 6, 6}, {4, 5, 6, 7}},
      9 + F(0.55) * (7 - 4), 6 + F(0.727) * (7 - 6) },
    { "highs flat flat but not over three quarters, price down",
      {{8, 10, 10, 10}, {2, 3, 4, 5}, {9, 9, 8, 8}},
      10 + F(0.08) * (8 - 9), 5 + F(0.198) * (5 - 2) },
    { "flat highs and lows over three quarters, price up: second choice",
      {{12, 12, 12, 12}, {7, 7, 7, 7}, {20, 20, 20.5, 21}},
      12 + F(0.228) * 1, 7 + F(0.705) * 1 },
    { "flat highs and lows over three quarters, price down: second choice",
      {{12, 12, 12, 12}, {7, 7, 7, 7}, {20, 22, 21, 21}},
      12 + F(0.409) * 1, 7 + F(0.344) * 1 },
    { "highs down down, price up; lows up down",
      {{14, 13, 12, 11}, {3, 4, 3, 4}, {5, 6, 6, 7}},
      11 + F(0.673) * 2, 4 + F(0.55) * 2 },
  };
  // clang-format on
  for (const PatternCase& c : cases) {
    PatternStock(c.v);
    EXPECT_DOUBLE_EQ(engine::forecast.projectedHigh[16], c.high) << c.what;
    EXPECT_DOUBLE_EQ(engine::forecast.projectedLow[16], c.low) << c.what;
  }
}

TEST(Pattern, WorkedExampleOfRisingHighs) {
  // The result is 12 + 2.87 * 1. The tolerance of 1e-9 is wider than the Real48 rounding of the
  // factor, so the near check and the inequality below can both hold.
  PatternStock({{9, 10, 11, 12}, {1, 1, 1, 1}, {5, 5, 5, 6}});
  EXPECT_NEAR(engine::forecast.projectedHigh[16], 14.87, 1e-9);
  EXPECT_NE(engine::forecast.projectedHigh[16], 12 + 2.87);  // the factor is the Real48 one
}

TEST(Pattern, SmoothingAveragesRawSlotsAndThenActualQuarters) {
  testdata::ResetAll();
  std::vector<testdata::Quarter> quarters;
  for (int q = 1; q <= 40; ++q) {
    // Neighbouring quarters get different highs, and the low's distance varies as well, so
    // averaging a wrong slot or quarter would change the result.
    double h = 20 + (q * 7 % 11) * 0.5;
    quarters.push_back({h, h - 3 - (q % 3), h - 1 - (q % 2)});
  }
  testdata::SetStock(1, quarters);
  stock::currentStock = 1;
  engine::LoadPriceSeries();
  engine::projectionWindow = 1;
  engine::ProjectPattern(1, 16);
  // The unsmoothed slots are copied because the next call overwrites the same forecast arrays.
  engine::SlotArray rawHigh = engine::forecast.projectedHigh, rawLow = engine::forecast.projectedLow;
  engine::projectionWindow = 3;
  engine::ProjectPattern(1, 16);
  const engine::StockForecast& f = engine::forecast;
  int last = stock::lastQuarter;
  EXPECT_EQ(last, 40);
  // A window of 3 averages a slot's raw value with those of the two slots before it.
  EXPECT_DOUBLE_EQ(f.projectedHigh[16], (rawHigh[16] + rawHigh[15] + rawHigh[14]) / 3);
  EXPECT_DOUBLE_EQ(f.projectedLow[16], (rawLow[16] + rawLow[15] + rawLow[14]) / 3);
  // Near the start there are too few raw slots, so actual prices fill the remaining places. With
  // the last quarter at 40, slot 2 uses the high of quarter 26, and slot 1 uses quarters 27 and
  // 26.
  EXPECT_DOUBLE_EQ(f.projectedHigh[2], (rawHigh[2] + rawHigh[1] + engine::quarterHigh[last - 14]) / 3);
  EXPECT_DOUBLE_EQ(f.projectedHigh[1], (rawHigh[1] + engine::quarterHigh[last - 13] + engine::quarterHigh[last - 14]) / 3);
  EXPECT_DOUBLE_EQ(f.projectedLow[1], (rawLow[1] + engine::quarterLow[last - 13] + engine::quarterLow[last - 14]) / 3);
}

}  // namespace
