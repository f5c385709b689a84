// The PAGE screen driven through the harness: the rows and their colours,
// the end-of-page messages, paging, the highlight moved by clicks, the stock
// handed to the other screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/state.h"
#include "data/selection.h"
#include "data/stockstore.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "screens/page_screen.h"
#include "tests/screens/page_fixture.h"
#include "tests/support/fresh_program.h"
#include "tests/support/golden.h"

namespace {

using pagefix::TestStock;

// VGA grid: col round(639 / 25), row round(479 / 37), work area from y 23.
constexpr int kCol = 26;
constexpr int kRow = 13;
constexpr int kTop = 23;
constexpr int kForwardX1 = 614;

// Screen y of the baseline of text row r, and a y inside it for clicks.
int RowBaseline(int r) { return kTop + r * kRow + 2; }
int RowClickY(int r) { return kTop + (r - 1) * kRow + 6; }

class PageScreenTest : public support::FreshProgram {
 protected:
  int Run(const std::vector<TestStock>& stocks, const std::string& script) {
    return pagefix::Run(dir_, stocks, script);
  }
  // The symbol-and-name texts of the rows of the last page drawn.
  static std::vector<std::string> ListedRows() {
    std::vector<std::string> rows;
    for (const graph::TextRecord& t : headless::TextLog()) {
      if (t.text == "COMPUTING RECOMMENDATIONS" && t.color == graph::LightRed) rows.clear();
      if (t.x == kCol && t.y >= RowBaseline(6) && t.y <= RowBaseline(30)) rows.push_back(t.text);
    }
    return rows;
  }
  static std::string LastEndMessage() {
    std::string last;
    for (const graph::TextRecord& t : headless::TextLog()) {
      if (t.text.find("RECOMMENDATIONS") != std::string::npos && t.text != "COMPUTING RECOMMENDATIONS") last = t.text;
    }
    return last;
  }
  // Whether a highlight edge is drawn above text row r (the corners are
  // shifted twice, so look next to them).
  static bool HighlightAbove(int r) { return pagefix::PixelAt(10, kTop + (r - 1) * kRow + 1) == 10; }

  support::ScratchDirectory dir_;
};

TEST_F(PageScreenTest, ListsOnlyStocksThatEitherStrategyBuysOrSells) {
  Run(pagefix::MixedWithSecondBuyer(), "key f5\n");
  // The composite's price averages 24 1/8, which no strategy acts on.
  EXPECT_EQ(ListedRows(), (std::vector<std::string>{"BUY A BUYER", "SEL B SELLER", "RS D RET SELL",
                                                    "RB E RET BUY", "BY2 G BUYER"}));
  EXPECT_EQ(LastEndMessage(), "THERE ARE NO MORE RECOMMENDATIONS");
  ASSERT_EQ(pagefix::RecordsOf("THERE ARE NO MORE RECOMMENDATIONS").size(), 1u);
  EXPECT_EQ(pagefix::RecordsOf("THERE ARE NO MORE RECOMMENDATIONS")[0].y, RowBaseline(5 + 6 + 2));
  EXPECT_TRUE(HighlightAbove(6));
}

TEST_F(PageScreenTest, RowColoursAndFiguresFollowTheRecommendations) {
  Run(pagefix::MixedWithSecondBuyer(), "key f5\n");
  struct Case {
    std::string text;
    int x;      // column in grid units
    int color;  // expected colour
  };
  // clang-format off
  const std::vector<Case> cases = {
    {"BUY A BUYER",   1, graph::LightRed},   // both BUY
    {"SEL B SELLER",  1, graph::LightCyan},  // both SELL
    {"RS D RET SELL", 1, graph::Yellow},     // mixed: text colour
    {"RB E RET BUY",  1, graph::Yellow},
    {"BUY",           8, graph::LightRed},
    {"SELL",         16, graph::LightCyan},
    {"NO ACTION",     8, graph::Yellow},
  };
  // clang-format on
  for (const Case& c : cases) {
    bool found = false;
    for (const graph::TextRecord& t : pagefix::RecordsOf(c.text)) {
      if (t.x != c.x * kCol) continue;
      found = true;
      EXPECT_EQ(t.color, c.color) << c.text;
    }
    EXPECT_TRUE(found) << c.text;
  }
  // A NO ACTION strategy shows no figures: the fixed bracket of RET SELL has
  // none at columns 11 and 13, its fixed return has two.
  int figuresOnRetSellRow = 0;
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.y == RowBaseline(8) && (t.x == 11 * kCol || t.x == 13 * kCol)) ++figuresOnRetSellRow;
    if (t.y == RowBaseline(8) && (t.x == 19 * kCol || t.x == 21 * kCol)) {
      EXPECT_EQ(t.color, graph::LightCyan);
    }
  }
  EXPECT_EQ(figuresOnRetSellRow, 0);
}

