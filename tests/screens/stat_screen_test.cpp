// The STAT screen driven through the harness: the figures of the fixture's
// stocks against values worked out from the formulas, the ROR choice and the
// recommendation colours, the crossover case, paging, method and window
// changes and the chart scale.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/projection.h"
#include "data/selection.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "screens/stat_screen.h"
#include "tests/screens/stat_fixture.h"
#include "tests/support/fresh_program.h"
#include "tests/support/golden.h"
#include "ui/colors.h"
#include "ui/controls.h"

namespace {

using statfix::ShownAt;

constexpr int kText = 14;  // textColor of the start-up colours (yellow)
constexpr int kBuy = 12;   // light red
constexpr int kSell = 11;  // light cyan

class StatScreenTest : public support::FreshProgram {};

// "key down" n times (the LIST cursor to stock n + 1), then F3.
std::string ToStock(int n) {
  std::string script;
  for (int i = 1; i < n; ++i) script += "key down\n";
  return script + "key f3\n";
}

void ExpectShown(double a, int b, const std::string& text, int color) {
  const statfix::Drawn d = ShownAt(a, b);
  EXPECT_EQ(d.text, text) << "at (" << a << " col, " << b << " row)";
  EXPECT_EQ(d.color, color) << "colour of \"" << text << "\" at (" << a << " col, " << b << " row)";
}

// ---- the figures of one stock ----

struct StockCase {
  const char* label;
  int position;                   // in the selection list
  const char* currentPrice;       // (16 col, 7 row)
  const char* fbRecommendation;   // (8 col, 14 row)
  const char* frRecommendation;   // (20 col, 14 row)
  int recommendationColor;        // both strategies agree in every case here
  const char* fbGross;            // (8 col, 19 row)
  const char* fbNet;              // (8 col, 22 row)
  const char* frGross;            // (20 col, 19 row)
  const char* frNet;              // (20 col, 22 row)
  const char* averageLowError;    // (8 col, 32 row)
  const char* lastQuarterChange;  // (12 col, 30 row), after its label
  const char* growth;             // (12 col, 32 row), after its label
};

std::ostream& operator<<(std::ostream& out, const StockCase& c) { return out << c.label; }

// Every stock projects 32 and 16. Fixed bracket (40 %): mid 24, t = 16 * 0.4 / 2
// = 3.2, buy 20.80, sell 27.20, ROR 6.4 / 20.8 = 30.77 %. Fixed return (25 %):
// r = 0.25 * 24 / 2.25 = 2.667, buy 21.33, sell 26.67, bracket 5.333 / 16 = 33.33 %.
// Net = 65 % of gross (tax and commission 35 %).
// clang-format off
const StockCase kStockCases[] = {
  // BUY at 20: (27.2 - 20) / 20 = 36 %, net 23.4; (26.667 - 20) / 20 = 33.33 %, net 21.67.
  // Growth (20 - 19) / 19 / 40 * 400 = 0.53.
  {"Buy", 1, "  20.00$", "BUY", "BUY", kBuy,
   "  36.00%", "  23.40%", "  33.33%", "  21.67%", "   0.00%", "   0.00%", "   0.53%"},
  // SELL at 27.75: (27.75 - 20.8) / 20.8 = 33.41 %, net 21.72; (27.75 - 21.333) / 21.333
  // = 30.08 %, net 19.55. Change (27.75 - 20) / 20 = 38.75 %; growth 8.75 / 19 * 10 = 4.61.
  {"Sell", 2, "  27.75$", "SELL", "SELL", kSell,
   "  33.41%", "  21.72%", "  30.08%", "  19.55%", "   0.00%", "  38.75%", "   4.61%"},
  // 28.375 is above both selling prices, but the change of 41.875 % fails LAST YEAR
  // CHANGE: NO ACTION, with the sell-case figures (28.375 - 20.8) / 20.8 = 36.42 %,
  // net 23.67, and (28.375 - 21.333) / 21.333 = 33.01 %, net 21.46.
  {"VetoedAboveSellingPrice", 3, "  28.38$", "NO ACTION", "NO ACTION", kText,
   "  36.42%", "  23.67%", "  33.01%", "  21.46%", "   0.00%", "  41.88%", "   4.93%"},
  // 24 lies between the prices: NO ACTION with the buy-case figures (27.2 - 24) / 24
  // = 13.33 %, net 8.67, and (26.667 - 24) / 24 = 11.11 %, net 7.22. The low of 15 at
  // quarter 34 gives low errors of +1 / 12 (quarter 34) and -4/3 / 13 (quarter 38):
  // (8.333 - 10.256) / 8 = -0.24 %.
  {"NoActionBetweenThePrices", 4, "  24.00$", "NO ACTION", "NO ACTION", kText,
   "  13.33%", "   8.67%", "  11.11%", "   7.22%", "  -0.24%", "  20.00%", "   2.63%"},
};
// clang-format on

class StatFiguresTest : public support::FreshProgram, public ::testing::WithParamInterface<StockCase> {};

TEST_P(StatFiguresTest, ShowsTheEvaluationOfTheStock) {
  const StockCase& c = GetParam();
  statfix::Run(ToStock(c.position));
  ExpectShown(16, 5, "  32.00$", kText);
  ExpectShown(16, 6, "  16.00$", kText);
  ExpectShown(16, 7, c.currentPrice, kText);
  ExpectShown(17, 8, "15", kText);
  ExpectShown(8, 10, "  40.00%", kText);
  ExpectShown(8, 11, "  30.77%", kText);
  ExpectShown(8, 12, "  27.20$", kText);
  ExpectShown(8, 13, "  20.80$", kText);
  ExpectShown(20, 10, "  25.00%", kText);
  ExpectShown(20, 11, "  33.33%", kText);
  ExpectShown(20, 12, "  26.67$", kText);
  ExpectShown(20, 13, "  21.33$", kText);
  ExpectShown(8, 14, c.fbRecommendation, c.recommendationColor);
  ExpectShown(20, 14, c.frRecommendation, c.recommendationColor);
  ExpectShown(8, 19, c.fbGross, c.recommendationColor);
  ExpectShown(8, 22, c.fbNet, c.recommendationColor);
  ExpectShown(20, 19, c.frGross, c.recommendationColor);
  ExpectShown(20, 22, c.frNet, c.recommendationColor);
  ExpectShown(8, 29, "   0.00%", kText);
  ExpectShown(8, 30, "   0.00%", kText);
  ExpectShown(8, 31, "   0.00%", kText);
  ExpectShown(8, 32, c.averageLowError, kText);
  ExpectShown(12, 28, "EST. TAX AND COMM. ----->   35.00%", kText);
  ExpectShown(12, 30, std::string("CHANGE FROM LAST QTR ---> ") + c.lastQuarterChange, kText);
  ExpectShown(12, 31, std::string("CHANGE FROM LAST YEAR --> ") + c.lastQuarterChange, kText);
  ExpectShown(12, 32, std::string("AVG GROWTH PER YEAR ----> ") + c.growth, kText);
}

INSTANTIATE_TEST_SUITE_P(Stocks, StatFiguresTest, ::testing::ValuesIn(kStockCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StatScreenTest, ShowsTheStockAndTheFixedTexts) {
  statfix::Run(ToStock(1));
  // The name is cut after the first of its two consecutive spaces.
  ExpectShown(13, 2, "ALPHA ", kText);
  ExpectShown(1, 2, "SYMBOL = ALP", kText);
  ExpectShown(1, 3, "OIL/GAS", kText);
  ExpectShown(7, 5, "1992.75 PROJECTED HIGH ---->", kText);
  ExpectShown(7, 6, "1992.75 PROJECTED LOW ----->", kText);
  ExpectShown(7, 7, "1991.75 CURRENT PRICE ----->", kText);
  ExpectShown(7, 8, "1991.75 PE RATIO ---------->", kText);
  ExpectShown(1, 14, "RECOMMENDATION ---->   ", kText);
  ExpectShown(13, 11, "VARIABLE BRACKET --> ", kText);
  ExpectShown(1, 32, "8 QTR AVERAGE LOW --->", kText);
}

TEST_F(StatScreenTest, TheHeadingIsInTheTextColourWhicheverMethodIsPressed) {
  // With SP pressed the last button drawn before the heading has a label in the menu colour.
  statfix::Run("key f3\ntype f\ntype f\ntype f\nkey pgdn\n");
  ExpectShown(13, 2, "BETA SELL", kText);
}

TEST_F(StatScreenTest, ACrossoverShowsZeroPricesAndNoCharts) {
  statfix::Run(ToStock(5));
  for (const auto& [a, b] : std::vector<std::pair<int, int>>{{16, 5}, {16, 6}, {8, 12}, {8, 13}, {20, 12}, {20, 13}})
    ExpectShown(a, b, "   0.00$", kText);
  ExpectShown(16, 7, "  10.00$", kText);
  int crossovers = 0;
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.text != "CROSSOVER ERROR") continue;
    ++crossovers;
    EXPECT_EQ(t.color, graph::LightRed);
    EXPECT_EQ(t.font, graph::SmallFont);
    EXPECT_EQ(t.size, 5);
  }
  EXPECT_EQ(crossovers, 2);
}

