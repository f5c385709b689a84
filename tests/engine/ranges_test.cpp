// Quarter axis, maximum highs and the initial parameters, with the zero-divisor
// and short-history rules.
#include "engine/ranges.h"

#include <gtest/gtest.h>

#include "tests/support/stock_store.h"

namespace {

using testdata::Quarter;

TEST(Ranges, QuarterAxisStartsAtTheFirstDateAndStepsAQuarter) {
  testdata::ResetAll();
  stock::firstQuarterDate = 1980.0;
  engine::ComputeRanges();  // with no stocks only the axis is computed
  EXPECT_EQ(engine::quarterDate[1], 1980.0);
  EXPECT_EQ(engine::quarterDate[2], 1980.25);
  // The last quarter is 39 steps of 0.25 after the first: 1980 + 9.75. Quarters are exact in
  // binary, so plain equality holds.
  EXPECT_EQ(engine::quarterDate[40], 1989.75);
}

TEST(Ranges, MaximumHighCountsWholeDollarsOfTheStocksQuartersOnly) {
  testdata::ResetAll();
  testdata::SetStock(1, {{12.875, 1, 1}, {13.0, 1, 1}});
  // Only the dollars count: 12.875 stays 12 and is not rounded up to 13.
  testdata::SetStock(2, {{12.875, 1, 1}, {12.125, 1, 1}, {99, 1, 1}});
  stock::quarterCount[2] = 2;  // the 99 lies past the stock's history
  testdata::SetStock(3, {{50, 1, 1}});
  stock::quarterCount[3] = 0;
  // Three stocks are set, so the fourth entry shows that the loop ends at stockCount.
  stock::stockStore.maxHighDollars[4] = 77;  // beyond stockCount: untouched
  engine::ComputeRanges();
  EXPECT_EQ(stock::stockStore.maxHighDollars[1], 13);
  EXPECT_EQ(stock::stockStore.maxHighDollars[2], 12);
  EXPECT_EQ(stock::stockStore.maxHighDollars[3], 0);
  EXPECT_EQ(stock::stockStore.maxHighDollars[4], 77);
}

struct ParameterCase {
  const char* what;
  std::vector<double> closes;  // quarters 1..n
  double growth, lastYear, lastQuarter;
};

// Growth is (last - first) / first / quarters * 400, a percentage per year: 10 to 20 over 40
// quarters gives 10. The year's change compares with the close four quarters back: in the second
// case 16 to 20 is 25 percent, and the quarter's change 25 to 20 is -20. With three quarters the
// year falls back to the first close, 10 to 15, or 50 percent. A base price of 0 gives 0 instead
// of a division.
TEST(InitialParameters, FollowTheFormulasAndTheirFallbacks) {
  std::vector<double> tenToTwenty(40, 15.0);
  tenToTwenty.front() = 10;
  tenToTwenty.back() = 20;
  // clang-format off
  const ParameterCase cases[] = {
    { "forty quarters",       tenToTwenty,                      10,  (20 - 15) / 15.0 * 100, (20 - 15) / 15.0 * 100 },
    { "year and quarter",     {20, 16, 1, 1, 25, 20},            (0.0 / 20) / 6 * 400, 25, -20 },
    { "eighths count",        {20, 20, 20, 20, 20, 20.5},        2.5 / 6 * 4, 2.5, 2.5 },
    { "zero first price",     {0, 16, 5, 5, 25, 20},             0, 25, -20 },
    { "zero base prices",     {8, 0, 8, 8, 0, 20},               (12.0 / 8) / 6 * 400, 0, 0 },
    { "one quarter",          {20},                              0, 0, 0 },
    { "three quarters",       {10, 12, 15},                      (5.0 / 10) / 3 * 400, 50, 25 },
    { "all zero",             {0, 0, 0, 0, 0},                   0, 0, 0 },
  };
  // clang-format on
  for (const ParameterCase& c : cases) {
    testdata::ResetAll();
    std::vector<Quarter> quarters;
    // High and low are only filler here; the expected figures depend on the closes alone.
    for (double close : c.closes) quarters.push_back({close, close, close});
    testdata::SetStock(1, quarters);
    engine::ComputeInitialParameters();
    EXPECT_DOUBLE_EQ(stock::stockStore.growthPerYear[1], c.growth) << c.what;
    EXPECT_DOUBLE_EQ(stock::stockStore.lastYearChange[1], c.lastYear) << c.what;
    EXPECT_DOUBLE_EQ(stock::stockStore.lastQuarterChange[1], c.lastQuarter) << c.what;
  }
}

}  // namespace

namespace {

// A date slightly off its quarter goes to the nearest one: 1991.7499 is Q4, where cutting off
// would give Q3. Dates below zero round down to their year, so -0.25 is the last quarter of year
// -1.
TEST(Ranges, QuarterNamesAreTheImportsNames) {
  const struct {
    double date;
    const char* name;
  } cases[] = {{2019.0, "2019 Q1"}, {2019.25, "2019 Q2"}, {2023.75, "2023 Q4"}, {1984.5, "1984 Q3"},
               {1991.7499, "1991 Q4"}, {0.0, "0 Q1"}, {-0.25, "-1 Q4"}};
  for (const auto& c : cases) EXPECT_EQ(engine::QuarterName(c.date), c.name) << c.date;
}

}  // namespace
