// The ACCURACY screen, reached from the UTIL menu: its title with the period and
// the number of forecasts, the choice of a method and window by a click or the
// arrows and Enter (which PLOT and STAT then show), the measure buttons, F9 back
// to the menu, F8 printing, a selection without forecasts, and the cache of the
// backtest per selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "data/selection.h"
#include "engine/projection.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "screens/accuracy_screen.h"
#include "tests/support/fresh_program.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scratch.h"
#include "tests/support/stock_store.h"
#include "ui/controls.h"

namespace {

constexpr const char* kOpen = "key f9\ntype 6\n";
// 30 stocks of 40 quarters: as-of quarters 17..36 of each, 1982 Q1 being quarter 1.
constexpr const char* kTitle = "ACCURACY AS OF 1986 Q1 TO 1990 Q4: 600 FORECASTS";

class AccuracyScreenTest : public support::FreshProgram {
 protected:
  void SetUp() override { dir_.Write("VELTRAND.DAT", fixture::StockFileBytes(fixture::NumberedStocks(30))); }
  static sim::RunResult Run(const std::string& script) {
    const sim::RunResult run = fixture::RunScriptText(script);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    return run;
  }
  static int TimesDrawn(const std::string& text) {
    const std::vector<std::string> texts = headless::TextsDrawn();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
  }
  static int ScreenPixel(int x, int y) { return graph::FramebufferPixels()[y * graph::FramebufferWidth() + x]; }
  // The VGA layout: the measure buttons 128 pixels wide from x 119, 136 apart,
  // at y 45..63; the grid from (64, 81) in cells of 35 x 40.
  static constexpr int kGridTop = 81, kCellWidth = 35, kCellHeight = 40;
  static std::string ClickOnMeasure(int i) { return "click " + std::to_string(119 + (i - 1) * 136 + 64) + " 54\n"; }
  // A click in the middle of the cell of a method (1..4) and window (1..16).
  static std::string ClickOnCell(int method, int window) {
    return "click " + std::to_string(64 + (window - 1) * kCellWidth + kCellWidth / 2) + " " +
           std::to_string(kGridTop + (method - 1) * kCellHeight + kCellHeight / 2) + "\n";
  }
  support::ScratchDirectory dir_;
};

TEST_F(AccuracyScreenTest, UtilKeySixOpensItAndExitKeepsFive) {
  Run("key f9\n");
  EXPECT_EQ(TimesDrawn("5: EXIT PROGRAM"), 1);
  EXPECT_EQ(TimesDrawn("6: ACCURACY OF THE METHODS"), 1);
  Run(kOpen);
  EXPECT_EQ(TimesDrawn(kTitle), 1);
  EXPECT_EQ(TimesDrawn("NAIVE"), 1) << "NAIVE's row is labelled";
  EXPECT_EQ(TimesDrawn("PLOT AND STAT USE: LN OVER 12 QUARTERS"), 1);
}

TEST_F(AccuracyScreenTest, AClickOnACellSetsTheMethodAndWindowOfPlotAndStat) {
  Run(std::string(kOpen) + ClickOnCell(3, 5) + "key f3\n");
  EXPECT_EQ(TimesDrawn("PLOT AND STAT USE: AV OVER 5 QUARTERS"), 1);
  EXPECT_EQ(engine::projectionMethod, 3);
  EXPECT_EQ(engine::projectionWindow, 5);
  // STAT shows them: its method and number buttons are the chosen ones.
  EXPECT_EQ(ui::controls.method[3].selected, 1);
  EXPECT_EQ(ui::controls.method[1].selected, 0);
  EXPECT_EQ(ui::controls.number[5].selected, 1);
  EXPECT_EQ(ui::controls.number[12].selected, 0);
}

TEST_F(AccuracyScreenTest, ArrowsMoveTheCursorAndEnterChooses) {
  struct Case {
    const char* keys;
    int method, window;
  };
  const Case cases[] = {
      {"key right\nkey down\n", 1, 12},                  // moved, not chosen
      {"key right\nkey down\nkey enter\n", 2, 13},
      {"key up\nkey enter\n", 4, 12},                    // up from LN wraps to SP, never to NAIVE
      {"key down\nkey down\nkey down\nkey down\nkey enter\n", 1, 12},
      {"key left\nkey left\nkey enter\n", 1, 10},
      {"wheel down 2\nkey enter\n", 3, 12},            // the wheel moves it as Down does
  };
  for (const Case& c : cases) {
    Run(std::string(kOpen) + c.keys);
    EXPECT_EQ(engine::projectionMethod, c.method) << c.keys;
    EXPECT_EQ(engine::projectionWindow, c.window) << c.keys;
  }
  Run(std::string(kOpen) + "key right\nkey right\nkey right\nkey right\nkey right\nkey enter\n");
  EXPECT_EQ(engine::projectionWindow, 1) << "right from 16 wraps to 1";
}

TEST_F(AccuracyScreenTest, TheMeasureButtonsRecolourTheGrid) {
  Run(std::string(kOpen) + ClickOnMeasure(2));
  EXPECT_EQ(TimesDrawn("MAPE HIGH, PERCENT OF THE PRICE: LIGHTER IS BETTER"), 1);
  EXPECT_EQ(TimesDrawn("MAPE LOW, PERCENT OF THE PRICE: LIGHTER IS BETTER"), 1);
  EXPECT_EQ(screens::accuracySettings.measure, screens::kMeasureMapeLow);
  Run(std::string(kOpen) + ClickOnMeasure(3));
  EXPECT_EQ(TimesDrawn("MEAN MAPE AGAINST NAIVE'S (BELOW 1 BEATS NAIVE): LIGHTER IS BETTER"), 1);
  EXPECT_EQ(TimesDrawn("NEXT YEAR LIKE THE LAST FOUR QUARTERS: 1.00"), 1) << "NAIVE against itself";
}

TEST_F(AccuracyScreenTest, FunctionKeysLeaveF9BackToTheMenu) {
  Run(std::string(kOpen) + "key f9\n");
  EXPECT_EQ(TimesDrawn("6: ACCURACY OF THE METHODS"), 2);
  EXPECT_EQ(ui::controls.menu[ui::kMenuUtil].selected, 1);
  Run(std::string(kOpen) + "key f2\n");
  EXPECT_EQ(ui::controls.menu[ui::kMenuPlot].selected, 1);
  EXPECT_EQ(ui::controls.menu[ui::kMenuUtil].selected, 0);
}

TEST_F(AccuracyScreenTest, F8PrintsTheScreen) {
  dir_.Write("VELTRAND.PDT", support::ReadBytes(VELTRAND_PDT_PATH));
  Run(std::string("port LPT1 printer.out\n") + kOpen + "key f8\n");
  EXPECT_EQ(TimesDrawn("THIS SCREEN DOES NOT PRINT."), 0);
  EXPECT_FALSE(support::ReadBytes("printer.out").empty());
  EXPECT_GE(TimesDrawn(kTitle), 1);
}

TEST_F(AccuracyScreenTest, ASelectionWithoutForecastsIsGreyAndSaysWhy) {
  dir_.Write("VELTRAND.DAT", testdata::StockFileBytes(3, [](int s) {
               testdata::SetStock(s, testdata::Flat(20, 30, 20, 25), "S" + std::to_string(s));
             }));
  Run(kOpen);
  EXPECT_EQ(TimesDrawn("NO STOCK OF THE SELECTION HAS THE 21 QUARTERS A BACKTEST NEEDS"), 1);
  EXPECT_EQ(TimesDrawn("NO FORECASTS"), 2) << "the best line and the legend's grey";
  EXPECT_EQ(ScreenPixel(64 + 10, kGridTop + 10), graph::DarkGray);
}

TEST_F(AccuracyScreenTest, TheBacktestIsCachedPerSelection) {
  Run(kOpen);
  const screens::AccuracyCache& first = screens::AccuracyOfSelection();
  ASSERT_TRUE(first.valid);
  ASSERT_EQ(first.stocks.size(), 30u) << "the composite is not backtested";
  screens::accuracyCache.cells[0].figures.forecasts = 12345;  // a mark the backtest would never leave
  EXPECT_EQ(screens::AccuracyOfSelection().cells[0].figures.forecasts, 12345) << "the same selection: the cache";
  --selection::selectedCount;  // the composite
  EXPECT_EQ(screens::AccuracyOfSelection().cells[0].figures.forecasts, 12345) << "the composite does not count";
  --selection::selectedCount;  // one stock less
  EXPECT_EQ(screens::AccuracyOfSelection().cells[0].figures.forecasts, 29 * 20);
}

// The counter's calls: the stocks done and to do, after each stock.
std::vector<std::pair<int, int>> progressCalls;
void NoteProgress(int done, int total) { progressCalls.emplace_back(done, total); }

TEST_F(AccuracyScreenTest, TheCounterHearsOfEveryStockOnlyWhenTheBacktestRuns) {
  Run(kOpen);
  progressCalls.clear();
  screens::AccuracyOfSelection(NoteProgress);
  EXPECT_TRUE(progressCalls.empty()) << "from the cache";
  screens::ResetAccuracyScreen();
  screens::AccuracyOfSelection(NoteProgress);
  ASSERT_EQ(progressCalls.size(), 30u);
  EXPECT_EQ(progressCalls.front(), (std::pair<int, int>{1, 30}));
  EXPECT_EQ(progressCalls.back(), (std::pair<int, int>{30, 30}));
}

TEST_F(AccuracyScreenTest, TheBestCellIsLightestAndEmptyCellsKeepTheirMargin) {
  Run(kOpen);
  const screens::AccuracyCache& cache = screens::AccuracyOfSelection();
  // The lowest MAPE HIGH of the methods' cells is drawn on the lightest band.
  std::size_t best = 0;
  for (std::size_t i = 0; i < 64; ++i)
    if (cache.cells[i].figures.mapeHigh < cache.cells[best].figures.mapeHigh) best = i;
  const int x = 64 + (cache.cells[best].window - 1) * kCellWidth + 6;
  const int y = kGridTop + (cache.cells[best].method - 1) * kCellHeight + 6;
  EXPECT_EQ(ScreenPixel(x, y), graph::White);
  // Every number of the grid keeps 4 pixels inside its 35-pixel cell.
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.y < kGridTop || t.y > kGridTop + 4 * kCellHeight || t.horiz != graph::CenterText || t.text.size() > 5)
      continue;
    const graph::TextBox box = graph::TextBoxOf(t);
    EXPECT_LE(box.right - box.left + 1 + 8, kCellWidth) << t.text;
  }
}

}  // namespace