// ---- what rejects the stock ----

TEST_F(StatScreenTest, NamesWhatRejectsTheStockBelowTheRecommendations) {
  struct Case {
    int stock;
    const char* shown;  // at (1 col, 15 row); empty: nothing
  };
  const Case cases[] = {
      {1, ""},                                           // BUY in both: nothing rejects it
      {3, "REJECTED BY -------> LAST QTR CHANGE"},       // the change of 41.875 %
      {4, ""},                                           // NO ACTION between the prices, not rejected
      {5, "REJECTED BY -------> PE RATIO"},              // its P/E of 0 is judged before its flat prices
  };
  for (const Case& c : cases) {
    statfix::Run(ToStock(c.stock));
    EXPECT_EQ(statfix::ShownAt(1, 15).text, c.shown) << c.stock;
    if (*c.shown) {
      EXPECT_EQ(statfix::ShownAt(1, 15).color, kText) << c.stock;
    }
  }
}

TEST_F(StatScreenTest, TheRejectionIsRedoneWithTheWindow) {
  // Window 1 projects from one quarter: the last change still rejects CHI, and
  // the line is drawn again (after its erasure) with the figures.
  statfix::Run(ToStock(3) + "key up\n");
  const std::vector<statfix::Drawn> drawn = statfix::TextsAt(1, 15);
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_EQ(drawn[drawn.size() - 2].color, 1) << "erased in the background colour";
  EXPECT_EQ(drawn.back().text, "REJECTED BY -------> LAST QTR CHANGE");
  EXPECT_EQ(drawn.back().color, kText);
}

