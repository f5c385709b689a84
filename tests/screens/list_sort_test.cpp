// SortSelection: byte order of names and symbols, and the position that
// follows its stock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/selection.h"
#include "data/stockstore.h"
#include "screens/list_screen.h"

namespace {

// Fills the store with stocks named `names` (symbols from `symbols`) and
// selects them all in file order.
void SetStocks(const std::vector<std::string>& names, const std::vector<std::string>& symbols) {
  stock::ClearStockStore();
  stock::stockCount = static_cast<int16_t>(names.size());
  for (int s = 1; s <= stock::stockCount; ++s) {
    stock::stockStore.stockName[s].Assign(names[s - 1]);
    stock::stockStore.stockSymbol[s].Assign(symbols[s - 1]);
    stock::quarterCount[s] = 40;
  }
  selection::SelectAllStocks();
}

std::vector<int> Order() {
  std::vector<int> order;
  for (int i = 1; i <= selection::selectedCount; ++i) order.push_back(selection::selectedStocks[i]);
  return order;
}

TEST(ListSort, ByNameComparesBytes) {
  // 1 "ABC", 2 "AB", 3 "abc", 4 "AB C", 5 "B", 6 "ABCD"
  SetStocks({"ABC", "AB", "abc", "AB C", "B", "ABCD"}, {"Z", "Y", "X", "W", "V", "U"});
  screens::listByName = 1;
  selection::selectedPosition = 1;  // stock 1, "ABC"
  screens::SortSelection();
  // A prefix sorts first, a space before letters, upper case before lower case.
  EXPECT_EQ(Order(), (std::vector<int>{2, 4, 1, 6, 5, 3}));
  EXPECT_EQ(selection::selectedPosition, 3);  // still on "ABC"
}

TEST(ListSort, BySymbolAndBackFollowsTheStock) {
  SetStocks({"D", "C", "B", "A"}, {"AA", "CC", "BB", "DD"});
  selection::selectedPosition = 2;  // stock 2
  screens::listByName = 0;
  screens::SortSelection();
  EXPECT_EQ(Order(), (std::vector<int>{1, 3, 2, 4}));
  EXPECT_EQ(selection::selectedPosition, 3);
  screens::listByName = 1;
  screens::SortSelection();
  EXPECT_EQ(Order(), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(selection::selectedPosition, 3);  // stock 2 again
  EXPECT_EQ(selection::selectedStocks[selection::selectedPosition], 2);
}

TEST(ListSort, PositionPastTheEndStays) {
  // With the composite dropped, a position on it is selectedCount + 1 and stays.
  SetStocks({"B", "A"}, {"B", "A"});
  screens::listByName = 1;
  selection::selectedPosition = 3;
  screens::SortSelection();
  EXPECT_EQ(Order(), (std::vector<int>{2, 1}));
  EXPECT_EQ(selection::selectedPosition, 3);
}

TEST(ListSort, EmptyAndSingleLists) {
  SetStocks({}, {});
  screens::SortSelection();
  EXPECT_TRUE(Order().empty());
  SetStocks({"ONLY"}, {"O"});
  screens::SortSelection();
  EXPECT_EQ(Order(), (std::vector<int>{1}));
  EXPECT_EQ(selection::selectedPosition, 1);
}

}  // namespace
