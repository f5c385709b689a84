// The walk-forward backtest: hand-computed forecasts and outcomes on stocks of 21
// quarters (one as-of quarter, 17, judged by quarters 18..21), the summary and the
// best cell, no look-ahead on the sample, and the engine left as it was found.
#include "engine/backtest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

#include "data/stockfile.h"
#include "engine/backtest_summary.h"
#include "engine/screening.h"
#include "engine/state.h"
#include "tests/support/stock_store.h"

namespace {

using testdata::Quarter;

// Marks a figure that a case does not have. ExpectNear skips an expected NaN, so the tables can
// leave it out without a flag.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Quarters 1..16: high 30 (26 in quarter 1), low 20, close 25; quarter 17 closes at
// `close17`; then the four quarters that judge the forecast. LN projects 30 / 20
// over window 1 and 31 / 20 over window 16 (the slope from quarter 1).
std::vector<Quarter> History(double close17, const std::vector<Quarter>& after) {
  // The high rises by 4 from quarter 1 to quarter 17, which is 0.25 a quarter over window 16; four
  // quarters ahead that gives 30 + 1 = 31. Over window 1 the high is level and stays at 30.
  std::vector<Quarter> q = testdata::Flat(16, 30, 20, 25);
  q[0].high = 26;
  q.push_back({30, 20, close17});
  q.insert(q.end(), after.begin(), after.end());
  return q;
}

// One hand-computed forecast as of quarter 17. Percentages are worked out from quarter 21 and from
// close17. In the first case quarter 21 is 26 / 22 / 24: eH = (30 - 26) / 26, eL = (20 - 22) / 22,
// rH = (30 - 26) / (26 - 22), rL = (20 - 22) / (26 - 22), hold = (24 - 21) / 21.
struct OutcomeCase {
  const char* name;
  double close17;
  std::vector<Quarter> after;  // quarters 18..21
  int16_t window;
  double projectedHigh;
  // Errors are signed, projected minus realised. The range errors divide by the realised high less
  // low, and are 0 when that range is zero.
  double eH, eL, rH, rL, hold;
  std::string_view fbSignal;
  // Price sold at and gain in percent of close17. A target reached in any of the four quarters
  // sells at the target, (27 - 21) / 21 = 28.571429; otherwise the sale is at the close of quarter
  // 21.
  double fbSold, fbGross;  // kNone unless BUY
  std::string_view frSignal;
  double frSold, frGross;
  // The fall in percent that selling at close17 spared, which is hold with its sign turned: 28
  // down to 26 gives 7.142857, 28 up to 29 gives -3.571429.
  double avoided;  // a fixed-bracket SELL's, else kNone
};

// Its high of 26 stays below the lowest selling price of the cases, 27, so a quiet quarter cannot
// trigger a sale.
const Quarter kQuiet{26, 20, 25};

// W = 1: fixed bracket 23..27, fixed return 22.22..27.78 around 25.
// W = 16: fixed bracket 23.3..27.7, fixed return 22.67..28.33 around 25.5.
// clang-format off
const OutcomeCase kCases[] = {
  {"target hit in t+1", 21, {{28, 20, 25}, kQuiet, kQuiet, {26, 22, 24}}, 1, 30,
   15.384615, -9.090909, 100, -50, 14.285714,
   "BUY", 27, 28.571429, "BUY", 27.777778, 32.275132, kNone},
  {"window 16: only the fixed bracket reaches its target", 21, {{28, 20, 25}, kQuiet, kQuiet, {26, 22, 24}}, 16, 31,
   19.230769, -9.090909, 125, -50, 14.285714,
   "BUY", 27.7, 31.904762, "BUY", 24, 14.285714, kNone},
  {"target hit in t+4 exactly at the selling price", 21, {kQuiet, kQuiet, kQuiet, {27, 25, 23}}, 1, 30,
   11.111111, -20, 150, -250, 9.523810,
   "BUY", 27, 28.571429, "BUY", 23, 9.523810, kNone},
  {"window 16: neither target reached", 21, {kQuiet, kQuiet, kQuiet, {27, 25, 23}}, 16, 31,
   14.814815, -20, 200, -250, 9.523810,
   "BUY", 23, 9.523810, "BUY", 23, 9.523810, kNone},
  {"SELL right, zero range", 28, {kQuiet, kQuiet, kQuiet, {25, 25, 26}}, 1, 30,
   20, -20, 0, 0, -7.142857,
   "SELL", kNone, kNone, "SELL", kNone, kNone, 7.142857},
  {"window 16: only the fixed bracket sells", 28, {kQuiet, kQuiet, kQuiet, {25, 25, 26}}, 16, 31,
   24, -20, 0, 0, -7.142857,
   "SELL", kNone, kNone, "NO ACTION", kNone, kNone, 7.142857},
  {"SELL wrong", 28, {kQuiet, kQuiet, kQuiet, {26, 22, 29}}, 1, 30,
   15.384615, -9.090909, 100, -50, 3.571429,
   "SELL", kNone, kNone, "SELL", kNone, kNone, -3.571429},
  {"no action inside both brackets", 25, {kQuiet, kQuiet, kQuiet, {26, 22, 29}}, 1, 30,
   15.384615, -9.090909, 100, -50, 16,
   "NO ACTION", kNone, kNone, "NO ACTION", kNone, kNone, kNone},
};
// clang-format on

class BacktestTest : public testing::Test {
 protected:
  void SetUp() override {
    // ResetAll puts the default criteria back, so the bands have to be opened after it.
    testdata::ResetAll();
    testdata::OpenAllBands();
    stock::firstQuarterDate = 1980;
  }
  // One method and one window give a single cell. A list left empty stands for all methods or all
  // windows, and NAIVE is not asked for here.
  static engine::BacktestChoice Only(int16_t method, int16_t window) { return {{method}, {window}}; }
};

// The tables give six decimals, so the tolerance is half a unit of the last one.
void ExpectNear(double actual, double expected, const char* what) {
  if (std::isnan(expected)) return;
  EXPECT_NEAR(actual, expected, 5e-7) << what;
}

void ExpectOutcome(const engine::StrategyOutcome& o, std::string_view signal, double sold, double gross) {
  EXPECT_EQ(o.signal, signal);
  // Without a purchase there is no sale, so price, gross and net are compared for BUY only.
  if (signal != engine::kBuy) return;
  ExpectNear(o.sellingPrice, sold, "price sold at");
  ExpectNear(o.gross, gross, "gross");
  ExpectNear(o.net, gross * 0.65, "net: 65 percent of gross with the default tax and commission");
}

// Each case is stock 1 of a fresh store, run with its one window. With 21 quarters just one as-of
// quarter is left, so one forecast must come back.
TEST_F(BacktestTest, HandComputedForecastsAndOutcomes) {
  for (const OutcomeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The ranges and growth figures of the previous case would otherwise still be there, and
    // ResetAll also undoes the opened bands.
    testdata::ResetAll();
    testdata::OpenAllBands();
    testdata::SetStock(1, History(c.close17, c.after));
    // Has to follow SetStock, because the ranges and initial parameters are computed from the
    // prices in the store.
    testdata::Derive();
    std::vector<engine::BacktestForecast> f = engine::BacktestStock(1, Only(engine::kMethodLN, c.window));
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].asOf, 17);
    EXPECT_EQ(f[0].window, c.window);
    ExpectNear(f[0].projectedHigh, c.projectedHigh, "PH");
    ExpectNear(f[0].projectedLow, 20, "PL");
    ExpectNear(f[0].realisedHigh, c.after[3].high, "H[t+4]");
    ExpectNear(f[0].highError, c.eH, "eH");
    ExpectNear(f[0].lowError, c.eL, "eL");
    ExpectNear(f[0].highRangeError, c.rH, "rH");
    ExpectNear(f[0].lowRangeError, c.rL, "rL");
    ExpectNear(f[0].hold, c.hold, "hold");
    ExpectOutcome(f[0].fixedBracket, c.fbSignal, c.fbSold, c.fbGross);
    ExpectOutcome(f[0].fixedReturn, c.frSignal, c.frSold, c.frGross);
    // A hit is read off the price: a BUY sold at anything but the last close was sold at its
    // target. This holds because no case has a target equal to the close of quarter 21.
    EXPECT_EQ(f[0].fixedBracket.targetHit, c.fbSignal == engine::kBuy && c.fbSold != c.after[3].close);
    if (c.fbSignal == engine::kSell) {
      ExpectNear(f[0].fixedBracket.avoided, c.avoided, "avoided");
      // SELL is right only if the price fell. A rise from 28 to 29 makes avoided negative and the
      // signal wrong.
      EXPECT_EQ(f[0].fixedBracket.sellRight, c.avoided > 0);
    }
  }
}