TEST_F(PageScreenTest, BuyRowShowsTheBuyCaseReturns) {
  Run({{"A BUYER", "BUY", "OIL", pagefix::kBuyBoth}, {"B IDLE", "NOA", "OIL", pagefix::kNoAction}}, "key f5\n");
  // Bought at 21, sold at 28: 33.33 % gross, 65 % of it net (35 % tax and commission).
  std::vector<std::string> row;
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.y == RowBaseline(6) && t.x > kCol) row.push_back(t.text);
  }
  EXPECT_EQ(row, (std::vector<std::string>{"BUY", "  33.33", "  21.67", "BUY", "  32.28", "  20.98"}));
}

TEST_F(PageScreenTest, NoQualifyingStockShowsHeadersAndMessageTwoRowsBelow) {
  Run(pagefix::Stocks(5, pagefix::kNoAction), "key f5\n");
  EXPECT_EQ(ListedRows(), std::vector<std::string>{});
  EXPECT_EQ(pagefix::TimesDrawn("SYM   STOCK NAME       BRACKET     ROR    ROR    RETURN      ROR    ROR"), 1);
  const auto message = pagefix::RecordsOf("THERE ARE NO RECOMMENDATIONS");
  ASSERT_EQ(message.size(), 1u);
  EXPECT_EQ(message[0].y, RowBaseline(8));
  EXPECT_EQ(message[0].x, 639 / 2);
  EXPECT_FALSE(HighlightAbove(6));
}

TEST_F(PageScreenTest, NoRecommendationSaysWhatRejectedTheStocks) {
  std::vector<TestStock> stocks = pagefix::Stocks(3, pagefix::kTooDear);
  stocks.push_back({"F FLAT", "FLT", "OIL", 25.0, 25.0, 25.0});
  stocks.push_back({"C IDLE", "NOA", "OIL", pagefix::kNoAction});
  Run(stocks, "key f5\n");
  const auto reasons = pagefix::RecordsOf("REJECTED: LAST QTR CHANGE 4, NO USABLE PROJECTION 1");
  ASSERT_EQ(reasons.size(), 1u);
  EXPECT_EQ(reasons[0].y, RowBaseline(10));
  EXPECT_EQ(reasons[0].x, 639 / 2);
  EXPECT_EQ(pagefix::TimesDrawn("THE CRIT SCREEN (F4) CHANGES THE CRITERIA."), 1);
}

TEST_F(PageScreenTest, NoRecommendationWithoutRejectionsSaysOnlyThat) {
  Run(pagefix::Stocks(5, pagefix::kNoAction), "key f5\n");
  EXPECT_EQ(pagefix::TimesDrawn("THE CRIT SCREEN (F4) CHANGES THE CRITERIA."), 0);
}

