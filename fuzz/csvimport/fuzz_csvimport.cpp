// Fuzz target for the CSV that veltrand-data import reads. The CSV reader must
// give records whose fields, written again, read back the same; a refused text
// must leave the store as it was; an accepted one must give a store that writes a
// data file the program loads, and whose export imports to the same file; its
// dates are ones the file's 6-byte reals hold, never a saturated stand-in.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "common/require.h"
#include "data/csv.h"
#include "data/stockfile.h"
#include "data/stockstore.h"
#include "data/datafile_csv.h"

using fuzzdata::Require;

namespace {

constexpr std::string_view kSentinel = "UNTOUCHED";

// Every whole record, written with the writer, reads back as its fields.
void CheckRecords(std::string_view text) {
  int line = 0;
  for (const csv::Record& record : csv::ReadRecords(text)) {
    Require(record.line > line && !record.fields.empty());
    line = record.line;
    if (!record.error.empty()) continue;
    const std::string again = csv::Row(std::vector<std::string_view>(record.fields.begin(), record.fields.end()));
    const std::vector<csv::Record> back = csv::ReadRecords(again);
    if (again.empty()) continue;  // one empty field writes as nothing
    Require(back.size() == 1 && back[0].error.empty() && back[0].fields == record.fields);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A store that a refused import must leave alone: one stock with a known name.
  stock::ClearStockStore();
  stock::stockCount = 1;
  stock::stockStore.stockName[1].Assign(kSentinel);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckRecords(text);
  const datatool::ImportResult r = datatool::ImportCsv(text);
  if (!r.problems.empty()) {
    Require(stock::stockCount == 1 && stock::stockStore.stockName[1].View() == kSentinel);
    return 0;
  }
  const std::vector<uint8_t> image = stock::StockDataToBytes();
  Require(r.stocks == stock::stockCount);
  for (double date : {stock::firstQuarterDate, stock::lastQuarterDate}) Require(std::fabs(date) < 1.7014118e38);
  Require(stock::LoadStockDataFromBytes(image).outcome == stock::LoadOutcome::loaded);
  const std::string exported = datatool::ExportCsv();
  stock::ClearStockStore();
  const datatool::ImportResult again = datatool::ImportCsv(exported);
  Require(again.problems.empty());
  Require(stock::StockDataToBytes() == image);
  return 0;
}