// The last as-of quarter needs four more to judge it: 25 quarters give 17..21, five forecasts for
// each method and window. With 20 quarters the last one, 16, lies before 17 and the range is
// empty, not negative.
TEST_F(BacktestTest, AsOfQuartersRunFrom17ToFourBeforeTheLast) {
  struct RangeCase {
    int quarters, first, last, count;
  };
  for (RangeCase c : {RangeCase{20, 17, 16, 0}, {21, 17, 17, 1}, {25, 17, 21, 5}, {40, 17, 36, 20}}) {
    testdata::ResetAll();
    testdata::SetStock(1, testdata::Flat(c.quarters, 30, 20, 25));
    testdata::Derive();
    engine::AsOfRange r = engine::AsOfQuartersOf(1);
    EXPECT_EQ(r.last, c.last) << c.quarters;
    EXPECT_EQ(r.Count(), c.count) << c.quarters;
    std::vector<engine::BacktestForecast> f = engine::BacktestStock(1, {});
    // An empty choice runs 4 methods over 16 windows, so 40 quarters give 64 * 20 = 1280
    // forecasts.
    ASSERT_EQ(f.size(), static_cast<size_t>(4 * 16 * c.count)) << c.quarters;
    // Nothing to index when there are no forecasts.
    if (c.count == 0) continue;
    // Method, then window, then as-of quarter.
    EXPECT_EQ(f[0].method, engine::kMethodLN);
    // As-of quarters run fastest: the first Count() entries are window 1 of the first method, and
    // the entry after them starts window 2.
    EXPECT_EQ(f[static_cast<size_t>(c.count) - 1].asOf, c.last);
    EXPECT_EQ(f[static_cast<size_t>(c.count)].window, 2);
    EXPECT_EQ(f.back().method, engine::kMethodSP);
    EXPECT_EQ(f.back().window, 16);
  }
}

