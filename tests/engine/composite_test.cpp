// The industry composite: byte averages, the P/E rule, its strings and figures.
#include "engine/composite.h"

#include <gtest/gtest.h>

#include "tests/support/stock_store.h"

namespace {

class Composite : public testing::Test {
 protected:
  void SetUp() override {
    testdata::ResetAll();
    testdata::SetStock(1, {{10, 5, 8, 0}, {12.5, 6, 9, 30}, {14, 7, 10, 20}}, "AAA", "OIL");
    testdata::SetStock(2, {{11, 6, 9, 1}, {13, 6.125, 9, 10}, {20, 9, 11, 40}}, "BBB", "OIL");
    testdata::SetStock(3, {{200, 100, 150, 90}, {200, 100, 150, 90}, {200, 100, 150, 90}}, "CCC", "TEL");
    testdata::SetStock(4, {{13, 7, 9, 50}}, "DDD", "OIL");  // one quarter only
    testdata::Derive();
    selection::SelectAllStocks();
    selection::inSelectedIndustry[3] = 0;
    selection::industrySelectionTitle = "A TITLE LONGER THAN EIGHTEEN";
  }
  const stock::StockStore& st = stock::stockStore;
};

TEST_F(Composite, AveragesTheSelectedStocksByteByByte) {
  engine::BuildIndustryComposite();
  const int c = 5;
  // Quarter 1: stocks 1, 2 and 4. Highs 10, 11, 13 -> 34 / 3 = 11.33 -> 11.
  EXPECT_EQ(st.highDollars[c][1], 11);
  // Quarter 2: only stocks 1 and 2 have it. Dollars 12, 13 -> 12.5 rounds up to 13;
  // eighths 4, 0 -> 2 (averaged apart from the dollars).
  EXPECT_EQ(st.highDollars[c][2], 13);
  EXPECT_EQ(st.highEighths[c][2], 2);
  EXPECT_EQ(st.lowEighths[c][2], 1);  // eighths 0 and 1 -> 0.5 -> 1
  EXPECT_EQ(st.priceDollars[c][3], 11);  // 10 and 11 -> 10.5 -> 11
  EXPECT_EQ(stock::quarterCount[c], 3);
}

TEST_F(Composite, PeAveragesOnlyRatiosAboveOne) {
  engine::BuildIndustryComposite();
  EXPECT_EQ(st.peRatio[5][1], 50);  // 0 and 1 do not count: only stock 4's 50
  EXPECT_EQ(st.peRatio[5][2], 20);  // 30 and 10
  selection::inSelectedIndustry[4] = 0;
  engine::BuildIndustryComposite();
  EXPECT_EQ(st.peRatio[5][1], 0);   // none above 1
}

TEST_F(Composite, CarriesTitleSymbolBlankCodeAndItsOwnFigures) {
  engine::BuildIndustryComposite();
  EXPECT_EQ(st.stockName[5].View(), "A TITLE LONGER THA");
  EXPECT_EQ(st.stockSymbol[5].View(), "IND");
  EXPECT_EQ(st.industryCode[5].View(), "   ");
  EXPECT_EQ(st.maxHighDollars[5], 17);  // quarter 3: highs 14 and 20
  double first = stock::PriceOf(st.priceDollars[5][1], st.priceEighths[5][1]);
  double last = stock::PriceOf(st.priceDollars[5][3], st.priceEighths[5][3]);
  EXPECT_DOUBLE_EQ(st.growthPerYear[5], (last - first) / first / 3 * 400);
}

TEST_F(Composite, NoSelectedStockGivesZeroPrices) {
  selection::inSelectedIndustry.fill(0);
  engine::BuildIndustryComposite();
  EXPECT_EQ(st.highDollars[5][1], 0);
  EXPECT_EQ(st.growthPerYear[5], 0);
}

}  // namespace
