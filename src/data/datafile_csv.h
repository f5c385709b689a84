// The stock data as CSV, one row per stock and quarter, in the columns
// symbol,name,industry,quarter_index,year_fraction,high,low,close,pe:
// import into the stock store (all or nothing), export from it, and the check
// summary of a loaded data file. Symbols, names and industry codes are UTF-8 in
// the CSV and the screens' code page (CP437) in the store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace datatool {

constexpr std::string_view kCsvHeader = "symbol,name,industry,quarter_index,year_fraction,high,low,close,pe";

struct ImportResult {
  std::vector<std::string> problems;  // "line N, field F: what"; the store is unchanged unless empty
  std::vector<std::string> warnings;  // accepted oddities, such as an industry code not in the table
  int stocks = 0;                     // stocks imported
};

// Reads CSV text (an optional header line, then data rows; blank lines are
// skipped). Prices are rounded to the nearest eighth and P/E ratios to a whole
// number. When every row is valid the store is replaced by the stocks in the
// order of their first rows; otherwise it is left as it was.
ImportResult ImportCsv(std::string_view text);

// The store's stocks 1..stockCount as CSV with the header line.
std::string ExportCsv();

// A summary of the loaded store that fits one screen: stocks, quarters, dates,
// industries, and the oddities found (eighths above 7, a high below the low,
// unknown industry codes, repeated symbols).
std::string CheckSummary(std::string_view fileName);

// `value` in the shortest decimal form that reads back as the same double.
std::string ShortestNumber(double value);

}  // namespace datatool