// The first two hand-computed stocks (hit in t+1, hit in t+4) and the SELL right
// and wrong ones, with window 1: the means and shares over them.
TEST_F(BacktestTest, SummaryTakesMeansAndSharesOverTheForecasts) {
  int s = 0;
  // The even cases are those meant for window 1; the odd ones expect window 16 and would not fit
  // this cell.
  for (int i : {0, 2, 4, 6}) {
    testdata::SetStock(++s, History(kCases[i].close17, kCases[i].after));
  }
  // A fifth stock with 20 quarters must add nothing, neither to the count nor to the divisor of
  // the means.
  testdata::SetStock(++s, testdata::Flat(20, 30, 20, 25));  // too short: no forecast
  testdata::Derive();
  std::vector<engine::BacktestCell> cells = engine::BacktestSummary(Only(engine::kMethodLN, 1));
  ASSERT_EQ(cells.size(), 1u);
  const engine::BacktestFigures& f = cells[0].figures;
  EXPECT_EQ(f.forecasts, 4);
  // The mean error takes sizes without sign while the bias below keeps the sign, so errors on
  // either side can cancel in the bias only.
  EXPECT_NEAR(f.mapeHigh, (15.384615 + 11.111111 + 20 + 15.384615) / 4, 1e-6);
  EXPECT_NEAR(f.biasLow, (-9.090909 - 20 - 20 - 9.090909) / 4, 1e-6);
  // The stock with zero range counts as a 0 and stays in the divisor: 350 / 4 = 87.5.
  EXPECT_NEAR(f.rangeErrorLow, (50 + 250 + 0 + 50) / 4.0, 1e-6);
  EXPECT_EQ(f.fixedBracket.buys, 2);
  EXPECT_NEAR(f.fixedBracket.buyTargetHit, 100, 1e-9);
  EXPECT_NEAR(f.fixedBracket.buyGross, 28.571429, 1e-6);
  // The hold figure covers the two bought stocks only, not all four forecasts.
  EXPECT_NEAR(f.fixedBracket.buyHold, (14.285714 + 9.523810) / 2, 1e-6);
  EXPECT_EQ(f.fixedReturn.buys, 2);
  // The fixed-return target of 27.78 is reached by the high of 28 in the first stock but not by
  // the 27 in the second, which is one of two.
  EXPECT_NEAR(f.fixedReturn.buyTargetHit, 50, 1e-9);
  EXPECT_NEAR(f.fixedReturn.buyNet, 0.65 * (32.275132 + 9.523810) / 2, 1e-6);
  EXPECT_EQ(f.fixedBracket.sells, 2);
  EXPECT_NEAR(f.fixedBracket.sellRight, 50, 1e-9);
  // A wrong SELL counts against the right one: (7.142857 - 3.571429) / 2 is about 1.79.
  EXPECT_NEAR(f.fixedBracket.sellAvoided, (7.142857 - 3.571429) / 2, 1e-6);
}

// A tally that was given nothing must report 0 instead of dividing by a count of zero, which would
// give NaN.
TEST_F(BacktestTest, EmptySetsGiveZero) {
  engine::BacktestFigures f = engine::BacktestTally().Figures();
  EXPECT_EQ(f.forecasts, 0);
  for (double v : {f.mapeHigh, f.biasLow, f.rangeErrorHigh, f.fixedBracket.buyTargetHit, f.fixedReturn.sellRight,
                   f.fixedReturn.sellAvoided})
    EXPECT_EQ(v, 0.0);
}