// ---- paging ----

// Names shown at the top of the page, in order.
std::vector<std::string> NamesShown() {
  std::vector<std::string> names;
  for (const statfix::Drawn& d : statfix::TextsAt(13, 2)) names.push_back(d.text);
  return names;
}

TEST_F(StatScreenTest, PagingWrapsRoundTheSelection) {
  // The selection ends with the composite of all industries.
  statfix::Run("key f3\nkey pgup\nkey pgdn\nkey pgdn\n");
  EXPECT_EQ(NamesShown(), (std::vector<std::string>{"ALPHA ", "ALL INDUSTRIES", "ALPHA ", "BETA SELL"}));
}

TEST_F(StatScreenTest, TheBackAndForwardButtonsPage) {
  const ui::Button& b = ui::controls.back;
  const ui::Button& f = ui::controls.forward;
  statfix::Run("key f3\nclick " + std::to_string((b.x1 + b.x2) / 2) + " " + std::to_string((b.y1 + b.y2) / 2) +
               "\nclick " + std::to_string((f.x1 + f.x2) / 2) + " " + std::to_string((f.y1 + f.y2) / 2) + "\n");
  EXPECT_EQ(NamesShown(), (std::vector<std::string>{"ALPHA ", "ALL INDUSTRIES", "ALPHA "}));
}

// ---- window and method ----

// Whether a button shows pressed now: its left bevel is dark gray then, light gray raised.
bool Pressed(const ui::Button& b) { return statfix::PixelAt(b.x1 + 3, (b.y1 + b.y2) / 2) == graph::DarkGray; }

