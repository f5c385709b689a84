// update: matching the list's stocks to the store's, checking the quarters they
// share, and the store refilled with the old quarters and the new.
#include "prices/update_prices.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/stockstore.h"
#include "data/datafile_csv.h"
#include "prices/stock_store_fill.h"

namespace prices {

namespace {

// Extends the loaded store in memory first and writes it back last. UpdatePrices reads the listed
// stocks, checks that the store's first quarter lies on the calendar, and copies each store stock
// into a StockHistory, which Updater matches by symbol and extends. After both sides are known to
// hold the same stocks, the window is cut to the newest quarters and FillStore replaces the store.
// The function writes the store nowhere else, so its own refusals leave the old data in place.
constexpr double kRoundingSlack = 1.0 / 16 + 1e-9;  // half an eighth: what rounding alone can change

// The quarters of store stock s, from the axis's first quarter `first`.
StockHistory FromStore(int s, QuarterKey first) {
  const stock::StockStore& st = stock::stockStore;
  StockHistory h;
  h.symbol = std::string(st.stockSymbol[s].View());
  h.name = std::string(st.stockName[s].View());
  h.industry = std::string(st.industryCode[s].View());
  // The clamp keeps a stored count outside 0 to 40 from indexing past the arrays. Keys are given
  // consecutively from `first`, which Extend relies on.
  for (int q = 1; q <= std::clamp<int>(stock::quarterCount[s], 0, stock::kQuarters); ++q)
    h.quarters.push_back({first + q - 1, stock::PriceOf(st.highDollars[s][q], st.highEighths[s][q]),
                          stock::PriceOf(st.lowDollars[s][q], st.lowEighths[s][q]),
                          stock::PriceOf(st.priceDollars[s][q], st.priceEighths[s][q]), double(st.peRatio[s][q]), true});
  return h;
}

std::string Prices(const Quarter& q) {
  return "high " + datatool::ShortestNumber(q.high) + ", low " + datatool::ShortestNumber(q.low) + ", close " +
         datatool::ShortestNumber(q.close);
}

class Updater {
 public:
  Updater(const std::string& inName, Report& report) : inName_(inName), report_(report) {}

  // The list's stock for store stock `old`, or nothing (reported).
  const StockHistory* Match(const StockHistory& old, const std::map<std::string, const StockHistory*>& bySymbol) {
    // Symbols must be equal character for character. The pointer returned belongs to the caller's
    // list of stocks.
    auto at = bySymbol.find(old.symbol);
    if (at != bySymbol.end()) return at->second;
    report_.problems.push_back(inName_ + ": the stock " + old.symbol + " is not in the list");
    return nullptr;
  }

  // Checks the quarters both hold, then appends the file's quarters after the
  // store's last; false when they disagree or leave a gap.
  bool Extend(StockHistory& old, const StockHistory& file) {
    const QuarterKey last = old.quarters.empty() ? 0 : old.quarters.back().key;
    for (const Quarter& q : file.quarters) {
      // Stopping here relies on the file's quarters being in ascending order.
      if (q.key > last) break;
      if (q.key < old.quarters.front().key) continue;
      // The store's quarters have no gaps, so the key difference is the index: with a first key of
      // 100, key 103 is element 3.
      const Quarter& held = old.quarters[static_cast<size_t>(q.key - old.quarters.front().key)];
      // The store holds rounded prices and the file exact ones: 10.0625 against a held 10.125
      // passes, 10 against 10.125 is a disagreement.
      if (std::fabs(q.high - held.high) > kRoundingSlack || std::fabs(q.low - held.low) > kRoundingSlack ||
          std::fabs(q.close - held.close) > kRoundingSlack) {
        report_.problems.push_back(old.symbol + " (" + file.source + "): " + QuarterName(q.key) + " has " + Prices(q) +
                                   " but " + inName_ + " holds " + Prices(held));
        return false;
      }
    }
    // With a last key of 100, file keys 99, 100, 101, 102 append 101 and 102. Keys 101, 103 append
    // 101 and then fail at 103; `old` is left partly extended, so the caller must discard it on
    // false.
    QuarterKey next = last + 1;
    for (const Quarter& q : file.quarters) {
      if (q.key < next) continue;
      if (q.key != next) {
        report_.problems.push_back(old.symbol + " (" + file.source + "): the quarter " + QuarterName(next) +
                                   " is missing or incomplete, and the data file's quarters have no gaps");
        return false;
      }
      // Appended unrounded; FillStore rounds it and counts the change.
      old.quarters.push_back(q);
      ++next;
    }
    return true;
  }