// Cells are ranked by the mean of the high and low errors. Only a strictly smaller mean replaces
// the best so far, so with methods and windows in ascending order a tie goes to the earlier
// method, then to the smaller window.
TEST_F(BacktestTest, BestCellIsTheSmallestMeanErrorEarliestOnTies) {
  // Builds a cell with just the figures the ranking needs. It has one forecast unless told
  // otherwise, because cells without forecasts are passed over.
  auto cell = [](int16_t m, int16_t w, double high, double low, int n = 1) {
    engine::BacktestCell c{m, w, {}};
    c.figures.forecasts = n;
    c.figures.mapeHigh = high;
    c.figures.mapeLow = low;
    return c;
  };
  struct BestCase {
    const char* name;
    std::vector<engine::BacktestCell> cells;
    int best;
  };
  // In the first case the means are 10, 8 and 9, so index 1 wins although its low error is the
  // largest. In the fourth, the zeros of an empty cell would win if it were not skipped; when no
  // cell has forecasts the answer is -1.
  const BestCase cases[] = {
      {"smallest mean", {cell(1, 1, 10, 10), cell(1, 2, 4, 12), cell(2, 1, 9, 9)}, 1},
      {"tie: earlier method", {cell(1, 5, 9, 11), cell(2, 1, 10, 10)}, 0},
      {"tie: smaller window", {cell(3, 2, 5, 5), cell(3, 7, 6, 4)}, 0},
      {"cells without forecasts do not count", {cell(1, 1, 0, 0, 0), cell(4, 16, 30, 30)}, 1},
      {"no forecasts at all", {cell(1, 1, 0, 0, 0)}, -1},
  };
  for (const BestCase& c : cases) EXPECT_EQ(engine::BestCell(c.cells), c.best) << c.name;
}

// ---- the NAIVE baseline ----

// Quarters 1..13 at 30 / 20, then four quarters that move, judged by quarter 21.
std::vector<Quarter> MovingLastYear() {
  // As of quarter 17 the last four quarters are 14..17, with highs 31, 29, 33, 30 and lows 19, 21,
  // 22, 18. The extremes fall in different quarters, so neither can be taken from quarter 17 alone
  // or from one quarter for both.
  std::vector<Quarter> q = testdata::Flat(13, 30, 20, 25);
  q.insert(q.end(), {{31, 19, 25}, {29, 21, 25}, {33, 22, 25}, {30, 18, 25}});
  q.insert(q.end(), {kQuiet, kQuiet, kQuiet, {26, 22, 24}});
  return q;
}

TEST_F(BacktestTest, NaiveProjectsTheHighestHighAndLowestLowOfTheLastFourQuarters) {
  testdata::SetStock(1, MovingLastYear());
  testdata::Derive();
  // The third member of the choice asks for NAIVE, which comes after the forecasts of the chosen
  // methods.
  const std::vector<engine::BacktestForecast> f = engine::BacktestStock(1, {{engine::kMethodLN}, {1}, true});
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].method, engine::kMethodLN);
  const engine::BacktestForecast& naive = f[1];
  EXPECT_EQ(naive.method, engine::kMethodNaive);
  // NAIVE has no window to vary; 0 keeps it apart from the real windows 1..16.
  EXPECT_EQ(naive.window, 0);
  EXPECT_EQ(naive.asOf, 17);
  ExpectNear(naive.projectedHigh, 33, "PH: quarter 16's high");
  ExpectNear(naive.projectedLow, 18, "PL: quarter 17's low");
  ExpectNear(naive.highError, 26.923077, "eH: (33 - 26) / 26");
  ExpectNear(naive.lowError, -18.181818, "eL: (18 - 22) / 22");
  ExpectNear(naive.highRangeError, 175, "rH: 7 / 4");
  ExpectNear(naive.lowRangeError, -100, "rL: -4 / 4");
  ExpectNear(naive.hold, -4, "hold: 25 to 24");
  // NAIVE is judged on its projection only. Its signals stay empty, so it adds no buys or sells to
  // the summary.
  EXPECT_EQ(naive.fixedBracket.signal, "");
  EXPECT_EQ(naive.fixedReturn.signal, "");
}

