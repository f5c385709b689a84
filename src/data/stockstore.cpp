// The stock store's reset.
#include "data/stockstore.h"

namespace stock {

void ClearStockStore() {
  stockStore = StockStore{};
  stockCount = 0;
  quarterCount.fill(0);
  firstQuarterDate = 0.0;
  lastQuarterDate = 0.0;
  currentStock = 1;
  lastQuarter = 1;
}

}  // namespace stock
