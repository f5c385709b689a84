// The TAG screen driven through the harness: tagging by BUY, SELL and the
// criteria (an inverted band included), the fall-back to all stocks when
// nothing is tagged, "4" at once, F8, the progress bar and the narrowed PAGE
// screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/selection.h"
#include "data/stockstore.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "screens/tag_screen.h"
#include "tests/screens/page_fixture.h"
#include "tests/support/fresh_program.h"
#include "tests/support/golden.h"
#include "ui/colors.h"
#include "ui/controls.h"

namespace {

using pagefix::TestStock;

const std::string kNothingTagged1 = "NO STOCKS WERE TAGGED. SELECT OTHER INDUSTRIES,";
const std::string kNothingTagged2 = "PROJECTION PARAMETERS OR CRITERIA PARAMETERS.";

class TagScreenTest : public support::FreshProgram {
 protected:
  int Run(const std::vector<TestStock>& stocks, const std::string& script) {
    return pagefix::Run(dir_, stocks, script);
  }
  // The selection list as stock numbers, the composite included.
  static std::vector<int> Selection() {
    std::vector<int> stocks;
    for (int i = 1; i <= selection::selectedCount; ++i) stocks.push_back(selection::selectedStocks[i]);
    return stocks;
  }
  static std::vector<int> Pressed() {
    std::vector<int> pressed;
    for (int k = 1; k <= 4; ++k) {
      if (ui::controls.tagMenu[k].selected == 1) pressed.push_back(k);
    }
    return pressed;
  }
  support::ScratchDirectory dir_;
};

TEST_F(TagScreenTest, TagsByEitherStrategysRecommendation) {
  struct Case {
    std::string input;
    std::vector<int> selection;  // stock numbers; 7 is the composite
    int tagSet;
  };
  // clang-format off
  const std::vector<Case> cases = {
    {"type 1\n",         {1, 5, 7}, 1},  // BUY by either strategy
    {"type 2\n",         {2, 4, 7}, 2},  // SELL by either strategy
    {"click 320 188\n",  {2, 4, 7}, 2},  // the second option clicked
    {"click 106 102\n",  {1, 5, 7}, 1},  // the first option's corner
  };
  // clang-format on
  for (const Case& c : cases) {
    support::StartFresh();
    Run(pagefix::Mixed(), "key f7\n" + c.input);
    EXPECT_EQ(Selection(), c.selection) << c.input;
    EXPECT_EQ(selection::tagSet, c.tagSet) << c.input;
    EXPECT_EQ(Pressed(), std::vector<int>{c.tagSet}) << c.input;
    EXPECT_EQ(selection::selectedPosition, 1);
    // The progress bar was drawn and removed.
    EXPECT_EQ(pagefix::TimesDrawn("COMPUTING TAGS"), 2) << c.input;
    EXPECT_EQ(pagefix::TimesDrawn(kNothingTagged1), 0) << c.input;
  }
}

TEST_F(TagScreenTest, ProgressBarTextsAboveTheFifthSlot) {
  Run(pagefix::Mixed(), "key f7\ntype 1\n");
  // Slot 5 spans x 106..533 from y 376; the texts sit at 376 - round(376 / 30).
  const auto zero = pagefix::RecordsOf("0 %");
  const auto hundred = pagefix::RecordsOf("100 %");
  const auto title = pagefix::RecordsOf("COMPUTING TAGS");
  ASSERT_EQ(zero.size(), 2u);
  ASSERT_EQ(hundred.size(), 2u);
  ASSERT_EQ(title.size(), 2u);
  EXPECT_EQ(zero[0].x, 106);
  EXPECT_EQ(zero[0].y, 363);
  EXPECT_EQ(zero[0].color, graph::White);
  EXPECT_EQ(hundred[0].x, 533);
  EXPECT_EQ(title[0].x, 319);
  EXPECT_EQ(title[0].color, graph::LightRed);
  EXPECT_EQ(title[1].color, ui::colors.backColor);  // removed
  EXPECT_EQ(pagefix::PixelAt(300, 390), ui::colors.backColor);  // the bar is gone
}

TEST_F(TagScreenTest, TickMarksFollowTheStockNumber) {
  Run(pagefix::Mixed(), "key f7\n");
  struct Case {
    int current, count, x;
  };
  // clang-format off
  const std::vector<Case> cases = {
    {1, 4, 106 + 107},  // round(427 / 4) = 107
    {3, 4, 106 + 320},  // round(1281 / 4) = 320
    {4, 4, 533},
    {1, 3, 106 + 142},  // round(142.33)
  };
  // clang-format on
  for (const Case& c : cases) {
    stock::stockCount = static_cast<int16_t>(c.count);
    stock::currentStock = static_cast<int16_t>(c.current);
    screens::DrawTagProgress();
    screens::TickTagProgress();
    EXPECT_EQ(pagefix::PixelAt(c.x, 390), ui::colors.textColor) << c.current << "/" << c.count;
    EXPECT_EQ(pagefix::PixelAt(c.x - 1, 390), ui::colors.textColor) << c.current << "/" << c.count;
    if (c.x < 533) {
      EXPECT_EQ(pagefix::PixelAt(c.x + 1, 390), ui::colors.menuColor);
    }
    EXPECT_EQ(pagefix::PixelAt(c.x, 376), graph::LightRed);  // the outline stays
    screens::EraseTagProgress();
  }
}

TEST_F(TagScreenTest, NothingTaggedFallsBackToAllStocks) {
  struct Case {
    std::string input;
  };
  const std::vector<Case> cases = {{"type 1\n"}, {"click 320 119\n"}, {"type 2\n"}};
  for (const Case& c : cases) {
    support::StartFresh();
    Run(pagefix::Stocks(4, pagefix::kNoAction), "key f7\n" + c.input + "type x\n");
    EXPECT_EQ(pagefix::TimesDrawn(kNothingTagged1), 1) << c.input;
    EXPECT_EQ(pagefix::TimesDrawn(kNothingTagged2), 1) << c.input;
    EXPECT_EQ(selection::tagSet, 4) << c.input;
    EXPECT_EQ(Pressed(), std::vector<int>{4}) << c.input;
    EXPECT_EQ(Selection(), (std::vector<int>{1, 2, 3, 4, 5})) << c.input;
  }
}

// Three stocks whose price jumped in the last quarter, one with flat prices and
// one idle; the composite of them jumped too.
std::vector<TestStock> RejectedStocks() {
  std::vector<TestStock> stocks = pagefix::Stocks(3, pagefix::kTooDear);
  stocks.push_back({"F FLAT", "FLT", "OIL", 25.0, 25.0, 25.0});
  stocks.push_back({"C IDLE", "NOA", "OIL", pagefix::kNoAction});
  return stocks;
}

TEST_F(TagScreenTest, NothingTaggedCountsWhatRejectedTheStocks) {
  for (const std::string input : {"type 1\n", "type 2\n"}) {
    headless::Reset();
    Run(RejectedStocks(), "key f7\n" + input + "type x\n");
    EXPECT_EQ(pagefix::TimesDrawn(kNothingTagged1), 1) << input;
    EXPECT_EQ(pagefix::TimesDrawn(kNothingTagged2), 1) << input;
    // The flat stock's NO USABLE PROJECTION 1 would not fit the box; the
    // composite is in no industry of the selection and is not counted.
    EXPECT_EQ(pagefix::TimesDrawn("REJECTED: LAST QTR CHANGE 3"), 1) << input;
    EXPECT_EQ(pagefix::TimesDrawn("THE CRIT SCREEN (F4) CHANGES THE CRITERIA."), 1) << input;
  }
}

TEST_F(TagScreenTest, FourTagsEveryStockAtOnce) {
  Run(pagefix::Mixed(), "key f7\ntype 2\ntype 4\n");
  EXPECT_EQ(Selection(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(selection::tagSet, 4);
  EXPECT_EQ(Pressed(), std::vector<int>{4});
  EXPECT_EQ(pagefix::TimesDrawn("COMPUTING TAGS"), 2);  // only for option 2
}

TEST_F(TagScreenTest, CriteriaTagWithAnInvertedPriceBand) {
  // CURRENT PRICE: upper limit 50 up to 22, lower limit 0 down to 30, so the
  // band passes prices below 22 or above 30 only.
  const std::string setBand = "key f4\ntype b3l\n" + pagefix::Keys("up", 28) + "key enter\ntype b3g\n" +
                              pagefix::Keys("down", 30) + "key enter\n";
  std::vector<TestStock> stocks = pagefix::Stocks(5, 0);
  const double prices[] = {21.0, 22.0, 25.0, 30.0, 31.0};
  for (int i = 0; i < 5; ++i) stocks[i].latestPrice = prices[i];
  Run(stocks, setBand + "key f7\ntype 3\n");
  EXPECT_EQ(Selection(), (std::vector<int>{1, 5, 6}));
  EXPECT_EQ(selection::tagSet, 3);
  support::StartFresh();
  Run(stocks, "key f7\ntype 3\n");  // the default band 0..50 passes all five
  EXPECT_EQ(Selection(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(TagScreenTest, PrintKeySaysThisScreenDoesNotPrint) {
  Run(pagefix::Mixed(), "key f7\ntype 1\nkey f8\ntype x\n");
  EXPECT_EQ(pagefix::TimesDrawn("THIS SCREEN DOES NOT PRINT."), 1);
  EXPECT_EQ(Selection(), (std::vector<int>{1, 5, 7}));
  EXPECT_EQ(selection::tagSet, 1);
}

TEST_F(TagScreenTest, TaggedSetNarrowsThePageScreen) {
  Run(pagefix::Mixed(), "key f7\ntype 2\nkey f5\n");
  std::vector<std::string> rows;
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.x == 26 && t.y > 23 + 5 * 13 && t.y < 23 + 31 * 13) rows.push_back(t.text);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"SEL B SELLER", "RS D RET SELL"}));
}

}  // namespace