// Before quarter 4 there are fewer than four quarters to look at. Quarter 1 holds the lowest low,
// 19: it still counts as of quarter 4, but as of quarter 5 the span is 2..5 and the low becomes
// 20.
TEST_F(BacktestTest, NaiveTakesFewerQuartersAtTheStartOfTheHistory) {
  std::vector<Quarter> q = testdata::Flat(21, 30, 20, 25);
  q[0] = {28, 19, 25};
  q[1] = {27, 21, 25};
  testdata::SetStock(1, q);
  testdata::Derive();
  const struct {
    int t;
    double high, low;
  } cases[] = {{1, 28, 19}, {2, 28, 19}, {4, 30, 19}, {5, 30, 20}};
  for (const auto& c : cases) {
    const engine::BacktestForecast f = engine::NaiveForecast(1, c.t);
    EXPECT_EQ(f.projectedHigh, c.high) << c.t;
    EXPECT_EQ(f.projectedLow, c.low) << c.t;
  }
}

TEST_F(BacktestTest, TheRatioToNaiveIsTheMapeOverNaivesOnTheSameForecasts) {
  // The first hand-computed case: NAIVE and LN over 1 quarter both project 30 / 20,
  // LN over 16 quarters 31 / 20, against 26 / 22. The too short stock counts for none.
  testdata::SetStock(1, History(kCases[0].close17, kCases[0].after));
  // With 20 quarters this stock has no forecast, so it must not enter NAIVE's mean either; the
  // ratio would then compare different sets.
  testdata::SetStock(2, testdata::Flat(20, 30, 20, 25));
  testdata::Derive();
  // One method with two windows gives two cells, and NAIVE's cell follows them at index 2.
  const std::vector<engine::BacktestCell> cells = engine::BacktestSummary({{engine::kMethodLN}, {1, 16}, true});
  ASSERT_EQ(cells.size(), 3u);
  const engine::BacktestCell& naive = cells[2];
  EXPECT_TRUE(naive.Naive());
  EXPECT_EQ(engine::NaiveCell(cells), 2);
  EXPECT_EQ(naive.figures.forecasts, 1);
  EXPECT_NEAR(naive.figures.mapeHigh, 15.384615, 1e-6);
  // The ratio is an optional and stays empty here, which is different from a ratio of 1.
  EXPECT_FALSE(naive.figures.mapeHighVsNaive) << "NAIVE has no ratio to itself";
  EXPECT_EQ(naive.figures.fixedBracket.buys + naive.figures.fixedBracket.sells, 0) << "no signals";
  const engine::BacktestFigures& w1 = cells[0].figures;
  const engine::BacktestFigures& w16 = cells[1].figures;
  EXPECT_NEAR(w1.mapeHighVsNaive.value(), 1, 1e-12);
  EXPECT_NEAR(w1.mapeLowVsNaive.value(), 1, 1e-12);
  // In figures of the summary this is 19.230769 / 15.384615; the realised 26 cancels out.
  EXPECT_NEAR(w16.mapeHighVsNaive.value(), 1.25, 1e-12);  // (31 - 26) / (30 - 26)
  EXPECT_NEAR(w16.mapeLowVsNaive.value(), 1, 1e-12);
  // The ratio of the two mean errors, not the mean of the two ratios: 28.321678 / 24.475524 is
  // about 1.157, whereas the mean of 1.25 and 1 would be 1.125.
  EXPECT_NEAR(w16.meanErrorVsNaive.value(), (19.230769 + 9.090909) / (15.384615 + 9.090909), 1e-6);
  EXPECT_EQ(engine::BestCell(cells), 0) << "NAIVE ties window 1 but is never the best fit";
}

// The ratio is left empty in two situations: NAIVE's error is zero, or no NAIVE cell was computed.
// The second half drops NAIVE from the choice, and NaiveCell then reports -1.
TEST_F(BacktestTest, NoRatioWhenNaiveIsExactOrAbsent) {
  // Flat prices that stay flat: NAIVE's error is 0, so a ratio would divide by it.
  testdata::SetStock(1, testdata::Flat(21, 30, 20, 25));
  testdata::Derive();
  std::vector<engine::BacktestCell> cells = engine::BacktestSummary({{engine::kMethodLN}, {1}, true});
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1].figures.mapeHigh, 0);
  EXPECT_FALSE(cells[0].figures.mapeHighVsNaive);
  cells = engine::BacktestSummary(Only(engine::kMethodLN, 1));
  ASSERT_EQ(cells.size(), 1u) << "no NAIVE unless asked for";
  EXPECT_FALSE(cells[0].figures.mapeLowVsNaive);
  EXPECT_EQ(engine::NaiveCell(cells), -1);
}

// ---- no look-ahead and no lasting change, on the sample data ----

