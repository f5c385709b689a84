// import-prices: from the price files a list names to the stock store.
// Nothing reaches the store when any file is refused.
#pragma once

#include <string>
#include <vector>

#include "prices/calendar.h"
#include "prices/price_file.h"
#include "prices/stock_list.h"

namespace prices {

struct ImportOptions {
  bool common = false;  // start every stock at the first quarter all of them have
  DateFormat format;    // how the price files write their dates
  int jobs = 0;         // threads reading the price files; 0 for one per core
};

// What an import or update has to say: problems refuse the whole import;
// warnings and notes accompany a written file.
struct Report {
  std::vector<std::string> problems, warnings, notes;
};

// One stock of the list with its complete quarters, prices divided by its split
// factor and P/E ratios from its PE column or earnings file.
struct StockHistory {
  ListEntry entry;
  std::string source;                 // the price file as the list names it
  std::string symbol, name, industry; // as the data file holds them (CP437, the table's code)
  std::vector<Quarter> quarters;      // oldest first
};

// The stocks of the list at `listPath` and their files, in the list's order.
std::vector<StockHistory> ReadStocks(const std::string& listPath, const ImportOptions& options, Report& report);

// import-prices: reads the list and its files, lays out the quarter axis and,
// when nothing was refused, fills the store. True when the store was filled.
bool ImportPrices(const std::string& listPath, const ImportOptions& options, Report& report);

}  // namespace prices
