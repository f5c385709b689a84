// The selection list: initial selection, rebuild, composite append and drop,
// and the industry flags.
#include "data/selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/stock_store.h"

namespace {

using selection::selectedCount;
using selection::selectedStocks;

// The list counts from 1, so slot 0 is skipped. Slots after selectedCount may hold old entries and
// are left out.
std::vector<int> List() {
  return std::vector<int>(selectedStocks.begin() + 1, selectedStocks.begin() + 1 + selectedCount);
}

class Selection : public testing::Test {
 protected:
  // ResetAll already selects once, but on an empty store. SelectAllStocks must therefore run again
  // after the five stocks are set. XXX is a code that the industry table does not know.
  void SetUp() override {
    testdata::ResetAll();
    const char* codes[] = {"OIL", "TEL", "OIL", "XXX", "TEL"};
    for (int s = 1; s <= 5; ++s) testdata::SetStock(s, testdata::Flat(4, 2, 1, 1.5), "S", codes[s - 1]);
    selection::SelectAllStocks();
  }
};

TEST_F(Selection, StartsWithEveryStockAndNoComposite) {
  EXPECT_EQ(List(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(selection::selectedPosition, 1);
  EXPECT_EQ(selection::tagSet, 4);
  // Slot 28 is the ALL INDUSTRIES entry. It alone stands for the whole choice at the start, so a
  // single industry such as OIL/GAS in slot 18 stays 0.
  EXPECT_EQ(selection::industrySelected[28], 1);
  EXPECT_EQ(selection::industrySelected[18], 0);
  EXPECT_EQ(selection::industrySelectionTitle, "ALL INDUSTRIES");
  EXPECT_EQ(selection::previousSelectedCount, 0);
}

TEST_F(Selection, RebuildKeepsStocksWithBothFlagsExactlyOne) {
  selection::inTagSet[2] = 0;
  selection::inSelectedIndustry[4] = 2;  // not exactly 1: not set
  selection::selectedPosition = 3;
  selection::RebuildSelection();
  EXPECT_EQ(List(), (std::vector<int>{1, 3, 5}));
  // This is the length of the list before the rebuild, not after it.
  EXPECT_EQ(selection::previousSelectedCount, 5);
  // The position was 3 and goes back to the first entry, since old positions need not match the
  // new list.
  EXPECT_EQ(selection::selectedPosition, 1);
}

TEST_F(Selection, RebuildOfNothingLeavesAnEmptyList) {
  selection::inTagSet.fill(0);
  selection::RebuildSelection();
  EXPECT_EQ(selectedCount, 0);
  EXPECT_EQ(selection::selectedPosition, 1);
  selection::DropCompositeFromSelection();  // on an empty list: nothing
  EXPECT_EQ(selectedCount, 0);
}

TEST_F(Selection, CompositeAppendsAndDropsOnlyAsTheLastEntry) {
  selection::DropCompositeFromSelection();  // last entry is a real stock
  EXPECT_EQ(List(), (std::vector<int>{1, 2, 3, 4, 5}));
  selection::AppendCompositeToSelection();
  selection::AppendCompositeToSelection();
  // The composite is entry 6, one past the five stocks. Appending does not look for an existing
  // entry, so two calls add it twice and one drop takes away only the last.
  EXPECT_EQ(List(), (std::vector<int>{1, 2, 3, 4, 5, 6, 6}));
  selection::DropCompositeFromSelection();
  EXPECT_EQ(List(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Selection, AppendToAFullListDoesNothing) {
  // Only the count is raised to the limit here. An append that wrote before checking it would run
  // past the last row.
  selectedCount = stock::kStockRows;
  selection::AppendCompositeToSelection();
  EXPECT_EQ(selectedCount, stock::kStockRows);
}

TEST_F(Selection, IndustryFlagsFollowTheChosenIndustries) {
  selection::industrySelected.fill(0);
  selection::industrySelected[18] = 1;  // OIL/GAS
  selection::industrySelected[25] = 1;  // TELECOMMUNICATIONS
  selection::industrySelected[1] = 2;   // not exactly 1
  selection::ApplyIndustrySelection();
  std::vector<int> flags(selection::inSelectedIndustry.begin() + 1, selection::inSelectedIndustry.begin() + 6);
  // The stocks carry OIL, TEL, OIL, XXX and TEL, so only stock 4 matches neither chosen industry.
  EXPECT_EQ(flags, (std::vector<int>{1, 1, 1, 0, 1}));
  selection::industrySelected[25] = 0;
  // This call updates the flags per stock, and RebuildSelection then turns them into the list, so
  // the two must run in this order.
  selection::ApplyIndustrySelection();
  selection::RebuildSelection();
  EXPECT_EQ(List(), (std::vector<int>{1, 3}));
  selection::industrySelected[28] = 1;  // ALL INDUSTRIES takes every stock, even an unknown code
  selection::ApplyIndustrySelection();
  selection::RebuildSelection();
  EXPECT_EQ(List(), (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