 private:
  // A reference, so the name must outlive the Updater.
  const std::string& inName_;
  Report& report_;
};

}  // namespace

bool UpdatePrices(const std::string& listPath, const std::string& inName, const ImportOptions& options,
                  Report& report) {
  std::vector<StockHistory> listed = ReadStocks(listPath, options, report);
  // Tests the whole report, so a problem already in it on entry also stops the update.
  if (!report.problems.empty()) return false;
  if (!InCalendar(stock::firstQuarterDate)) {
    report.problems.push_back(inName + ": its quarter 1 is at " + datatool::ShortestNumber(stock::firstQuarterDate) +
                              ", outside the years " + std::to_string(kFirstYear) + " to " +
                              std::to_string(kLastYear));
    return false;
  }
  const QuarterKey first = QuarterOfYears(stock::firstQuarterDate);
  // Converting to a quarter and back must give the same date. The tolerance is far below the step
  // of 0.25 between quarters, so 2024.1 is refused while a tiny representation error passes.
  if (std::fabs(QuarterYears(first) - stock::firstQuarterDate) > 0.001) {
    report.problems.push_back(inName + ": its quarter 1 is at " + datatool::ShortestNumber(stock::firstQuarterDate) +
                              ", not at the start of a calendar quarter (2024 Q1 is 2024, Q2 2024.25)");
    return false;
  }
  std::map<std::string, const StockHistory*> bySymbol;
  // The map points into `listed`, which must not be changed or moved while the map is in use.
  for (const StockHistory& h : listed) bySymbol[h.symbol] = &h;
  std::map<std::string, int> inStore;
  std::vector<StockHistory> stocks;
  QuarterKey oldLast = first, newLast = first;
  Updater updater(inName, report);
  for (int s = 1; s <= stock::stockCount; ++s) {
    StockHistory old = FromStore(s, first);
    inStore[old.symbol] = s;
    // Taken before Extend and newLast after it, so their difference is what the files added.
    if (!old.quarters.empty()) oldLast = std::max(oldLast, old.quarters.back().key);
    const StockHistory* file = updater.Match(old, bySymbol);
    // A failed stock is left out but the loop goes on, so one run reports the problems of the
    // other stocks too.
    if (file == nullptr || !updater.Extend(old, *file)) continue;
    if (!old.quarters.empty()) newLast = std::max(newLast, old.quarters.back().key);
    stocks.push_back(std::move(old));
  }
  for (const StockHistory& h : listed)
    if (!inStore.count(h.symbol))
      report.problems.push_back(listPath + ", line " + std::to_string(h.entry.line) + ": the stock " + h.symbol +
                                " is not in " + inName + " (a new stock needs import-prices)");
  if (!report.problems.empty()) return false;
  // Keeps at most 40 quarters: with first 100 and newLast 141, newFirst is 141 - 39 = 102, and 100
  // and 101 are dropped. The max keeps the old start while the span is shorter.
  const QuarterKey newFirst = std::max(first, newLast - (stock::kQuarters - 1));
  for (StockHistory& h : stocks) {
    // Cutting at a common key leaves the remaining stocks starting at the same quarter, which
    // FillStore needs because it places quarters by position.
    std::erase_if(h.quarters, [&](const Quarter& q) { return q.key < newFirst; });
    // Happens to a stock whose last quarter lies before the new window.
    if (h.quarters.empty())
      report.problems.push_back(h.symbol + ": no quarter left from " + QuarterName(newFirst) + " on");
    else if (h.quarters.back().key < newLast)
      report.warnings.push_back(h.symbol + ": no quarter after " + QuarterName(h.quarters.back().key));
  }
  if (!report.problems.empty()) return false;
  // A range of one quarter is named alone, a longer one with "to". In the example above, with
  // oldLast 139, the note tells of 140 to 141 added and 100 to 101 dropped.
  if (newLast == oldLast) report.notes.push_back("no complete quarter after " + QuarterName(oldLast) + "; nothing added");
  else
    report.notes.push_back("added " + QuarterName(oldLast + 1) + (newLast > oldLast + 1 ? " to " + QuarterName(newLast) : "") +
                           (newFirst > first ? "; dropped " + QuarterName(first) +
                                                   (newFirst > first + 1 ? " to " + QuarterName(newFirst - 1) : "")
                                             : ""));
  FillStore(stocks, QuarterYears(newFirst), report);
  return true;
}

}  // namespace prices
