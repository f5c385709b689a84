// CSV export of the store and the check summary of a data file.
#include <charconv>
#include <map>
#include <set>

#include "data/codepage.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "data/csv.h"
#include "data/datafile_csv.h"

namespace datatool {

// Turns the loaded stock store into text: a CSV with one line per stock and quarter, and a short
// summary with counts and oddities. The functions read the global store and its counters and
// change neither, so the data must be loaded beforehand. Numbers go through ShortestNumber, which
// writes the fewest digits that read back as the same double, whatever the locale: 12.0 gives 12
// and 0.125 stays 0.125.
std::string ShortestNumber(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

std::string ExportCsv() {
  const stock::StockStore& st = stock::stockStore;
  std::string out = std::string(kCsvHeader) + "\n";
  for (int s = 1; s <= stock::stockCount; ++s) {
    const std::string symbol = codepage::Cp437ToUtf8(st.stockSymbol[s].View()),
                      name = codepage::Cp437ToUtf8(st.stockName[s].View()),
                      industry = codepage::Cp437ToUtf8(st.industryCode[s].View());
    // The three text columns are the same for each quarter of a stock, so they are converted and
    // quoted once. The numbers appended later hold no comma or quote and need no quoting. A stock
    // without quarters gives no line.
    const std::string text = csv::Row({symbol, name, industry}) + ",";
    for (int q = 1; q <= stock::quarterCount[s]; ++q) {
      // Quarters count from 1, so quarter 1 falls on firstQuarterDate itself and quarter 3 is 0.5
      // later.
      out += text + std::to_string(q) + "," + ShortestNumber(stock::firstQuarterDate + (q - 1) * 0.25) + "," +
             ShortestNumber(stock::PriceOf(st.highDollars[s][q], st.highEighths[s][q])) + "," +
             ShortestNumber(stock::PriceOf(st.lowDollars[s][q], st.lowEighths[s][q])) + "," +
             ShortestNumber(stock::PriceOf(st.priceDollars[s][q], st.priceEighths[s][q])) + "," +
             std::to_string(st.peRatio[s][q]) + "\n";
    }
  }
  return out;
}

namespace {

// Oddities of the loaded data that the program accepts but a user should know about.
std::vector<std::string> Oddities() {
  const stock::StockStore& st = stock::stockStore;
  std::vector<std::string> found;
  std::map<std::string, int> symbols;
  for (int s = 1; s <= stock::stockCount; ++s) {
    std::string who = "stock " + std::to_string(s) + " (" + std::string(st.stockSymbol[s].View()) + ")";
    for (int q = 1; q <= stock::quarterCount[s]; ++q) {
      // Seven is the largest count of eighths below a whole dollar.
      if (st.highEighths[s][q] > 7 || st.lowEighths[s][q] > 7 || st.priceEighths[s][q] > 7)
        found.push_back(who + ", quarter " + std::to_string(q) + ": eighths above 7");
      if (stock::PriceOf(st.highDollars[s][q], st.highEighths[s][q]) < stock::PriceOf(st.lowDollars[s][q], st.lowEighths[s][q]))
        found.push_back(who + ", quarter " + std::to_string(q) + ": high below the low");
    }
    // Three blanks are the name that stands for an unknown code here, so this text must match what
    // IndustryNameOf gives for one.
    if (vocab::IndustryNameOf(st.industryCode[s].View()) == "   ")
      found.push_back(who + ": industry code \"" + std::string(st.industryCode[s].View()) + "\" is not in the table");
    // emplace keeps the first stock that holds a symbol: if stocks 2, 5 and 9 share one, 5 and 9
    // are each reported as the same as stock 2.
    auto [it, fresh] = symbols.emplace(std::string(st.stockSymbol[s].View()), s);
    if (!fresh) found.push_back(who + ": same symbol as stock " + std::to_string(it->second));
  }
  return found;
}

}  // namespace

std::string CheckSummary(std::string_view fileName) {
  const stock::StockStore& st = stock::stockStore;
  // The extremes start reversed so that the first stock sets both.
  int fewest = stock::kQuarters, most = 0;
  std::map<std::string, int> perIndustry;
  for (int s = 1; s <= stock::stockCount; ++s) {
    fewest = std::min<int>(fewest, stock::quarterCount[s]);
    most = std::max<int>(most, stock::quarterCount[s]);
    ++perIndustry[std::string(st.industryCode[s].View())];
  }
  // Without stocks the loop never lowers fewest, which would otherwise be printed as kQuarters.
  if (stock::stockCount == 0) fewest = 0;
  std::string out = std::string(fileName) + ": " + std::to_string(stock::stockCount) + " stocks, " +
                    std::to_string(fewest) + " to " + std::to_string(most) + " quarters each\n";
  out += "Quarter 1 at " + ShortestNumber(stock::firstQuarterDate) + ", latest quarter at " +
         ShortestNumber(stock::lastQuarterDate) + "; quarter 40 would be at " +
         ShortestNumber(stock::firstQuarterDate + 39 * 0.25) + "\n";
  int used = 0;
  std::string table;
  for (int i = 1; i <= vocab::kRealIndustries; ++i) {
    std::string code(vocab::IndustryTable[static_cast<size_t>(i)].industryCode);
    // Looking with count first keeps operator[] from adding an entry for an unused code. Codes
    // outside the table are never reached by this loop, so they don't add to used; Oddities names
    // them.
    int n = perIndustry.count(code) ? perIndustry[code] : 0;
    if (n > 0) ++used;
    char cell[16];
    std::snprintf(cell, sizeof cell, "  %s %3d", code.c_str(), n);
    table += cell;
    // A row ends after each ninth cell, so 27 industries fill three rows and the last one closes
    // with its line feed.
    if (i % 9 == 0) table += "\n";
  }
  out += "Industries: " + std::to_string(used) + " of 27 in use\n" + table;
  std::vector<std::string> odd = Oddities();
  if (odd.empty()) return out + "No oddities found.\n";
  out += std::to_string(odd.size()) + " oddities:\n";
  // The line above gives the full count while the list stops at twelve: 15 oddities print 12 lines
  // and then "3 more".
  for (size_t i = 0; i < odd.size() && i < 12; ++i) out += "  " + odd[i] + "\n";
  if (odd.size() > 12) out += "  ... and " + std::to_string(odd.size() - 12) + " more\n";
  return out;
}

}  // namespace datatool