class SampleBacktestTest : public BacktestTest {
 protected:
  void SetUp() override {
    BacktestTest::SetUp();
    // The base class opened the bands; tests on the sample run with the default criteria instead.
    vocab::SetDefaultCriteria();
    // A failed load ends the set-up as a fatal failure, and googletest then does not run the test
    // body on an empty store.
    ASSERT_EQ(stock::LoadStockDataFromFile(VT_SAMPLE_DAT).outcome, stock::LoadOutcome::loaded);
    testdata::Derive();
  }
  // The forecasts of stock s as of quarter t, every method and window, and NAIVE's.
  static std::vector<engine::BacktestForecast> AsOf(int s, int t) {
    std::vector<engine::BacktestForecast> out;
    // Runs the whole backtest of the stock and keeps one as-of quarter, so the order by method and
    // window is preserved and two results can be compared index by index.
    for (const engine::BacktestForecast& f : engine::BacktestStock(s, {{}, {}, true}))
      if (f.asOf == t) out.push_back(f);
    return out;
  }
  // Raises every price of stock s in quarters from..to by `dollars`.
  static void Raise(int s, int from, int to, int dollars) {
    // Only the dollar bytes change, so high, low and close move by the same amount and the range
    // of a quarter stays as it was. The sum is cut to a byte, so prices have to stay below 256.
    stock::StockStore& st = stock::stockStore;
    for (int q = from; q <= to; ++q)
      for (auto* table : {&st.highDollars, &st.lowDollars, &st.priceDollars})
        (*table)[s][q] = static_cast<uint8_t>((*table)[s][q] + dollars);
  }
};

// Compares with == on purpose: the same input must give the same bits, and a tolerance could hide
// a small influence.
bool SameOutcome(const engine::StrategyOutcome& a, const engine::StrategyOutcome& b) {
  return a.signal == b.signal && a.sellingPrice == b.sellingPrice && a.targetHit == b.targetHit &&
         a.gross == b.gross && a.net == b.net && a.sellRight == b.sellRight && a.avoided == b.avoided;
}

// Leaves out method, window and as-of quarter. Callers pair forecasts by index, and where the
// order itself is in question they compare those three as well.
bool SameForecast(const engine::BacktestForecast& a, const engine::BacktestForecast& b) {
  return a.projectedHigh == b.projectedHigh && a.projectedLow == b.projectedLow && a.realisedHigh == b.realisedHigh &&
         a.realisedLow == b.realisedLow && a.highError == b.highError && a.lowError == b.lowError &&
         a.highRangeError == b.highRangeError && a.lowRangeError == b.lowRangeError && a.hold == b.hold &&
         SameOutcome(a.fixedBracket, b.fixedBracket) && SameOutcome(a.fixedReturn, b.fixedReturn);
}

TEST_F(SampleBacktestTest, PricesAfterTheJudgedQuarterChangeNothing) {
  const int s = 7;
  // The first and a middle as-of quarter, and a late one that still has quarters behind its
  // judging quarter to change: for 31 that is quarter 36 onwards.
  for (int t : {17, 25, 31}) {
    SCOPED_TRACE(t);
    // Loads the sample again, because the prices raised in the previous round would otherwise
    // remain in the store.
    SetUp();
    std::vector<engine::BacktestForecast> before = AsOf(s, t);
    // 4 methods times 16 windows, and one NAIVE forecast at the end.
    ASSERT_EQ(before.size(), 64u + 1);
    EXPECT_EQ(before.back().method, engine::kMethodNaive);
    // Quarter t + 4 is the last one that may count, so the change starts right behind it.
    Raise(s, t + 5, stock::quarterCount[s], 3);
    std::vector<engine::BacktestForecast> after = AsOf(s, t);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(SameForecast(before[i], after[i])) << i;
  }
}

// The counterpart of the test above: quarters 26..29 may change how the forecast of quarter 25 is
// judged, but neither the projection nor the signals, which must rest on quarters up to 25.
TEST_F(SampleBacktestTest, TheFourJudgingQuartersChangeOnlyTheRealisedFiguresAndOutcomes) {
  const int s = 7, t = 25;
  std::vector<engine::BacktestForecast> before = AsOf(s, t);
  Raise(s, t + 1, t + 4, 5);
  std::vector<engine::BacktestForecast> after = AsOf(s, t);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].projectedHigh, before[i].projectedHigh) << i;
    EXPECT_EQ(after[i].projectedLow, before[i].projectedLow) << i;
    EXPECT_EQ(after[i].fixedBracket.signal, before[i].fixedBracket.signal) << i;
    EXPECT_EQ(after[i].fixedReturn.signal, before[i].fixedReturn.signal) << i;
    // The realised high is that of quarter 29, which was raised by 5 dollars.
    EXPECT_EQ(after[i].realisedHigh, before[i].realisedHigh + 5) << i;
    // The close of quarter 29 went up while the one of quarter 25, from which hold is measured,
    // did not.
    EXPECT_NE(after[i].hold, before[i].hold) << i;
  }
}