std::string ClickIn(const ui::Button& b, int dy = 0) {
  return "click " + std::to_string((b.x1 + b.x2) / 2) + " " + std::to_string((b.y1 + b.y2) / 2 + dy) + "\n";
}

struct WindowCase {
  const char* label;
  std::string script;  // after F3
  int window;
};

std::ostream& operator<<(std::ostream& out, const WindowCase& c) { return out << c.label; }

class StatWindowTest : public support::FreshProgram, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(StatWindowTest, SelectsTheWindow) {
  statfix::Run("key f3\n" + GetParam().script);
  EXPECT_EQ(engine::projectionWindow, GetParam().window);
  for (int i = 1; i <= ui::kNumberCount; ++i)
    EXPECT_EQ(Pressed(ui::controls.number[i]), i == GetParam().window) << i;
}

std::vector<WindowCase> WindowCases() {
  ui::LayOutControls(639, 479);
  const auto& n = ui::controls.number;
  return {
      {"ClickOnOne", ClickIn(n[1]), 1},
      {"UpFromOneWrapsToSixteen", ClickIn(n[1]) + "key up\n", 16},
      {"DownFromSixteenWrapsToOne", ClickIn(n[16]) + "key down\n", 1},
      {"UpFromTwelve", "key up\n", 11},
      // Button 5 ends on the row where button 6 begins: that row is neither.
      {"ClickOnTheBorderChangesNothing", "click " + std::to_string((n[5].x1 + n[5].x2) / 2) + " " +
                                             std::to_string(n[5].y2) + "\n", 12},
  };
}