TEST_F(PageScreenTest, EmptySelectionShowsOnlyTheCentredMessage) {
  Run(pagefix::Stocks(3, pagefix::kBuyBoth), "");
  headless::ClearTextLog();
  selection::selectedCount = 0;
  headless::QueueExtendedKey(0x3B);  // F1 leaves
  screens::ShowPageScreen();
  const auto message = pagefix::RecordsOf("THERE ARE NO MORE RECOMMENDATIONS");
  ASSERT_EQ(message.size(), 1u);
  EXPECT_EQ(message[0].color, graph::LightBlue);
  EXPECT_EQ(message[0].horiz, graph::CenterText);
  EXPECT_EQ(message[0].x, 639 / 2);
  EXPECT_EQ(message[0].y, RowBaseline(8));
  EXPECT_EQ(pagefix::TimesDrawn("COMPUTING RECOMMENDATIONS"), 0);
  EXPECT_EQ(selection::selectedPosition, 1);
}

// 13 BUY and 12 SELL stocks: 25 rows; their composite's price is 25, so it
// does not qualify and is the one stock left for page 2.
std::vector<TestStock> FullPageAndOneMore() {
  std::vector<TestStock> stocks = pagefix::Stocks(25, pagefix::kBuyBoth);
  for (int i = 13; i < 25; ++i) stocks[i].latestPrice = pagefix::kSellBoth;
  return stocks;
}

TEST_F(PageScreenTest, FullPageOffersAForwardPageEvenForOneRemainingStock) {
  Run(FullPageAndOneMore(), "key f5\n");
  EXPECT_EQ(ListedRows().size(), 25u);
  EXPECT_EQ(LastEndMessage(), "PAGE FORWARD FOR MORE RECOMMENDATIONS");
  EXPECT_EQ(pagefix::RecordsOf("PAGE FORWARD FOR MORE RECOMMENDATIONS")[0].y, RowBaseline(33));
  EXPECT_EQ(pagefix::TimesDrawn("F"), 1);  // the forward button
  for (const std::string forward : {"key pgdn\n", "click 626 120\n"}) {
    support::StartFresh();
    Run(FullPageAndOneMore(), "key f5\n" + forward);
    EXPECT_EQ(ListedRows(), std::vector<std::string>{}) << forward;
    EXPECT_EQ(LastEndMessage(), "THERE ARE NO RECOMMENDATIONS") << forward;
    EXPECT_EQ(pagefix::TimesDrawn("B"), 1) << forward;  // the back button on page 2
  }
}

TEST_F(PageScreenTest, PagingBackRecomputesFromThePageStart) {
  std::vector<TestStock> stocks = pagefix::Stocks(30, pagefix::kBuyBoth);
  Run(stocks, "key f5\n");
  const std::vector<std::string> first = ListedRows();
  ASSERT_EQ(first.size(), 25u);
  support::StartFresh();
  Run(stocks, "key f5\nkey pgdn\n");
  // Five stocks and the composite remain.
  EXPECT_EQ(ListedRows(), (std::vector<std::string>{"S26 STOCK 26", "S27 STOCK 27", "S28 STOCK 28", "S29 STOCK 29",
                                                    "S30 STOCK 30", "IND ALL INDUSTRIES"}));
  EXPECT_EQ(LastEndMessage(), "THERE ARE NO MORE RECOMMENDATIONS");
  support::StartFresh();
  Run(stocks, "key f5\nkey pgdn\nkey pgdn\nkey pgup\n");
  EXPECT_EQ(ListedRows(), first);
  EXPECT_EQ(pagefix::TimesDrawn("COMPUTING RECOMMENDATIONS"), 2 * 3);  // drawn and removed per page
}

TEST_F(PageScreenTest, TwentyFifthQualifyingStockLastEndsThePaging) {
  // 24 BUY stocks and their composite, also BUY, make exactly 25 rows.
  Run(pagefix::Stocks(24, pagefix::kBuyBoth), "key f5\nkey pgdn\nkey pgup\n");
  EXPECT_EQ(ListedRows().size(), 25u);
  EXPECT_EQ(ListedRows().back(), "IND ALL INDUSTRIES");
  EXPECT_EQ(LastEndMessage(), "THERE ARE NO MORE RECOMMENDATIONS");
  EXPECT_EQ(pagefix::TimesDrawn("COMPUTING RECOMMENDATIONS"), 2);  // PgDn and PgUp computed nothing
  EXPECT_EQ(pagefix::TimesDrawn("F"), 0);
}