// The program's engine state after an evaluation of stock 5 (SP over 5 quarters),
// with a screening result the backtest's own screening overwrites.
void LeaveAnEvaluation() {
  // The evaluation works on the current stock with the method and window set here, so these three
  // have to be set before it is called.
  stock::currentStock = 5;
  engine::projectionMethod = engine::kMethodSP;
  engine::projectionWindow = 5;
  engine::EvaluateStock();
  engine::TestCriteria();
  // Set by hand after the screening, and combined with a pass, so that a result written by the
  // backtest's own screening can be told from this one.
  engine::rejectedBy = vocab::kCurrentPrice;
  engine::passesCriteria = 1;
  // With stock 9 current and stock 5 evaluated, a backtest that merely evaluated the current stock
  // again at its end would leave the wrong figures behind and be noticed.
  stock::currentStock = 9;  // a stock other than the one evaluated
}

TEST_F(SampleBacktestTest, LeavesTheStoreAndTheEngineAsItFoundThem) {
  LeaveAnEvaluation();
  // Copies taken by value before the run: store, counts, engine state and the settings outside
  // that state are all compared afterwards.
  const stock::StockStore store = stock::stockStore;
  const stock::PerStock<int16_t> counts = stock::quarterCount;
  const engine::State engineState = engine::state;
  const int16_t lastQuarter = stock::lastQuarter, bracket = vocab::fixedBracketPercent;
  const int16_t fixedReturn = vocab::fixedReturnPercent;

  // The empty choice covers every method and window, so whatever any of them writes has to be put
  // back.
  engine::BacktestSummary({});

  EXPECT_TRUE(engine::state == engineState) << "the engine state is not given back whole";
  EXPECT_EQ(stock::quarterCount, counts);
  EXPECT_EQ(stock::stockStore.growthPerYear, store.growthPerYear);
  EXPECT_EQ(stock::stockStore.lastYearChange, store.lastYearChange);
  EXPECT_EQ(stock::stockStore.lastQuarterChange, store.lastQuarterChange);
  EXPECT_EQ(stock::stockStore.maxHighDollars, store.maxHighDollars);
  EXPECT_EQ(stock::stockStore.priceDollars, store.priceDollars);
  EXPECT_EQ(stock::currentStock, 9);
  EXPECT_EQ(stock::lastQuarter, lastQuarter);
  EXPECT_EQ(vocab::fixedBracketPercent, bracket);
  EXPECT_EQ(vocab::fixedReturnPercent, fixedReturn);
}

// A backtest given a State of its own works on that one only, gives it back as it
// was, and finds what a backtest on the program's state finds.
TEST_F(SampleBacktestTest, OnAStateOfItsOwnLeavesTheProgramStateAlone) {
  LeaveAnEvaluation();
  const engine::State program = engine::state;
  engine::State own;
  // The fresh state takes over the quarter dates so that both runs start from the same ones.
  own.quarterDate = program.quarterDate;
  // Differs from the SP that LeaveAnEvaluation put into the program's state, so a mix-up of the
  // two states shows in the comparisons.
  own.projectionMethod = engine::kMethodAV;
  const engine::State ownBefore = own;

  const std::vector<engine::BacktestForecast> onOwn = engine::BacktestStock(7, {}, own);

  EXPECT_TRUE(engine::state == program) << "the program's state was written";
  EXPECT_TRUE(own == ownBefore) << "the given state is not given back whole";
  // Run second, on the program's state, as the reference for the forecasts found on the separate
  // one.
  const std::vector<engine::BacktestForecast> onProgram = engine::BacktestStock(7, {});
  ASSERT_EQ(onOwn.size(), onProgram.size());
  for (size_t i = 0; i < onOwn.size(); ++i) EXPECT_TRUE(SameForecast(onOwn[i], onProgram[i])) << i;
}