INSTANTIATE_TEST_SUITE_P(Window, StatWindowTest, ::testing::ValuesIn(WindowCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// Times the projected-high figure was drawn in the background colour (erased).
int ErasedHighs() {
  int erased = 0;
  for (const statfix::Drawn& d : statfix::TextsAt(16, 5)) erased += d.color == ui::colors.backColor;
  return erased;
}

TEST_F(StatScreenTest, AClickOnTheBorderStillRedrawsTheFigures) {
  ui::LayOutControls(639, 479);
  const ui::Button& n5 = ui::controls.number[5];
  statfix::Run("key f3\nclick " + std::to_string((n5.x1 + n5.x2) / 2) + " " + std::to_string(n5.y2) + "\n");
  EXPECT_EQ(ErasedHighs(), 1);
  ExpectShown(16, 5, "  32.00$", kText);
}

TEST_F(StatScreenTest, FourPressesOfFReturnToTheStartingMethod) {
  // LN and LS both follow the straight highs to 32; AV averages them:
  // (12 * 27.25 + 6) / 12 = 27.75.
  statfix::Run("key f3\ntype f\ntype F\ntype f\ntype F\n");
  EXPECT_EQ(engine::projectionMethod, engine::kMethodLN);
  EXPECT_EQ(ErasedHighs(), 4);
  std::vector<std::string> highs;
  for (const statfix::Drawn& d : statfix::TextsAt(16, 5))
    if (d.color == kText) highs.push_back(d.text);
  ASSERT_EQ(highs.size(), 5u);
  EXPECT_EQ(highs[1], "  32.00$");  // LS
  EXPECT_EQ(highs[2], "  27.75$");  // AV
  EXPECT_EQ(highs[4], "  32.00$");  // LN again
  EXPECT_TRUE(Pressed(ui::controls.method[engine::kMethodLN]));
  EXPECT_FALSE(Pressed(ui::controls.method[engine::kMethodAV]));
}

TEST_F(StatScreenTest, AClickInTheMethodGroupChoosesThatMethod) {
  ui::LayOutControls(639, 479);
  statfix::Run("key f3\n" + ClickIn(ui::controls.method[engine::kMethodAV]));
  EXPECT_EQ(engine::projectionMethod, engine::kMethodAV);
  ExpectShown(16, 5, "  27.75$", kText);
}

TEST_F(StatScreenTest, AClickOnTheBorderOfTwoMethodsKeepsTheMethodButRedraws) {
  ui::LayOutControls(639, 479);
  const ui::Button& ln = ui::controls.method[engine::kMethodLN];  // AV begins where LN ends
  statfix::Run("key f3\nclick " + std::to_string(ln.x2) + " " + std::to_string((ln.y1 + ln.y2) / 2) + "\n");
  EXPECT_EQ(engine::projectionMethod, engine::kMethodLN);
  EXPECT_EQ(ErasedHighs(), 1);
  EXPECT_TRUE(Pressed(ui::controls.method[engine::kMethodLN]));
}

TEST_F(StatScreenTest, AfterPrintingTheFiguresAreRedrawnInTheirPlaces) {
  // No printer port is set up: the print command reports it and a key closes the box.
  statfix::Run("key f3\nkey f8\nkey esc\nkey up\n");
  EXPECT_EQ(engine::projectionWindow, 11);
  EXPECT_EQ(ErasedHighs(), 1);
  ExpectShown(16, 5, "  32.00$", kText);
  EXPECT_TRUE(Pressed(ui::controls.menu[ui::kMenuStat]));
}

TEST_F(StatScreenTest, TheOtherPlotLettersDoNothing) {
  statfix::Run("key f3\ntype S\ntype M\ntype P\n");
  EXPECT_EQ(ErasedHighs(), 0);
  EXPECT_EQ(engine::projectionMethod, engine::kMethodLN);
}

TEST_F(StatScreenTest, AnotherFunctionKeyLeavesWithTheStatButtonRaised) {
  statfix::Run("key f3\nkey f1\n");
  EXPECT_EQ(ui::controls.menu[ui::kMenuStat].selected, 0);
  EXPECT_FALSE(Pressed(ui::controls.menu[ui::kMenuStat]));
  EXPECT_TRUE(Pressed(ui::controls.menu[ui::kMenuList]));
}

// ---- charts ----

struct RangeCase {
  double yMin, yMax;
  double roundedMin, roundedMax;
};

TEST(StatChartRange, RoundsOutwardsToMultiplesOfFour) {
  // clang-format off
  const RangeCase cases[] = {
    {10.3, 10.3,  4, 16},  // 9, 8 (taken), 5, 4 (taken); 11, 12 (taken), 15, 16 (taken)
    {12.0, 12.0,  8, 16},  // 11, 10, 9, 8 (taken); 13, 14, 15, 16 (taken)
    {16.0, 32.0, 12, 36},  // 15, 14, 13, 12 (taken); 33, 34, 35, 36 (taken)
    {-2.5,  3.0, -8,  8},  // trunc cuts towards zero: -3, -4 (taken), -7, -8 (taken); 4 (taken), 6, 7, 8 (taken)
  };
  // clang-format on
  for (const RangeCase& c : cases) {
    double lo = c.yMin, hi = c.yMax;
    screens::RoundChartRange(lo, hi);
    EXPECT_EQ(lo, c.roundedMin) << c.yMin;
    EXPECT_EQ(hi, c.roundedMax) << c.yMax;
  }
}

TEST_F(StatScreenTest, TheChartScaleRunsFromTheRoundedEnds) {
  // Range 16..32 becomes 12..36, 24 wide: a label every 5 from 12 while below 37.
  statfix::Run("key f3\n");
  std::vector<std::string> labels;
  bool onStat = false;  // past the texts of start-up
  for (const graph::TextRecord& t : headless::TextLog()) {
    onStat = onStat || t.text == "SYMBOL = ALP";
    if (onStat && t.font == graph::SmallFont && t.size == 4) labels.push_back(t.text);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"12", "17", "22", "27", "32", "12", "17", "22", "27", "32"}));
}

TEST(StatStockName, IsCutAtTheFirstTwoSpaces) {
  EXPECT_EQ(screens::ShownStockName("ALPHA  BUY CO"), "ALPHA ");
  EXPECT_EQ(screens::ShownStockName("ONE SPACE ONLY"), "ONE SPACE ONLY");
  EXPECT_EQ(screens::ShownStockName("  LEADING"), "  LEADING");
  EXPECT_EQ(screens::ShownStockName("A B  C  D"), "A B ");
}

}  // namespace
