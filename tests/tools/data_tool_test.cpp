// veltrand-data: the sample generator, CSV import with its checks, export, and
// the round trip between them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "data/stockfile.h"
#include "tests/support/stock_store.h"
#include "tools/data/criteria_check.h"
#include "data/datafile_csv.h"
#include "tools/data/generate.h"

namespace {

// Checks the sample generator, the CSV import and export and the check summaries through the one
// global stock store. GenerateSample, ImportCsv and the testdata helpers fill the store and
// StockDataToBytes encodes it, so comparing two byte vectors stands for comparing whole files.
// What one test leaves in the store is still there for the next in the same process, so a test
// that depends on earlier contents fills or clears it first.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Compares byte for byte, so a change to the generator or the file writer that alters the output
// also needs the bundled file made again.
TEST(Generate, TheBundledSampleIsTheDefaultSeedsOutput) {
  datatool::GenerateSample();
  EXPECT_EQ(stock::StockDataToBytes(), ReadFile(VT_SAMPLE_DAT))
      << "data/sample/VELTRAND.DAT is stale: run veltrand-data generate data/sample/VELTRAND.DAT";
}

TEST(Generate, SampleCoversWhatTheScreensAndCriteriaNeed) {
  datatool::GenerateSample();
  const stock::StockStore& st = stock::stockStore;
  // Stops the test when the count is off, since the loop below indexes rows 1 to 134.
  ASSERT_EQ(stock::stockCount, 134);
  std::set<std::string> symbols, names, industries;
  int nearZero = 0, atCeiling = 0, flatQuarters = 0, peZero = 0, peAbove200 = 0;
  for (int s = 1; s <= 134; ++s) {
    EXPECT_EQ(stock::quarterCount[s], 40);
    EXPECT_EQ(st.stockSymbol[s].View().size(), 3u) << s;
    EXPECT_LE(st.stockName[s].View().size(), 18u) << s;
    EXPECT_NE(vocab::IndustryNameOf(st.industryCode[s].View()), "   ") << s;
    symbols.insert(std::string(st.stockSymbol[s].View()));
    names.insert(std::string(st.stockName[s].View()));
    industries.insert(std::string(st.industryCode[s].View()));
    double lowest = 1e9;
    for (int q = 1; q <= 40; ++q) {
      double h = stock::PriceOf(st.highDollars[s][q], st.highEighths[s][q]);
      double l = stock::PriceOf(st.lowDollars[s][q], st.lowEighths[s][q]);
      double c = stock::PriceOf(st.priceDollars[s][q], st.priceEighths[s][q]);
      ASSERT_TRUE(l <= c && c <= h && st.highEighths[s][q] < 8) << s << " q" << q;
      lowest = std::min(lowest, l);
      // 255 7/8 is the most that a one-byte dollar count with eighths below 8 can show. Each
      // comparison adds 0 or 1, so these tallies count quarters over all stocks.
      atCeiling += h == 255.875;
      flatQuarters += h == l;
      peZero += st.peRatio[s][q] == 0;
      peAbove200 += st.peRatio[s][q] > 200;
    }
    // Counts stocks, not quarters: one low under a dollar is enough for a stock.
    nearZero += lowest < 1;
  }
  // A set drops duplicates, so 134 entries mean that no two stocks share a symbol; likewise for
  // the names.
  EXPECT_EQ(symbols.size(), 134u);
  EXPECT_EQ(names.size(), 134u);
  EXPECT_EQ(industries.size(), 27u);
  EXPECT_GE(nearZero, 2);
  EXPECT_GE(atCeiling, 2);
  EXPECT_GT(flatQuarters, 0);
  EXPECT_GT(peZero, 0);
  EXPECT_GT(peAbove200, 0);
  // Quarters 1 and 40 lie 39 steps apart. Quarter years are exact in a double, so the dates can be
  // compared for equality.
  EXPECT_EQ(stock::firstQuarterDate + 39 * 0.25, stock::lastQuarterDate);
}

// Going back to seed 11 after another seed shows that the output does not depend on what was
// generated before.
TEST(Generate, SeedDecidesTheData) {
  datatool::GenerateSample(11);
  std::vector<uint8_t> a = stock::StockDataToBytes();
  datatool::GenerateSample(12);
  EXPECT_NE(stock::StockDataToBytes(), a);
  datatool::GenerateSample(11);
  EXPECT_EQ(stock::StockDataToBytes(), a);
}

TEST(RoundTrip, ExportThenImportReproducesAGeneratedFile) {
  datatool::GenerateSample(5);
  std::vector<uint8_t> generated = stock::StockDataToBytes();
  std::string csv = datatool::ExportCsv();
  // Emptied so that the import has to rebuild the data, not merely leave it standing.
  stock::ClearStockStore();
  datatool::ImportResult r = datatool::ImportCsv(csv);
  ASSERT_TRUE(r.problems.empty()) << r.problems.front();
  EXPECT_EQ(r.stocks, 134);
  EXPECT_EQ(stock::StockDataToBytes(), generated);
}

const char* const kSmallCsv =
    "symbol,name,industry,quarter_index,year_fraction,high,low,close,pe\n"
    "AB,\"SMITH, JONES & CO\",FIN,1,1985.5,10.07,9.5,10,12.4\n"
    "AB,\"SMITH, JONES & CO\",FIN,2,1985.75,11,9.94,10.5,13\n"
    "Q,NEW CO,ZZZ,1,1985.5,3,2,2.5,0\r\n"
    "\n";

TEST(Import, RoundsPricesAndKeepsQuotedNamesAndShortHistories) {
  stock::ClearStockStore();
  datatool::ImportResult r = datatool::ImportCsv(kSmallCsv);
  ASSERT_TRUE(r.problems.empty()) << r.problems.front();
  ASSERT_EQ(r.warnings.size(), 1u);  // ZZZ is not an industry of the table
  EXPECT_NE(r.warnings[0].find("line 4, field industry"), std::string::npos) << r.warnings[0];
  const stock::StockStore& st = stock::stockStore;
  EXPECT_EQ(stock::stockCount, 2);
  EXPECT_EQ(stock::quarterCount[1], 2);
  EXPECT_EQ(stock::quarterCount[2], 1);
  EXPECT_EQ(st.stockName[1].View(), "SMITH, JONES & CO");
  EXPECT_EQ(st.highDollars[1][1], 10);  // 10.07 -> 10 1/8
  EXPECT_EQ(st.highEighths[1][1], 1);
  // 0.94 is 7.52 eighths, which round to 8 and carry into the dollars; SplitPrice in the test
  // helpers would stop at 9 7/8.
  EXPECT_EQ(st.lowEighths[1][2], 0);    // 9.94 -> 10 0/8
  EXPECT_EQ(st.lowDollars[1][2], 10);
  EXPECT_EQ(st.peRatio[1][1], 12);
  EXPECT_EQ(stock::firstQuarterDate, 1985.5);
  EXPECT_EQ(stock::lastQuarterDate, 1985.75);
  // A file written by import comes back byte for byte through export and import.
  std::vector<uint8_t> imported = stock::StockDataToBytes();
  std::string csv = datatool::ExportCsv();
  EXPECT_NE(csv.find("\"SMITH, JONES & CO\""), std::string::npos);
  ASSERT_TRUE(datatool::ImportCsv(csv).problems.empty());
  EXPECT_EQ(stock::StockDataToBytes(), imported);
}

struct ProblemCase {
  const char* row;   // the second data row, after a valid first one
  const char* says;  // expected in the problem
};

// A row that breaks one rule keeps to the others where it matters, so that the first problem is
// the intended one: quarter 41 comes with 1990, which is 1980 plus 40 quarters, and quarter 0 with
// 1979.75. Prices and P/E of 256, a name of 19 characters and a symbol of 4 are each just past the
// limit.
TEST(Import, ReportsEveryProblemWithLineAndFieldAndWritesNothing) {
  // clang-format off
  const ProblemCase cases[] = {
    { "AAA,A,OIL,41,1990,2,1,1,5",          "line 3, field quarter_index" },
    { "AAA,A,OIL,0,1979.75,2,1,1,5",        "line 3, field quarter_index" },
    { "AAA,A,OIL,2,1980.25,256,1,1,5",      "line 3, field high: 256 is outside 0..255 7/8" },
    { "AAA,A,OIL,2,1980.25,2,-1,1,5",       "line 3, field low" },
    { "AAA,A,OIL,2,1980.25,2,1,abc,5",      "line 3, field close" },
    { "AAA,A,OIL,2,1980.25,2,1,1,256",      "line 3, field pe" },
    { "BBB,NINETEEN CHARACTERS,OIL,1,1980,2,1,1,5", "line 3, field name" },
    { "BBBB,B,OIL,1,1980,2,1,1,5",          "line 3, field symbol" },
    { "BBB,B\xC3,OIL,1,1980,2,1,1,5",        "line 3, field name: \"B\xC3\" is not UTF-8" },
    { "AAA,A,OIL,2,1980.3,2,1,1,5",         "line 3, field year_fraction" },
    { "BBB,B,OIL,1,1e308,2,1,1,5",          "line 3, field year_fraction: \"1e308\" is outside the range" },
    { "BBB,B,OIL,1,-1e39,2,1,1,5",          "line 3, field year_fraction: \"-1e39\" is outside the range" },
    { "BBB,B,OIL,1,1e-300,2,1,1,5",         "line 3, field year_fraction: \"1e-300\" is outside the range" },
    { "AAA,A,OIL,2,1980.25,1,2,1,5",        "line 3, field high: 1 is below the low 2" },
    { "AAA,A,OIL,1,1980,2,1,1,5",           "line 3, field quarter_index: quarter 1 of AAA appears twice" },
    { "AAA,A,OIL,3,1980.5,2,1,1,5",         "stock AAA has no quarter 2" },
    { "AAA,A,TEL,2,1980.25,2,1,1,5",        "line 3, field industry" },
    { "AAA,A,OIL,2,1980.25,2,1,1",          "line 3, field count: 8 fields" },
    { "AAA,\"A,OIL,2,1980.25,2,1,1,5",      "line 3, field count: a quoted field is not closed" },
    { "AAA,A\"B,OIL,2,1980.25,2,1,1,5",     "line 3, field count: a quote inside a field that does not start with one" },
    { "AAA,\"A\"B,OIL,2,1980.25,2,1,1,5",   "line 3, field count: text after the closing quote of a field" },
    { "BBB,B,OILS,1,1980,2,1,1,5",          "line 3, field industry" },
  };
  // clang-format on
  for (const ProblemCase& c : cases) {
    // The store holds another stock beforehand. If the import stored the valid first row before
    // meeting the bad one, the symbol would be AAA and no longer OLD.
    testdata::ResetAll();
    testdata::SetStock(1, testdata::Flat(3, 5, 4, 4.5), "OLD");
    std::string csv = std::string(datatool::kCsvHeader) + "\nAAA,A,OIL,1,1980,2,1,1,5\n" + c.row + "\n";
    datatool::ImportResult r = datatool::ImportCsv(csv);
    ASSERT_FALSE(r.problems.empty()) << c.row;
    EXPECT_NE(r.problems[0].find(c.says), std::string::npos) << c.row << " -> " << r.problems[0];
    EXPECT_EQ(stock::stockCount, 1) << c.row;  // the store is unchanged
    EXPECT_EQ(stock::stockStore.stockSymbol[1].View(), "OLD");
  }
}

// Names holding the bytes CSV gives a meaning to (a newline, a quote, a comma, a
// carriage return) export as quoted fields, and CP437 letters as UTF-8, that
// import back to the same file.
TEST(Import, AwkwardNamesExportAndImportBack) {
  // END is followed by a line break that must survive, so trailing characters may not be trimmed.
  // The last name holds CP437 bytes: 90, 82, E1 and FF are É, é, ß and a no-break space.
  const char* names[] = {"LINE\nBREAK", "\"Q\" CO", "A,B", "CR\rHERE", "\"", "END\r\n", "CAF\x90 \x82\xE1\xFF"};
  testdata::ResetAll();
  for (int s = 1; s <= 7; ++s)
    testdata::SetStock(s, testdata::Flat(2, 5, 4, 4.5), "S" + std::to_string(s), "OIL", names[s - 1]);
  stock::firstQuarterDate = 1980.0;
  stock::lastQuarterDate = 1980.25;
  const std::vector<uint8_t> before = stock::StockDataToBytes();
  const std::string csv = datatool::ExportCsv();
  EXPECT_NE(csv.find("\"\"\"Q\"\" CO\""), std::string::npos) << csv;
  EXPECT_NE(csv.find(",CAFÉ éß\u00A0,"), std::string::npos) << "CP437 names export as UTF-8\n" << csv;
  stock::ClearStockStore();
  const datatool::ImportResult r = datatool::ImportCsv(csv);
  ASSERT_TRUE(r.problems.empty()) << r.problems.front();
  EXPECT_EQ(stock::stockStore.stockName[1].View(), "LINE\nBREAK");
  EXPECT_EQ(stock::stockStore.stockName[2].View(), "\"Q\" CO");
  EXPECT_EQ(stock::StockDataToBytes(), before);
}

// A problem after a record that spans lines names the line the bad record starts on.
TEST(Import, LinesCountTheLineBreaksInsideQuotedFields) {
  const std::string csv = std::string(datatool::kCsvHeader) + "\nAAA,\"TWO\nLINES\",OIL,1,1980,2,1,1,5\n" +
                          "BBB,B,OIL,1,1980,2,1,1,500\n";
  const datatool::ImportResult r = datatool::ImportCsv(csv);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_NE(r.problems[0].find("line 4, field pe"), std::string::npos) << r.problems[0];
}

TEST(Import, RefusesTheHundredAndThirtyFifthStock) {
  std::string csv;
  for (int s = 0; s < 135; ++s)
    csv += std::string{'S', static_cast<char>('A' + s / 26), static_cast<char>('A' + s % 26)} + ",N,OIL,1,1980,2,1,1,5\n";
  datatool::ImportResult r = datatool::ImportCsv(csv);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_NE(r.problems[0].find("line 135, field symbol"), std::string::npos) << r.problems[0];
  csv.erase(csv.rfind("SFE"));  // the 135th stock
  EXPECT_TRUE(datatool::ImportCsv(csv).problems.empty());
  EXPECT_EQ(stock::stockCount, 134);
}

TEST(Import, EmptyInputIsAProblem) {
  EXPECT_FALSE(datatool::ImportCsv("").problems.empty());
  EXPECT_FALSE(datatool::ImportCsv(std::string(datatool::kCsvHeader) + "\n").problems.empty());
}

// Stock 1 is the regular one; stock 2 has a short history, the same symbol, an unknown industry
// code and eighths out of range, and the summary must mention each of them.
TEST(Check, SummaryNamesCountsDatesAndOddities) {
  testdata::ResetAll();
  testdata::SetStock(1, testdata::Flat(40, 5, 4, 4.5), "AAA", "OIL");
  testdata::SetStock(2, testdata::Flat(12, 5, 4, 4.5), "AAA", "XYZ");
  // Written directly, because SetQuarter never stores more than 7 eighths.
  stock::stockStore.highEighths[2][3] = 9;
  stock::firstQuarterDate = 1980;
  stock::lastQuarterDate = 1989.75;
  std::string summary = datatool::CheckSummary("X.DAT");
  for (const char* expected : {"X.DAT: 2 stocks, 12 to 40 quarters each", "Quarter 1 at 1980, latest quarter at 1989.75",
                               "Industries: 1 of 27 in use", "OIL   1", "stock 2 (AAA), quarter 3: eighths above 7",
                               "industry code \"XYZ\" is not in the table", "same symbol as stock 1"})
    EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\n" << summary;
}

// The criteria part of check: each criterion's rejections on its own, the stocks
// that pass all, and the warning when no stock has a P/E.
TEST(Check, CountsTheStocksEachDefaultCriterionRejects) {
  // In each case all three stocks fail one criterion and meet the other, which shows that
  // rejections are counted per criterion and not after an earlier one has filtered the stocks. In
  // the second, P/E 10 lies within 5 to 40 while the close of 60 is above 50.
  struct Case {
    int pe;          // every quarter's P/E
    double close;    // the latest close (CURRENT PRICE is 0 to 50)
    bool warned;     // every P/E is 0
    const char* pe_line, *price_line;
  };
  const Case cases[] = {
      {0, 25, true, "PE RATIO            5 to 40   rejects   3 of 3", "CURRENT PRICE       0 to 50   rejects   0 of 3"},
      {10, 60, false, "PE RATIO            5 to 40   rejects   0 of 3", "CURRENT PRICE       0 to 50   rejects   3 of 3"},
  };
  for (const Case& c : cases) {
    testdata::ResetAll();
    for (int s = 1; s <= 3; ++s) {
      std::vector<testdata::Quarter> q = testdata::Flat(40, c.close + 1, c.close - 1, c.close, c.pe);
      testdata::SetStock(s, q, "S" + std::to_string(s), "OIL");
    }
    stock::firstQuarterDate = 1980;
    const std::string summary = datatool::CriteriaSummary();
    // Compares the warning's presence with the case, so a warning given where none is due fails
    // too.
    EXPECT_EQ(summary.find("Warning: every P/E is 0") != std::string::npos, c.warned) << summary;
    EXPECT_NE(summary.find(c.pe_line), std::string::npos) << summary;
    EXPECT_NE(summary.find(c.price_line), std::string::npos) << summary;
    EXPECT_NE(summary.find("Passing every criterion (the CRITERIA tag would take them): 0 of 3"), std::string::npos);
  }
}

}  // namespace
