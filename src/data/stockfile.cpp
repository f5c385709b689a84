// VELTRAND.DAT reader (from bytes or a file) and writer. The no-argument start-up
// load, which finds the file by its DOS name, is in stockfile_load.cpp.
#include "data/stockfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "data/little_endian.h"
#include "data/real48.h"
#include "data/stockstore.h"
#include "platform/dos/dos.h"
#include "platform/dos/run_files.h"

namespace stock {

namespace {

// Offsets of the fields in the file.
// clang-format off
constexpr size_t kStockCountAt        = 0;      // int16
constexpr size_t kQuarterCountAt      = 2;      // 135 x int16
// Follows the quarter counts directly: 2 + 135 * 2 = 272.
constexpr size_t kFirstQuarterDateAt  = 272;    // Real48
constexpr size_t kLastQuarterDateAt   = 278;    // Real48
// One byte per cell, stocks as rows. The cell of matrix m (from 0), stock s and quarter q lies at
// 284 + m * 5400 + (s - 1) * 40 + (q - 1), so matrix 4, stock 2, quarter 3 is at 21926.
constexpr size_t kMatricesAt          = 284;    // seven 135 x 40 byte matrices
constexpr size_t kMatrixSize          = 5400;
// The seven matrices end here: 284 + 7 * 5400 = 38084. Each string row takes its maximum length
// plus the length byte.
constexpr size_t kStockNameAt         = 38084;  // 135 x 19
constexpr size_t kStockSymbolAt       = 40649;  // 135 x 4
constexpr size_t kIndustryCodeAt      = 41189;  // 135 x 4
// clang-format on
static_assert(kIndustryCodeAt + 135 * 4 == static_cast<size_t>(kStockFileSize));

// The file's matrices, in file order.
ByteMatrix StockStore::* const kMatrices[] = {
    &StockStore::highDollars, &StockStore::highEighths,  &StockStore::lowDollars, &StockStore::lowEighths,
    &StockStore::priceDollars, &StockStore::priceEighths, &StockStore::peRatio,
};

// Reads all 135 rows, used or not. The caller must have checked the size of bytes, as nothing is
// checked here.
template <int Max>
void ReadStrings(std::span<const uint8_t> bytes, size_t at, PerStock<shortstr::ShortString<Max>>& table) {
  for (int s = 1; s <= kStockRows; ++s) {
    // Row 3 of the symbols, with Max 3, starts at 40649 + 2 * 4 = 40657.
    size_t row = at + static_cast<size_t>(s - 1) * (Max + 1);
    table[s] = shortstr::ShortString<Max>::Load(&bytes[row]);
  }
}

// Mirror of ReadStrings. Store copies the length byte and the tail as held, so strings that were
// loaded and not changed are written back byte for byte.
template <int Max>
void WriteStrings(std::vector<uint8_t>& out, size_t at, const PerStock<shortstr::ShortString<Max>>& table) {
  for (int s = 1; s <= kStockRows; ++s) {
    size_t row = at + static_cast<size_t>(s - 1) * (Max + 1);
    table[s].Store(&out[row]);
  }
}

LoadResult Refuse(std::string_view fileName, const std::string& what) {
  const std::string message = std::string(fileName) + ": " + what;
  return {LoadOutcome::refused, message, message};
}

}  // namespace

// Checks everything that can fail before it assigns any global, so a refused or short input leaves
// the loaded data as it was. Input longer than the file size is accepted and the excess ignored.
LoadResult LoadStockDataFromBytes(std::span<const uint8_t> bytes, std::string_view fileName) {
  if (bytes.size() < static_cast<size_t>(kStockFileSize)) {
    const std::string message = std::string(fileName) + ": the file ends after " + std::to_string(bytes.size()) +
                                " of " + std::to_string(kStockFileSize) + " bytes";
    return {LoadOutcome::short_, message, message};
  }
  // Counts the rest of the system relies on: room for the composite row, and
  // every quarter index of a stock inside the 40 columns.
  int16_t count = le::Int16At(&bytes[kStockCountAt]);
  if (count < 0 || count > kMaxStocks)
    return Refuse(fileName, "stockCount is " + std::to_string(count) + ", it must lie in 0.." +
                                std::to_string(kMaxStocks));
  PerStock<int16_t> quarters{};
  // Counts are taken for all 135 rows, but only those of stocks 1..count are checked below. The
  // rest may hold any value and are kept, so that StockDataToBytes can write them back.
  for (int s = 1; s <= kStockRows; ++s) quarters[s] = le::Int16At(&bytes[kQuarterCountAt + 2 * (s - 1)]);
  for (int s = 1; s <= count; ++s)
    if (quarters[s] < 1 || quarters[s] > kQuarters)
      return Refuse(fileName, "quarterCount of stock " + std::to_string(s) + " is " + std::to_string(quarters[s]) +
                                  ", it must lie in 1.." + std::to_string(kQuarters));

  // Built on the heap because the matrices alone take tens of kilobytes, and apart from the live
  // store until it is complete.
  auto loaded = std::make_unique<StockStore>();
  for (size_t m = 0; m < std::size(kMatrices); ++m) {
    ByteMatrix& matrix = (*loaded).*kMatrices[m];
    size_t at = kMatricesAt + m * kMatrixSize;
    // The file has no column 0, so each row of 40 bytes is copied to start at index 1, the first
    // quarter.
    for (int s = 1; s <= kStockRows; ++s)
      std::memcpy(&matrix[s][1], &bytes[at + static_cast<size_t>(s - 1) * kQuarters], kQuarters);
  }
  ReadStrings(bytes, kStockNameAt, loaded->stockName);
  ReadStrings(bytes, kStockSymbolAt, loaded->stockSymbol);
  ReadStrings(bytes, kIndustryCodeAt, loaded->industryCode);

  stockStore = *loaded;
  stockCount = count;
  quarterCount = quarters;
  firstQuarterDate = real48::Decode(&bytes[kFirstQuarterDateAt]);
  lastQuarterDate = real48::Decode(&bytes[kLastQuarterDateAt]);
  return {LoadOutcome::loaded, "", ""};
}

// Reads at most one file's worth of bytes and leaves the checks of the content to
// LoadStockDataFromBytes. Each read fault is mapped to an outcome with two texts, of which the
// last one names the path and the reason.
LoadResult LoadStockDataFromFile(const std::string& path) {
  const dos::BoundedRead read = dos::ReadBounded(path, static_cast<size_t>(kStockFileSize), dos::PastTheLimit::ignore);
  const std::string named = path + ": " + read.reason;
  switch (read.fault) {
    // The only case that leaves the switch; the others return, so read.text is dereferenced only
    // after a read without a fault.
    case dos::ReadFault::none: break;
    case dos::ReadFault::missing:
      return {LoadOutcome::missing, path + ": cannot be opened", path + ": cannot be opened: " + read.reason};
    case dos::ReadFault::notRegular: return {LoadOutcome::unreadable, dos::ReadFailureText(EISDIR), named};
    case dos::ReadFault::tooLarge: return {LoadOutcome::refused, named, named};
    case dos::ReadFault::failed: return {LoadOutcome::unreadable, dos::ReadFailureText(read.errorNumber), named};
    // A read that breaks off counts as a short file, the same outcome as one that ends too early.
    case dos::ReadFault::readError: return {LoadOutcome::short_, path + ": read error: " + read.reason, named};
  }
  const std::string& text = *read.text;
  return LoadStockDataFromBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, path);
}

