// VELTRAND.DAT: layout, lengths, refused contents, the start-up load and its stop.
#include "data/stockfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "data/real48.h"
#include "tests/support/stock_store.h"

namespace {

namespace fs = std::filesystem;

// Two stocks written through the store, as the tools write files.
std::vector<uint8_t> TwoStockFile() {
  // The reset comes first because SetStock only raises stockCount and overwrites the quarters it
  // is given; rows left by an earlier test would otherwise end up in the bytes.
  testdata::ResetAll();
  // Prices are chosen in eighths so that both bytes of a price can be checked: 12.375 is stored as
  // 12 dollars and 3 eighths, 11.5 as 11 and 4, 12.875 as 12 and 7.
  testdata::SetStock(1, {{12.375, 11.5, 12}, {13, 12, 12.875, 44}}, "ABC", "OIL", "ALPHA");
  // Stock 2 sits at the limits the file has room for: 40 quarters in a 40-byte row and a name of
  // 18 characters behind its length byte.
  testdata::SetStock(2, testdata::Flat(40, 20, 10, 15, 7), "XY", "TEL", "EIGHTEEN CHARS NAM");
  stock::firstQuarterDate = 1980.0;
  stock::lastQuarterDate = 1989.75;
  return stock::StockDataToBytes();
}

// Joins two bytes with the low one first, so 28 00 hex reads as 40. The result is unsigned; a
// negative count would show as a large number.
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// Writes the low 16 bits of v, low byte first. Negative values go in as two's complement: -3
// becomes FD FF.
void PutU16(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// The offsets follow from tables of 135 stocks: the counts take 2 + 135 * 2 = 272 bytes, two
// 6-byte dates lead to 284, each quarterly table takes 135 * 40 = 5400, the names 135 * 19 and the
// symbols and industry codes 135 * 4 each, which ends at 41729. Indexes in the store start at 1,
// offsets in a table at 0.
TEST(StockFile, WriterPutsEveryFieldAtItsOffset) {
  std::vector<uint8_t> b = TwoStockFile();
  ASSERT_EQ(b.size(), 41729u);
  EXPECT_EQ(U16(b, 0), 2);                                  // stockCount
  EXPECT_EQ(U16(b, 2), 2);                                  // quarterCount[1]
  EXPECT_EQ(U16(b, 4), 40);                                 // quarterCount[2]
  EXPECT_EQ(real48::Decode(&b[272]), 1980.0);               // firstQuarterDate
  EXPECT_EQ(real48::Decode(&b[278]), 1989.75);              // lastQuarterDate
  EXPECT_EQ(b[284 + 0], 12);                                // highDollars[1][1]
  EXPECT_EQ(b[5684 + 0], 3);                                // highEighths[1][1]
  EXPECT_EQ(b[11084 + 1], 12);                              // lowDollars[1][2]
  EXPECT_EQ(b[16484 + 0], 4);                               // lowEighths[1][1]
  // Row 2 starts 40 bytes into the table and quarter 40 is its last byte, so this catches a wrong
  // row length as well as a wrong start.
  EXPECT_EQ(b[21884 + 40 + 39], 15);                        // priceDollars[2][40]
  EXPECT_EQ(b[27284 + 1], 7);                               // priceEighths[1][2]
  EXPECT_EQ(b[32684 + 1], 44);                              // peRatio[1][2]
  EXPECT_EQ(b[38084], 5);                                   // stockName[1] length
  EXPECT_EQ(std::string(&b[38085], &b[38090]), "ALPHA");
  EXPECT_EQ(b[38084 + 19], 18);                             // stockName[2] length
  EXPECT_EQ(b[40649 + 4], 2);                               // stockSymbol[2] length
  EXPECT_EQ(std::string(&b[41189 + 1], &b[41189 + 4]), "OIL");  // industryCode[1]
}

TEST(StockFile, LoadsWhatTheWriterWroteAndWritesItBackTheSame) {
  std::vector<uint8_t> b = TwoStockFile();
  // The store still holds the two stocks from building the file. Clearing it makes sure that what
  // is checked below came from the bytes.
  stock::ClearStockStore();
  ASSERT_EQ(stock::LoadStockDataFromBytes(b).outcome, stock::LoadOutcome::loaded);
  EXPECT_EQ(stock::stockCount, 2);
  EXPECT_EQ(stock::quarterCount[1], 2);
  EXPECT_EQ(stock::stockStore.stockName[2].View(), "EIGHTEEN CHARS NAM");
  EXPECT_EQ(stock::stockStore.stockSymbol[2].View(), "XY");
  EXPECT_EQ(stock::firstQuarterDate, 1980.0);
  // Compares the whole file, so rows beyond the two stocks and the unused characters of names must
  // survive the round trip too.
  EXPECT_EQ(stock::StockDataToBytes(), b);
}

struct LengthCase {
  int size;
  stock::LoadOutcome outcome;
};

// A file may be longer than 41729 bytes, and the 100 extra ones in the third case are ignored. One
// byte less is refused as short, even when the stock count itself can be read, as in the case of 2
// bytes.
TEST(StockFile, OnlyAFileOfAtLeastTheFullSizeLoads) {
  const LengthCase cases[] = {
      {41729, stock::LoadOutcome::loaded}, {41728, stock::LoadOutcome::short_},
      {41829, stock::LoadOutcome::loaded}, {0, stock::LoadOutcome::short_},
      {2, stock::LoadOutcome::short_},
  };
  std::vector<uint8_t> full = TwoStockFile();
  for (const LengthCase& c : cases) {
    std::vector<uint8_t> b = full;
    // Cuts the file or pads it with EE hex; the padding only ever lies behind the last field.
    b.resize(static_cast<size_t>(c.size), 0xEE);
    stock::ClearStockStore();
    EXPECT_EQ(stock::LoadStockDataFromBytes(b).outcome, c.outcome) << c.size;
    // A short file must not be loaded in part: the count stays at the 0 that the clearing left.
    EXPECT_EQ(stock::stockCount, c.outcome == stock::LoadOutcome::loaded ? 2 : 0) << c.size;
  }
}

TEST(StockFile, NameLengthDecidesWhichCharactersCount) {
  std::vector<uint8_t> b = TwoStockFile();
  // Fills the 13 characters behind the five of ALPHA. They must not appear in the name, since the
  // length byte alone ends it.
  std::fill(&b[38085 + 5], &b[38085 + 18], 'Z');  // stock 1: length 5, then noise
  b[38084 + 19 * 2] = 200;                          // stock 3 (unused): damaged length
  ASSERT_EQ(stock::LoadStockDataFromBytes(b).outcome, stock::LoadOutcome::loaded);
  EXPECT_EQ(stock::stockStore.stockName[1].View(), "ALPHA");
  EXPECT_EQ(stock::stockStore.stockName[2].View().size(), 18u);
  EXPECT_EQ(stock::stockStore.stockName[3].View().size(), 18u);  // read as at most 18
}

struct RefusedCase {
  // Byte offset of the 16-bit count to damage: 0 is stockCount, 2 * s is quarterCount of stock s.
  size_t at;
  int value;
  const char* says;
};

// Counts outside 1..40 quarters, or a stock count that is negative or above 134, refuse the file
// as a whole. The message must name the file, the field and the value.
TEST(StockFile, RefusesCountsTheProgramCannotHoldAndKeepsTheStore) {
  // clang-format off
  const RefusedCase cases[] = {
    { 0,  135,   "stockCount is 135" },
    { 0,  -1,    "stockCount is -1" },
    { 0,  32767, "stockCount is 32767" },
    { 2,  0,     "quarterCount of stock 1 is 0" },
    { 4,  41,    "quarterCount of stock 2 is 41" },
    { 4,  -3,    "quarterCount of stock 2 is -3" },
  };
  // clang-format on
  for (const RefusedCase& c : cases) {
    std::vector<uint8_t> b = TwoStockFile();  // leaves the two stocks in the store
    // Changed after the bytes were made, which still say ALPHA. A load that copied names before
    // finding the bad count would bring ALPHA back.
    stock::stockStore.stockName[1].Assign("KEPT");
    PutU16(b, c.at, c.value);
    stock::LoadResult r = stock::LoadStockDataFromBytes(b);
    EXPECT_EQ(r.outcome, stock::LoadOutcome::refused) << c.says;
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("VELTRAND.DAT"), std::string::npos);
    EXPECT_EQ(stock::stockStore.stockName[1].View(), "KEPT");
    // Two cases damage this very count in the file; the store must keep its own 40.
    EXPECT_EQ(stock::quarterCount[2], 40);
  }
}

TEST(StockFile, RowsAfterTheStockCountAreNotChecked) {
  std::vector<uint8_t> b = TwoStockFile();
  PutU16(b, 2 + 2 * 2, 9999);  // quarterCount[3]
  PutU16(b, 2 + 2 * 134, -7);  // quarterCount[135]
  EXPECT_EQ(stock::LoadStockDataFromBytes(b).outcome, stock::LoadOutcome::loaded);
  // Row 3 with its 9999 now lies inside the count and refuses the file. Row 135 stays outside even
  // of the largest count accepted.
  PutU16(b, 0, 134);  // ...but they are once the count covers them
  EXPECT_EQ(stock::LoadStockDataFromBytes(b).outcome, stock::LoadOutcome::refused);
}

// Runs in a fresh directory and goes back to the old one afterwards.
class StockFileDirectory : public testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("vt_stockfile_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Leaves the directory before removing it, so the process is never left with a current
    // directory that no longer exists.
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // test can read the file straight away.
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  fs::path old_, dir_;
};

// Without a file the load returns an outcome and a message instead of stopping the program; the
// same holds for a name passed in.
TEST_F(StockFileDirectory, MissingFileIsReportedNotFatal) {
  stock::LoadResult r = stock::LoadStockData();
  EXPECT_EQ(r.outcome, stock::LoadOutcome::missing);
  EXPECT_NE(r.message.find("VELTRAND.DAT"), std::string::npos);
  EXPECT_EQ(stock::LoadStockDataFromFile("NOSUCH.DAT").outcome, stock::LoadOutcome::missing);
}

// The fixture's directory holds only the lower-case name, so on a case-sensitive file system an
// exact match alone would not find it.
TEST_F(StockFileDirectory, FindsTheFileWhateverTheCaseOfItsName) {
  Write("veltrand.dat", TwoStockFile());
  stock::ClearStockStore();
  EXPECT_EQ(stock::LoadStockData().outcome, stock::LoadOutcome::loaded);
  EXPECT_EQ(stock::stockCount, 2);
}

TEST_F(StockFileDirectory, ShortFileIsReturnedForStartUpToReport) {
  std::vector<uint8_t> b = TwoStockFile();
  // One byte below the full size is the closest a file can come and still be short.
  b.pop_back();
  Write("VELTRAND.DAT", b);
  stock::ClearStockStore();
  EXPECT_EQ(stock::LoadStockData().outcome, stock::LoadOutcome::short_);
  EXPECT_EQ(stock::stockCount, 0) << "the store is left as it was";
}

}  // namespace