// On any number of threads every stock's forecasts are those of BacktestStock on
// its own, handed over once each in stock order, the summary's figures are the
// same to the last bit, and the program's state and globals are left as they were.
TEST_F(SampleBacktestTest, AnyNumberOfThreadsGivesTheSameForecastsInStockOrder) {
  LeaveAnEvaluation();
  const engine::State program = engine::state;
  const int16_t lastQuarter = stock::lastQuarter, bracket = vocab::fixedBracketPercent;
  const stock::PerStock<int16_t> counts = stock::quarterCount;
  const engine::BacktestChoice choice{{engine::kMethodLN, engine::kMethodSP}, {1, 7, 16}};
  std::vector<std::vector<engine::BacktestForecast>> alone;
  // The reference: each stock backtested by itself, with stock s at index s - 1.
  for (int s = 1; s <= stock::stockCount; ++s) alone.push_back(engine::BacktestStock(s, choice));
  // The summary on one thread, against which the other thread counts are compared.
  const std::vector<engine::BacktestCell> summary = engine::BacktestSummary({}, 1);
  for (int threads : {1, 2, 3, 8, 0}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    std::vector<int> order;
    // Atomic because the callback that counts it may run on several threads at once. The vector
    // above has no lock: the test relies on the forecasts being handed over one stock at a time.
    std::atomic<int> prepared{0};
    engine::BacktestEachStock(
        choice, threads,
        [&](int s, std::vector<engine::BacktestForecast>& forecasts) {
          // Recorded before the checks, because a failing ASSERT returns from this lambda and the
          // stock would be missing from the order.
          order.push_back(s);
          const std::vector<engine::BacktestForecast>& want = alone[static_cast<size_t>(s - 1)];
          ASSERT_EQ(forecasts.size(), want.size()) << s;
          for (size_t i = 0; i < want.size(); ++i)
            ASSERT_TRUE(SameForecast(forecasts[i], want[i]) && forecasts[i].method == want[i].method &&
                        forecasts[i].window == want[i].window && forecasts[i].asOf == want[i].asOf)
                << "stock " << s << ", forecast " << i;
        },
        engine::state, [&](int, std::vector<engine::BacktestForecast>&) { ++prepared; });
    // Comparing with the full list 1..stockCount finds a stock that is left out, handed over twice
    // or out of turn.
    std::vector<int> every(static_cast<size_t>(stock::stockCount));
    std::iota(every.begin(), every.end(), 1);
    EXPECT_EQ(order, every);
    EXPECT_EQ(prepared.load(), stock::stockCount);
    const std::vector<engine::BacktestCell> cells = engine::BacktestSummary({}, threads);
    ASSERT_EQ(cells.size(), summary.size());
    // Floating-point sums depend on the order of adding, so figures equal to the last bit require
    // the forecasts to be added up in the same order on every thread count.
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_TRUE(cells[i].figures == summary[i].figures) << i;
    EXPECT_TRUE(engine::state == program) << "the program's state was written";
    EXPECT_EQ(stock::quarterCount, counts);
    EXPECT_EQ(stock::currentStock, 9);
    EXPECT_EQ(stock::lastQuarter, lastQuarter);
    EXPECT_EQ(vocab::fixedBracketPercent, bracket);
  }
}

// A use that throws ends the backtest with its exception on any number of
// threads: no later stock is used and the program's state is left as it was.
TEST_F(SampleBacktestTest, AUseThatThrowsEndsTheBacktestWithItsException) {
  LeaveAnEvaluation();
  const engine::State program = engine::state;
  for (int threads : {1, 4}) {
    std::vector<int> used;
    auto use = [&](int s, std::vector<engine::BacktestForecast>&) {
      // Noted before the throw, so stock 5 itself belongs to the expected list.
      used.push_back(s);
      if (s == 5) throw std::runtime_error("stop");
    };
    // The exception has to reach the caller even if other threads are still at work on later
    // stocks.
    EXPECT_THROW(engine::BacktestEachStock(engine::BacktestChoice{{engine::kMethodLN}, {4}}, threads, use),
                 std::runtime_error);
    // Forecasts for stocks after 5 may already have been computed on four threads, but they must
    // not be handed over.
    EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 4, 5})) << threads << " threads";
    EXPECT_TRUE(engine::state == program);
    EXPECT_EQ(stock::currentStock, 9);
  }
}

TEST_F(SampleBacktestTest, TheSampleGivesTwentyForecastsAStockForEveryMethodAndWindow) {
  std::vector<engine::BacktestCell> cells = engine::BacktestSummary({});
  ASSERT_EQ(cells.size(), 64u);
  for (const engine::BacktestCell& c : cells) {
    // All 134 stocks of the sample give as-of quarters 17..36, so each cell has 134 * 20 = 2680
    // forecasts.
    EXPECT_EQ(c.figures.forecasts, 134 * 20) << c.method << "/" << c.window;
    EXPECT_TRUE(std::isfinite(c.figures.MeanError()));
    // A share in percent. It is 0 for a cell without any BUY, so the lower bound holds there too.
    EXPECT_GE(c.figures.fixedBracket.buyTargetHit, 0);
    EXPECT_LE(c.figures.fixedBracket.buyTargetHit, 100);
  }
}

}  // namespace
