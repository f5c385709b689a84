// Filling the stock store from the stocks' quarters.
#include "prices/stock_store_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/real48.h"
#include "data/stockstore.h"
#include "data/datafile_csv.h"
#include "prices/stock_list.h"

namespace prices {

namespace {

// The smallest whole factor that brings `price` to 255 7/8 or below after rounding.
int SmallestSplit(double price) {
  // For 600 the start is floor(600 / 255.875) = 2; 300 is still too high, so the loop ends at 3
  // with 200. The lower bound of 1 prevents a division by zero for small prices.
  int n = static_cast<int>(std::max(1.0, std::floor(price / kTopPrice)));
  while (Eighths(price / n) > kTopPrice) ++n;
  return n;
}

void Put(double price, uint8_t& dollars, uint8_t& eighths) {
  const double rounded = Eighths(price);
  const double whole = std::floor(rounded);
  dollars = static_cast<uint8_t>(whole);
  eighths = static_cast<uint8_t>((rounded - whole) * 8);
}

// 14.5 is stored as 15, 300 as 255 and a negative P/E as 0.
uint8_t PeByte(double pe) { return static_cast<uint8_t>(std::clamp(std::round(pe), 0.0, 255.0)); }

// Counts the prices that rounding changes and the largest change.
struct Rounding {
  int prices = 0, changed = 0;
  double largest = 0;
  void Take(double price) {
    ++prices;
    const double change = std::fabs(Eighths(price) - price);
    // The tolerance keeps floating-point noise from counting as a change.
    if (change > 1e-9) ++changed;
    largest = std::max(largest, change);
  }
};

// A small price change to four places, "0.0625".
std::string Dollars(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

}  // namespace

// Halves go up: 10.0625 is 80.5 eighths and becomes 10.125, while 10.06 becomes 10.
double Eighths(double price) { return std::floor(price * 8 + 0.5) / 8; }

void CheckPrices(const std::vector<StockHistory>& stocks, Report& report) {
  for (const StockHistory& h : stocks) {
    const Quarter* top = nullptr;
    for (const Quarter& q : h.quarters)
      if (top == nullptr || q.high > top->high) top = &q;
    // The rounded price decides: 255.93 rounds to 255.875 and passes, 255.94 rounds to 256 and is
    // refused.
    if (top == nullptr || Eighths(top->high) <= kTopPrice) continue;
    // The quarters hold prices already divided by the list's factor, so this restores the price
    // file's own scale. The suggested factor then replaces the old one: a high of 300 under a
    // split of 2 is 600 unsplit, and the advice is 3, not 2.
    const double unsplit = top->high * h.entry.split;
    // Written as a negation so that NaN lands here too, before SmallestSplit would convert it to
    // an int.
    if (!(unsplit <= kTopPrice * kLargestSplit)) {  // no factor the list takes brings it down
      report.problems.push_back(h.symbol + " (" + h.source + "): the highest price " +
                                datatool::ShortestNumber(top->high) + " (" + QuarterName(top->key) +
                                ") is out of range: no split factor up to 1000000 brings it to 255 7/8");
      continue;
    }
    report.problems.push_back(h.symbol + " (" + h.source + "): the highest price " +
                              datatool::ShortestNumber(top->high) + " (" + QuarterName(top->key) +
                              ") is above the data file's 255 7/8; a split factor of " +
                              std::to_string(SmallestSplit(unsplit)) +
                              " in the list's split column makes it fit (a list without one needs split in its header)");
  }
}

void FillStore(const std::vector<StockHistory>& stocks, double firstYears, Report& report) {
  // Clearing first means that no quarter of a longer or removed stock survives. `stocks` must
  // therefore hold its own copies of whatever came from the store.
  stock::ClearStockStore();
  stock::StockStore& st = stock::stockStore;
  Rounding rounding;
  // Starting at 1 makes the last quarter's date equal the first when no stock has quarters.
  size_t longest = 1;
  for (size_t i = 0; i < stocks.size(); ++i) {
    // The store counts stocks and quarters from 1, the vectors from 0. A stock's first quarter
    // goes to column 1 whatever its key, so the caller must align the stocks.
    const int s = static_cast<int>(i) + 1;
    const StockHistory& h = stocks[i];
    st.stockSymbol[s].Assign(h.symbol);
    st.stockName[s].Assign(h.name);
    st.industryCode[s].Assign(h.industry);
    stock::quarterCount[s] = static_cast<int16_t>(h.quarters.size());
    longest = std::max(longest, h.quarters.size());
    bool anyPe = false;
    for (size_t k = 0; k < h.quarters.size(); ++k) {
      const Quarter& q = h.quarters[k];
      const int col = static_cast<int>(k) + 1;
      Put(q.high, st.highDollars[s][col], st.highEighths[s][col]);
      Put(q.low, st.lowDollars[s][col], st.lowEighths[s][col]);
      Put(q.close, st.priceDollars[s][col], st.priceEighths[s][col]);
      st.peRatio[s][col] = PeByte(q.pe);
      // Tests the stored byte, so a P/E of 0.4, rounded to 0, counts as none.
      anyPe = anyPe || st.peRatio[s][col] != 0;
      rounding.Take(q.high), rounding.Take(q.low), rounding.Take(q.close);
    }
    if (!anyPe)
      report.warnings.push_back(h.symbol + ": no P/E (0 in every quarter); the default PE RATIO criterion rejects a "
                                "P/E of 0 (give a PE column or an earnings file)");
  }
  stock::stockCount = static_cast<int16_t>(stocks.size());
  stock::firstQuarterDate = real48::Round(firstYears);
  // Quarters are 0.25 of a year apart: 40 quarters from 2015 end at 2015 + 39 * 0.25 = 2024.75.
  stock::lastQuarterDate = real48::Round(firstYears + static_cast<double>(longest - 1) * 0.25);
  if (rounding.changed > 0)
    report.notes.push_back("prices rounded to eighths: " + std::to_string(rounding.changed) + " of " +
                           std::to_string(rounding.prices) + " changed, the largest by " +
                           Dollars(rounding.largest));
}

}  // namespace prices