// Writes the layout that LoadStockDataFromBytes reads, with all 135 rows whatever stockCount is.
// It checks no ranges, so the globals must already hold counts that the loader accepts if the
// result is to load again.
std::vector<uint8_t> StockDataToBytes() {
  std::vector<uint8_t> out(static_cast<size_t>(kStockFileSize), 0);
  le::PutInt16(&out[kStockCountAt], stockCount);
  for (int s = 1; s <= kStockRows; ++s) le::PutInt16(&out[kQuarterCountAt + 2 * (s - 1)], quarterCount[s]);
  // Dates are doubles in memory and are rounded to the nearest Real48 here; a date that came from
  // a file or from the CSV import already has that precision and doesn't change.
  real48::Bytes first = real48::Encode(firstQuarterDate);
  real48::Bytes last = real48::Encode(lastQuarterDate);
  std::memcpy(&out[kFirstQuarterDateAt], first.data(), first.size());
  std::memcpy(&out[kLastQuarterDateAt], last.data(), last.size());
  // Uses the same kMatrices order as the loader; changing that table changes the file format in
  // both directions.
  for (size_t m = 0; m < std::size(kMatrices); ++m) {
    const ByteMatrix& matrix = stockStore.*kMatrices[m];
    size_t at = kMatricesAt + m * kMatrixSize;
    for (int s = 1; s <= kStockRows; ++s)
      std::memcpy(&out[at + static_cast<size_t>(s - 1) * kQuarters], &matrix[s][1], kQuarters);
  }
  WriteStrings(out, kStockNameAt, stockStore.stockName);
  WriteStrings(out, kStockSymbolAt, stockStore.stockSymbol);
  WriteStrings(out, kIndustryCodeAt, stockStore.industryCode);
  return out;
}

}  // namespace stock