TEST_F(PageScreenTest, ClicksMoveTheHighlightOnlyToListedRows) {
  // Listed: A BUYER, B SELLER, D RET SELL, E RET BUY, G BUYER (selection positions 1, 2, 4, 5, 7).
  struct Case {
    const char* what;
    int x, y;
    int16_t expectedPosition;
  };
  // clang-format off
  const std::vector<Case> cases = {
    {"third listed row",           300,            RowClickY(8),  4},
    {"fifth listed row",           40,             RowClickY(10), 7},
    {"first row, left end",        0,              RowClickY(6),  1},
    {"below the last listed row",  300,            RowClickY(11), 1},
    {"header rows",                300,            RowClickY(4),  1},
    {"at the forward button's x1", kForwardX1,     RowClickY(8),  1},
    {"just left of it",            kForwardX1 - 1, RowClickY(8),  4},
  };
  // clang-format on
  for (const Case& c : cases) {
    support::StartFresh();
    Run(pagefix::MixedWithSecondBuyer(), "key f5\nclick " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nkey f1\n");
    EXPECT_EQ(screens::highlightedPosition, c.expectedPosition) << c.what;
    EXPECT_EQ(selection::selectedPosition, c.expectedPosition) << c.what;
  }
  support::StartFresh();
  Run(pagefix::MixedWithSecondBuyer(), "key f5\nclick 300 " + std::to_string(RowClickY(9)) + "\n");
  EXPECT_FALSE(HighlightAbove(6));
  EXPECT_TRUE(HighlightAbove(9));
  EXPECT_TRUE(HighlightAbove(10));  // its bottom edge
}

TEST_F(PageScreenTest, LeavingWithF3AfterMarkingTheFifthRowShowsThatStock) {
  Run(pagefix::MixedWithSecondBuyer(), "key f5\nclick 300 " + std::to_string(RowClickY(10)) + "\nkey f3\n");
  EXPECT_EQ(selection::selectedStocks[selection::selectedPosition], 7);
  EXPECT_EQ(stock::currentStock, 7);
  EXPECT_GE(pagefix::TimesDrawn("G BUYER"), 1);  // the statistics page names it
}

TEST_F(PageScreenTest, ListingDoesNotDependOnTheScreenBefore) {
  // A flat stock (high = low) leaves the crossover error set on the STAT screen.
  std::vector<TestStock> stocks = {
      {"A FLAT", "FLT", "OIL", 25.0, 25.0, 25.0},
      {"B RET SELL", "RS", "OIL", pagefix::kReturnSellOnly},
  };
  Run(stocks, "key f5\n");
  const std::vector<std::string> direct = ListedRows();
  support::StartFresh();
  Run(stocks, "key f3\nkey f5\n");
  EXPECT_TRUE(engine::forecast.crossoverError);
  EXPECT_EQ(ListedRows(), direct);
  EXPECT_EQ(direct.front(), "RS B RET SELL");
}

TEST(PageQualifies, EitherStrategyActing) {
  struct Case {
    std::string_view fixedBracket, fixedReturn;
    bool listed;
  };
  // clang-format off
  const std::vector<Case> cases = {
    {engine::kBuy,      engine::kBuy,      true},
    {engine::kSell,     engine::kSell,     true},
    {engine::kBuy,      engine::kNoAction, true},
    {engine::kNoAction, engine::kSell,     true},
    {engine::kNoAction, engine::kBuy,      true},
    {engine::kSell,     engine::kBuy,      true},
    {engine::kNoAction, engine::kNoAction, false},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(screens::Qualifies(c.fixedBracket, c.fixedReturn), c.listed);
}

}  // namespace
