// import-prices from a list and its price files, generated here in a scratch
// folder: the quarter axis, late starters and early enders, what the data file
// cannot hold (high prices, long tickers, names outside its code page), P/E from
// earnings, and that a refused import leaves the store alone.
#include "prices/import_prices.h"
#include "prices/update_prices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/stockfile.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;
using prices::QuarterKey;

// Subtracting two keys counts the quarters between them: Q(2019, 3) - Q(2015, 1) = 8078 - 8060 =
// 18.
QuarterKey Q(int year, int quarter) { return year * 4 + quarter - 1; }

// Tests write their price files and a list into a scratch folder, run the import on the list, and
// then look at the global stock store and at the report's problems, warnings and notes.
class PriceImport : public ::testing::Test {
 protected:
  // How a generated price file writes its dates.
  enum DateLayout { kIso, kDotted, kDayFirst, kMonthFirst };

  void SetUp() override {
    vocab::InitVocabulary();
    // The store is global and outlives the fixture, so stocks from an earlier test in the same
    // process would still be there without this.
    stock::ClearStockStore();
  }

  // Binary mode keeps each line ending exactly as given on every platform. The temporary stream
  // closes at the end of the statement, so the file is complete before an import reads it. An
  // existing file is replaced, which the update tests use to let a price file grow.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }

  // A weekly price file from the first Monday on or after the start of quarter
  // `first` to the end of quarter `last`; the close of each quarter is
  // `close(quarter)`, its high one dollar above, its low one below.
  void PriceFile(const std::string& name, QuarterKey first, QuarterKey last, std::function<double(QuarterKey)> close,
                 const std::string& extraHeader = "", const std::string& extra = "", DateLayout layout = kIso) {
    // `extraHeader` and `extra` are appended as they stand, so each brings its own leading comma,
    // as in ",PE" with ",17.6".
    std::string text = "Date,Open,High,Low,Close,Adj Close,Volume" + extraHeader + "\n";
    // Rows fall on the first day of quarter `first` and on every seventh day after it, whatever
    // weekday that is. Each quarter therefore has a row within its first seven days and one within
    // its last seven, close enough to both ends to count as complete.
    for (int32_t day = prices::FirstDayOf(first); day <= prices::LastDayOf(last); day += 7) {
      const double c = close(prices::QuarterOf(day));
      const prices::CivilDate d = prices::DateOf(day);
      char date[32], row[160];
      // Exactly one of the four branches fills `date`. Day-first dates are written without leading
      // zeros and month-first dates with them, so both spellings pass through the reader.
      if (layout == kIso) std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year, d.month, d.day);
      if (layout == kDotted) std::snprintf(date, sizeof date, "%02d.%02d.%04d", d.day, d.month, d.year);
      if (layout == kDayFirst) std::snprintf(date, sizeof date, "%d/%d/%04d", d.day, d.month, d.year);
      if (layout == kMonthFirst) std::snprintf(date, sizeof date, "%02d/%02d/%04d", d.month, d.day, d.year);
      // %g keeps six significant digits, enough for the exact prices checked here, and writes
      // 1e300 in short form, so even the huge prices fit in `row`.
      std::snprintf(row, sizeof row, "%s,%g,%g,%g,%g,%g,1000", date, c, c + 1, c - 1, c, c);
      text += row + extra + "\n";
    }
    Write(name, text);
  }

  // The list is written anew on each call, so one test can import several lists in turn. The
  // result is true when the store has been filled and false when the import was refused.
  bool Import(const std::string& list, prices::Report& report, bool common = false) {
    Write("list.csv", list);
    prices::ImportOptions options;
    options.common = common;
    return prices::ImportPrices((dir_ / "list.csv").string(), options, report);
  }

  // The quarters to be extended are those already in the store; no test writes a file called
  // IN.DAT, and the name serves the messages.
  bool Update(const std::string& list, prices::Report& report) {
    Write("update.csv", list);
    return prices::UpdatePrices((dir_ / "update.csv").string(), "IN.DAT", prices::ImportOptions{}, report);
  }

  // Each message ends in a newline, so one search covers them all and a searched text without a
  // newline cannot match across two messages.
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  }

  support::ScratchDirectory scratch_;
  // Members are initialised in the order of their declaration, so dir_ has to stay below scratch_,
  // whose path it takes.
  const fs::path dir_ = scratch_.path();
};

// The store splits a price into whole dollars and eighths: 203 and 7 make 203.875. Stocks and
// quarters are both counted from 1.
double Price(int s, int q) {
  return stock::PriceOf(stock::stockStore.priceDollars[s][q], stock::stockStore.priceEighths[s][q]);
}

auto Flat(double v) {
  // The value is captured by copy, so the function stays valid after Flat has returned.
  return [v](QuarterKey) { return v; };
}

TEST_F(PriceImport, TwelveYearsGiveTheLatestFortyQuartersInTheListsOrder) {
  // Twelve years are 48 quarters, eight more than are kept. Steps of 0.5 are whole eighths, so
  // these prices are stored without rounding.
  PriceFile("b.csv", Q(2013, 1), Q(2024, 4), [](QuarterKey q) { return 10 + (q - Q(2013, 1)) * 0.5; });
  PriceFile("a.csv", Q(2013, 1), Q(2024, 4), Flat(20));
  prices::Report report;
  // b.csv comes first to show that stocks keep the list's order and are not sorted by symbol. One
  // industry is a code in lower case and the other a full name; both must end up as codes.
  ASSERT_TRUE(Import("file,symbol,name,industry\nb.csv,BBB,Beta,oil\na.csv,AAA,Alpha,Medical/Drugs\n", report))
      << Joined(report.problems);
  ASSERT_EQ(stock::stockCount, 2);
  EXPECT_EQ(stock::stockStore.stockSymbol[1].View(), "BBB");
  EXPECT_EQ(stock::stockStore.industryCode[1].View(), "OIL");
  EXPECT_EQ(stock::stockStore.industryCode[2].View(), "MED");
  EXPECT_EQ(stock::quarterCount[1], 40);
  EXPECT_DOUBLE_EQ(stock::firstQuarterDate, 2015.0);
  EXPECT_DOUBLE_EQ(stock::lastQuarterDate, 2024.75);
  EXPECT_DOUBLE_EQ(Price(1, 1), 10 + 8 * 0.5);  // 2015 Q1 is the ninth quarter of the file
  EXPECT_DOUBLE_EQ(Price(1, 40), 10 + 47 * 0.5);
  // The generated high lies one dollar above the flat close of 20.
  EXPECT_DOUBLE_EQ(stock::PriceOf(stock::stockStore.highDollars[2][3], stock::stockStore.highEighths[2][3]), 21);
  // Neither a PE column nor an earnings file is given here, so the import succeeds with a warning.
  EXPECT_NE(Joined(report.warnings).find("AAA: no P/E (0 in every quarter); the default PE RATIO criterion rejects"),
            std::string::npos);
}

TEST_F(PriceImport, ALateStarterIsRefusedAndCommonStartsEveryStockWithIt) {
  PriceFile("old.csv", Q(2015, 1), Q(2024, 4), Flat(10));
  PriceFile("new.csv", Q(2019, 3), Q(2024, 4), Flat(30));
  const std::string list = "file,symbol,name,industry\nold.csv,OLD,Old,OIL\nnew.csv,NEW,New,OIL\n";
  // A marker is put into the store by hand, so that the refused import can be shown to have
  // changed nothing.
  stock::stockCount = 1;
  stock::stockStore.stockName[1].Assign("UNTOUCHED");
  prices::Report refused;
  EXPECT_FALSE(Import(list, refused));
  ASSERT_EQ(refused.problems.size(), 1u);
  EXPECT_NE(refused.problems[0].find("NEW (new.csv): its first complete quarter is 2019 Q3, after the first quarter "
                                     "2015 Q1"),
            std::string::npos)
      << refused.problems[0];
  EXPECT_NE(refused.problems[0].find("--common"), std::string::npos);
  EXPECT_EQ(stock::stockCount, 1);
  EXPECT_EQ(stock::stockStore.stockName[1].View(), "UNTOUCHED");

  // The same list is accepted once the common start is asked for: the axis then begins with the
  // latest starter.
  prices::Report report;
  ASSERT_TRUE(Import(list, report, true)) << Joined(report.problems);
  EXPECT_DOUBLE_EQ(stock::firstQuarterDate, 2019.5);
  // From 2019 Q3 to 2024 Q4 there are 2 + 5 * 4 = 22 quarters; the other 18 of the old stock's 40
  // are given up, as the note says.
  EXPECT_EQ(stock::quarterCount[1], 22);
  EXPECT_EQ(stock::quarterCount[2], 22);
  EXPECT_NE(Joined(report.notes).find("--common: the quarters start at 2019 Q3 instead of 2015 Q1; 18 earlier"),
            std::string::npos)
      << Joined(report.notes);
}

TEST_F(PriceImport, AStockThatEndsEarlyKeepsFewerQuartersWithAWarning) {
  PriceFile("a.csv", Q(2020, 1), Q(2024, 4), Flat(10));
  PriceFile("b.csv", Q(2020, 1), Q(2023, 2), Flat(10));
  prices::Report report;
  ASSERT_TRUE(Import("file,symbol,name,industry\na.csv,A,A,OIL\nb.csv,B,B,OIL\n", report));
  EXPECT_EQ(stock::quarterCount[1], 20);
  // All stocks share one first quarter but each has its own count, so a history may stop early
  // though it may not start late. From 2020 Q1 to 2023 Q2 there are 3 * 4 + 2 = 14 quarters.
  EXPECT_EQ(stock::quarterCount[2], 14);
  EXPECT_NE(Joined(report.warnings).find("B: its history ends at 2023 Q2, before 2024 Q4; it keeps 14 quarters"),
            std::string::npos);
}

TEST_F(PriceImport, AGapInTheQuartersIsRefused) {
  // Weekly rows with February to early April missing: 2021 Q1 is incomplete.
  PriceFile("a.csv", Q(2020, 1), Q(2020, 4), Flat(10));
  std::ifstream in(dir_ / "a.csv");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  PriceFile("b.csv", Q(2021, 2), Q(2021, 4), Flat(10));
  std::ifstream in2(dir_ / "b.csv");
  std::string more((std::istreambuf_iterator<char>(in2)), {});
  // The joined file holds all of 2020, a single row for 2021 Q1, and then the rows from April
  // 2021. The text of b.csv is cut after its first newline, because its header would otherwise
  // stand among the prices as a row.
  Write("a.csv", text + "2021-01-04,1,2,1,1,1,1\n" + more.substr(more.find('\n') + 1));
  prices::Report report;
  EXPECT_FALSE(Import("file,symbol,name,industry\na.csv,A,A,OIL\n", report));
  EXPECT_NE(Joined(report.problems).find("A (a.csv): the quarter 2021 Q1 is missing or incomplete"), std::string::npos)
      << Joined(report.problems);
}

TEST_F(PriceImport, PricesAboveTheTopNeedASplitFactorWhichDividesThem) {
  // The limit applies to the high and not the close: 611.5 + 1 = 612.5. Divided by 2 that is
  // 306.25, still above 255.875, while 3 gives about 204.17, hence the suggested factor.
  PriceFile("big.csv", Q(2023, 1), Q(2024, 4), [](QuarterKey q) { return q == Q(2024, 2) ? 611.5 : 300; });
  prices::Report refused;
  EXPECT_FALSE(Import("file,symbol,name,industry\nbig.csv,BIG,Big,OIL\n", refused));
  ASSERT_EQ(refused.problems.size(), 1u);
  EXPECT_EQ(refused.problems[0], "BIG (big.csv): the highest price 612.5 (2024 Q2) is above the data file's 255 7/8; "
                                 "a split factor of 3 in the list's split column makes it fit (a list without one needs split in its header)");
  prices::Report report;
  ASSERT_TRUE(Import("file,symbol,name,industry,split\nbig.csv,BIG,Big,OIL,3\n", report)) << Joined(report.problems);
  // Quarter 6 is 2024 Q2, counted from 2023 Q1. In eighths, 203.8333 is 1630.67, which rounds to
  // 1631, or 203.875.
  EXPECT_DOUBLE_EQ(Price(1, 6), 203.875);  // 611.5 / 3 = 203.8333, to the nearest eighth
  EXPECT_NE(Joined(report.notes).find("BIG: prices divided by 3"), std::string::npos);
  EXPECT_NE(Joined(report.notes).find("prices rounded to eighths:"), std::string::npos);
}

// A price so high that no split factor the list takes brings it down is out of range,
// and never suggests a factor (the suggestion once overflowed an int).
TEST_F(PriceImport, APriceNoSplitCanBringDownIsOutOfRange) {
  // The largest factor, 1000000, brings down prices up to 255,875,000, and all three lie above
  // that. The second would need a factor of about 2.149e9, just past the largest 32-bit int, and
  // the third is far beyond any integer type.
  for (double price : {2e9, 5.5e11, 1e300}) {
    PriceFile("huge.csv", Q(2023, 1), Q(2024, 4), [price](QuarterKey) { return price; });
    prices::Report report;
    EXPECT_FALSE(Import("file,symbol,name,industry\nhuge.csv,HUG,Huge,OIL\n", report)) << price;
    ASSERT_EQ(report.problems.size(), 1u) << price;
    EXPECT_NE(report.problems[0].find("is out of range: no split factor up to 1000000 brings it to 255 7/8"),
              std::string::npos)
        << report.problems[0];
  }
}

TEST_F(PriceImport, RefusesWhatTheListCannotGiveTheDataFile) {
  // The file name matters: with an empty symbol field the ticker is taken from it, so GOOGL.csv
  // yields five characters where three fit.
  PriceFile("GOOGL.csv", Q(2023, 1), Q(2024, 4), Flat(10));
  PriceFile("ok.csv", Q(2023, 1), Q(2024, 4), Flat(10));
  const std::string header = "file,symbol,name,industry,split\n";
  struct Case {
    std::string list;
    const char* problem;
  };
  const Case cases[] = {
      {header + "GOOGL.csv,,Alphabet,TEL", "line 2: the ticker \"GOOGL\" does not fit the data file's 3 characters"},
      {header + "ok.csv,ABCD,Four,TEL", "line 2: the ticker \"ABCD\" does not fit"},
      {header + "ok.csv,OK,A name of twenty chars,TEL", "line 2: the name \"A name of twenty chars\" has 22 characters; at most 18"},
      {header + "ok.csv,OK,Ok,Bakery", "line 2: the industry \"Bakery\" is neither a code nor a name"},
      {header + "ok.csv,OK,Ok,ALL", "line 2: the industry \"ALL\" is neither"},
      {header + "missing.csv,OK,Ok,TEL", "line 2: the price file "},
      {header + ".,OK,Ok,TEL", "line 2: the price file "},
      {header + "ok.csv,OK,Ok,TEL,0", "line 2: the split factor \"0\" is not a number above 0"},
      {header + "ok.csv,OK,Ok\xff,TEL", "line 2: the symbol or name is not UTF-8"},
      {header + "ok.csv,OK,Ok,TEL\nok.csv,OK,Again,TEL", "line 3: the symbol OK is already that of line 2"},
      {"", "list.csv, line 1: no header line"},
      {"file,symbol,name,industry\n", "list.csv: no stocks in the list"},
      {"file,symbol,name\nok.csv,A,B\n", "the list needs the header file,symbol,name,industry"},
  };
  for (const Case& c : cases) {
    prices::Report report;
    // The added newline turns the empty case into a list of one blank line.
    EXPECT_FALSE(Import(c.list + "\n", report)) << c.list;
    EXPECT_NE(Joined(report.problems).find(c.problem), std::string::npos) << c.list << "\n" << Joined(report.problems);
  }
  std::string many = "file,symbol,name,industry\n";
  // The rows also repeat a symbol and name a file that is not there, so the count is looked for
  // among all the problems rather than as the only one.
  for (int i = 0; i < 135; ++i) many += "x.csv,X,X,OIL\n";
  prices::Report report;
  EXPECT_FALSE(Import(many, report));
  EXPECT_NE(Joined(report.problems).find("135 stocks; at most 134 fit"), std::string::npos);
}

TEST_F(PriceImport, NamesAreStoredInTheScreensCodePage) {
  PriceFile("a.csv", Q(2023, 1), Q(2024, 4), Flat(10));
  prices::Report report;
  // The first name has 16 characters but takes 20 bytes in UTF-8. It is accepted, so the limit of
  // 18 is measured in characters.
  ASSERT_TRUE(Import("file,symbol,name,industry\na.csv,SG,Société Générale,FIN\na.csv,EU,Euro € Fund,FIN\n", report))
      << Joined(report.problems);
  // Each accented letter becomes the single byte 0x82. A hex escape runs on while hex digits
  // follow; here each is followed by t, a space, n or r, so the literal needs no splitting.
  EXPECT_EQ(stock::stockStore.stockName[1].View(), "Soci\x82t\x82 G\x82n\x82rale");
  // A character without a form in the code page is replaced by a question mark and warned about;
  // the import goes ahead.
  EXPECT_EQ(stock::stockStore.stockName[2].View(), "Euro ? Fund");
  EXPECT_NE(Joined(report.warnings).find("EU: the name \"Euro € Fund\" has 1 character(s) without a form"),
            std::string::npos);
}

TEST_F(PriceImport, PeComesFromTheColumnOrFromFourQuartersOfEarnings) {
  PriceFile("pe.csv", Q(2023, 1), Q(2024, 4), Flat(40), ",PE", ",17.6");
  PriceFile("e.csv", Q(2023, 1), Q(2024, 4), Flat(40));
  // A quarter's P/E is its close divided by the sum of its own and the three preceding EPS values.
  // For 2023 Q4 that is 0.5 + 0.5 + 0.5 + 0.6 = 2.1, for 2024 Q1 it is -1.4, and for 2024 Q4 it is
  // 298.
  Write("e_eps.csv", "Date,EPS\n2023-03-31,0.5\n2023-06-30,0.5\n2023-09-30,0.5\n2023-12-31,0.6\n"
                     "2024-03-31,-3\n2024-06-30,0.5\n2024-09-30,0.5\n2024-12-31,300\n");
  prices::Report report;
  ASSERT_TRUE(Import("file,symbol,name,industry,earnings\npe.csv,PE,Pe,OIL,\ne.csv,E,E,OIL,e_eps.csv\n", report))
      << Joined(report.problems);
  // The column's 17.6 is rounded to the nearest whole number.
  EXPECT_EQ(stock::stockStore.peRatio[1][1], 18);
  EXPECT_EQ(stock::stockStore.peRatio[2][3], 0);   // 2023 Q3 has only three quarters of earnings
  EXPECT_EQ(stock::stockStore.peRatio[2][4], 19);  // 40 / 2.1
  EXPECT_EQ(stock::stockStore.peRatio[2][5], 0);   // the loss of 2024 Q1 makes the sum negative
  EXPECT_EQ(stock::stockStore.peRatio[2][8], 0);   // 40 / 298: rounds to 0
  // Each stock has at least one quarter with a P/E, and the warning is meant for those with 0 in
  // every quarter.
  EXPECT_EQ(Joined(report.warnings).find("no P/E"), std::string::npos);
}

// update, after an import of 2015 Q1 to 2024 Q4 whose files then grow.
// The files of a list are read on any number of threads: the data file and every
// problem, warning and note are the same, in the same order, as with one thread,
// both for an import that is written and for one refused for many reasons.
TEST_F(PriceImport, AnyNumberOfThreadsGivesTheSameDataFileAndMessages) {
  constexpr int kStocks = 40;
  // Besides returning the list, this writes the price files, so it is called once for each variant
  // and all thread counts then read the same files. The remainders spread early ends, extra
  // columns, null rows and split factors over different stocks.
  auto listOf = [&](bool refused) {
    std::string list = "file,symbol,name,industry,earnings,split\n";
    for (int s = 0; s < kStocks; ++s) {
      const std::string file = "p" + std::to_string(s) + ".csv";
      const QuarterKey last = s % 7 == 3 ? Q(2023, 2) : Q(2024, 4);  // some end early: a warning
      // Closes stay at or below 5 + 39 + 8 * 0.25 * 5 = 54, far under the top price. They move in
      // steps of 0.25, so halving by a split factor of 2 still gives whole eighths.
      PriceFile(file, Q(2013, 1), last, [s](QuarterKey q) { return 5 + s + (q % 9) * 0.25 * (s % 5 + 1); },
                s % 4 == 1 ? ",Note" : "", s % 4 == 1 ? ",x" : "");
      // This row is appended after the last quarter and carries no prices, so it has to be skipped
      // and must not open a quarter in 2025.
      if (s % 6 == 2) std::ofstream(dir_ / file, std::ios::app) << "2025-02-03,null,null,null,null,null,0\n";
      // In the refused variant eight files are overwritten with two bad prices each, and four
      // other stocks are listed with a file that does not exist, enough for more than ten
      // problems.
      if (refused && s % 5 == 4) Write(file, "Date,Close\n2020-01-02,abc\n2020-01-03,-1\n");
      const std::string listed = refused && s % 9 == 8 ? "missing.csv" : file;
      list += listed + ",S" + std::to_string(s) + ",Stock " + std::to_string(s) + ",oil,," +
              (s % 8 == 5 ? "2" : "") + "\n";
    }
    return list;
  };
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "written");
    Write("list.csv", listOf(refused));
    auto run = [&](int jobs, prices::Report& report) {
      // Clearing before every run ensures that the bytes compared come from that run and not from
      // the one before it.
      stock::ClearStockStore();
      prices::ImportOptions options;
      options.jobs = jobs;
      const bool filled = prices::ImportPrices((dir_ / "list.csv").string(), options, report);
      // A refused run yields no bytes, so the same comparison serves for imports that succeed and
      // for those that do not.
      return filled ? stock::StockDataToBytes() : std::vector<uint8_t>{};
    };
    prices::Report one;
    const std::vector<uint8_t> bytes = run(1, one);
    EXPECT_EQ(bytes.empty(), refused) << Joined(one.problems);
    EXPECT_FALSE(one.notes.empty());
    EXPECT_EQ(one.warnings.empty(), refused);  // a refused import warns of nothing
    EXPECT_EQ(one.problems.size() > 10, refused) << one.problems.size();
    // With 64 there are more threads than the 40 stocks, and 0 has to give the same outcome as
    // well.
    for (int jobs : {2, 3, 8, 64, 0}) {
      SCOPED_TRACE("jobs " + std::to_string(jobs));
      prices::Report many;
      EXPECT_EQ(run(jobs, many), bytes);
      // Comparing the vectors checks the order of the messages too, not just their presence.
      EXPECT_EQ(many.problems, one.problems);
      EXPECT_EQ(many.warnings, one.warnings);
      EXPECT_EQ(many.notes, one.notes);
    }
  }
}

// Every test starts with 40 quarters of two stocks already in the store, 2015 Q1 to 2024 Q4, then
// rewrites the price files and updates.
class PriceUpdate : public PriceImport {
 protected:
  void SetUp() override {
    // The base class has to go first: it empties the store that the import below fills.
    PriceImport::SetUp();
    PriceFile("a.csv", Q(2015, 1), Q(2024, 4), Rising);
    PriceFile("b.csv", Q(2015, 1), Q(2024, 4), Flat(30));
    prices::Report report;
    // A fatal failure in SetUp keeps the test body from running, so no update is tried on a store
    // that was not filled.
    ASSERT_TRUE(Import(kList, report)) << Joined(report.problems);
  }
  // The price depends on the quarter alone and not on where a file starts. A regenerated, longer
  // file thus repeats the stored prices, which an update compares with its own: 2015 Q4 is 10.75
  // and 2025 Q3 is 20.5 in any of them.
  static double Rising(QuarterKey q) { return 10 + (q - Q(2015, 1)) * 0.25; }
  static constexpr const char* kList = "file,symbol,name,industry\na.csv,A,A,OIL\nb.csv,B,B,OIL\n";
};

TEST_F(PriceUpdate, AddsTheNewQuartersAndDropsTheOldestToStayAtForty) {
  PriceFile("a.csv", Q(2015, 1), Q(2025, 3), Rising);
  // The stored quarters before 2017 are kept although this file no longer has them.
  PriceFile("b.csv", Q(2017, 1), Q(2025, 2), Flat(30));  // a shorter download: only the newer years
  prices::Report report;
  ASSERT_TRUE(Update(kList, report)) << Joined(report.problems);
  // Three new quarters make 43, so the three oldest go and the axis moves from 2015 Q1 to 2015 Q4.
  // The second stock ends one quarter before the new last one and has 39.
  EXPECT_DOUBLE_EQ(stock::firstQuarterDate, 2015.75);
  EXPECT_DOUBLE_EQ(stock::lastQuarterDate, 2025.5);
  EXPECT_EQ(stock::quarterCount[1], 40);
  EXPECT_EQ(stock::quarterCount[2], 39);
  EXPECT_DOUBLE_EQ(Price(1, 1), Rising(Q(2015, 4)));
  EXPECT_DOUBLE_EQ(Price(1, 40), Rising(Q(2025, 3)));
  EXPECT_NE(Joined(report.notes).find("added 2025 Q1 to 2025 Q3; dropped 2015 Q1 to 2015 Q3"), std::string::npos)
      << Joined(report.notes);
  EXPECT_NE(Joined(report.warnings).find("B: no quarter after 2025 Q2"), std::string::npos);
}

TEST_F(PriceUpdate, NothingNewLeavesTheQuartersAsTheyWere) {
  const std::vector<uint8_t> before = stock::StockDataToBytes();
  prices::Report report;
  ASSERT_TRUE(Update(kList, report)) << Joined(report.problems);
  // The whole data image is compared, so a change in any field it holds would show, not only one
  // in the prices.
  EXPECT_EQ(stock::StockDataToBytes(), before);
  EXPECT_NE(Joined(report.notes).find("no complete quarter after 2024 Q4; nothing added"), std::string::npos);
}

// A data file whose first quarter lies outside the calendar's years is refused
// before any quarter arithmetic is done with it.
TEST_F(PriceUpdate, AFirstQuarterOutsideTheCalendarIsRefused) {
  // Four times the first value is 2147483647, the largest 32-bit int, so its key would stand at
  // the very edge of overflow. The others lie before year 1, far beyond any int, and just after
  // year 9999.
  for (double years : {536870911.75, -5.0, 1e300, 10000.0}) {
    // The date is set in the store directly, since an import would not produce such a value.
    stock::firstQuarterDate = years;
    prices::Report report;
    EXPECT_FALSE(Update(kList, report)) << years;
    EXPECT_NE(Joined(report.problems).find("outside the years 1 to 9999"), std::string::npos) << Joined(report.problems);
  }
}

TEST_F(PriceUpdate, RefusesFilesAndListsThatDoNotMatchTheDataFile) {
  PriceFile("c.csv", Q(2015, 1), Q(2025, 1), Flat(30));
  // One quarter in the middle of the stored history differs by a dollar. As high and low follow
  // the close, all three figures disagree: 32, 30 and 31 against the stored 31, 29 and 30.
  PriceFile("moved.csv", Q(2015, 1), Q(2025, 1), [](QuarterKey q) { return q == Q(2020, 2) ? 31 : 30.0; });
  // The store ends at 2024 Q4 and this file starts at 2025 Q2, so the quarter between them cannot
  // be filled.
  PriceFile("gap.csv", Q(2025, 2), Q(2025, 3), Flat(30));
  // The first stock gets a proper new quarter, so each refusal below is due to the other stock or
  // to the list.
  PriceFile("a.csv", Q(2015, 1), Q(2025, 1), Rising);
  struct Case {
    std::string list;
    const char* problem;
  };
  const Case cases[] = {
      {"file,symbol,name,industry\na.csv,A,A,OIL\nmoved.csv,B,B,OIL\n",
       "B (moved.csv): 2020 Q2 has high 32, low 30, close 31 but IN.DAT holds high 31, low 29, close 30"},
      {"file,symbol,name,industry\na.csv,A,A,OIL\n", "IN.DAT: the stock B is not in the list"},
      {"file,symbol,name,industry\na.csv,A,A,OIL\nc.csv,B,B,OIL\nc.csv,C,C,OIL\n",
       "line 4: the stock C is not in IN.DAT (a new stock needs import-prices)"},
      {"file,symbol,name,industry\na.csv,A,A,OIL\ngap.csv,B,B,OIL\n",
       "B (gap.csv): the quarter 2025 Q1 is missing or incomplete"},
  };
  const std::vector<uint8_t> before = stock::StockDataToBytes();
  for (const Case& c : cases) {
    prices::Report report;
    EXPECT_FALSE(Update(c.list, report)) << c.list;
    EXPECT_NE(Joined(report.problems).find(c.problem), std::string::npos) << c.list << "\n" << Joined(report.problems);
    // An update that is refused must leave the store as it was, which also lets every case start
    // from the same state.
    EXPECT_EQ(stock::StockDataToBytes(), before);
  }
}

// ---- a strict import, and every problem in one run ----

TEST_F(PriceImport, ARowWithMoreFieldsThanTheHeaderIsRefused) {
  PriceFile("cygnus.csv", Q(2023, 1), Q(2024, 4), Flat(10));
  prices::Report report;
  // The row's fifth field is empty but its sixth holds a 9. Dropping that value silently would
  // lose what was meant as a split factor, so the row is refused.
  EXPECT_FALSE(Import("file,symbol,name,industry\ncygnus.csv,CYG,Cygnus Pharma,MED,,9\n", report));
  EXPECT_NE(Joined(report.problems)
                .find("list.csv, line 2: 6 fields, but the header has 4: file,symbol,name,industry; add the missing "
                      "column names to the header"),
            std::string::npos)
      << Joined(report.problems);
  // The same row passes when the header names the two additional columns.
  prices::Report fits;
  EXPECT_TRUE(Import("file,symbol,name,industry,earnings,split\ncygnus.csv,CYG,Cygnus Pharma,MED,,9\n", fits))
      << Joined(fits.problems);
  prices::Report trailing;  // empty fields past the header are no fields
  EXPECT_TRUE(Import("file,symbol,name,industry\ncygnus.csv,CYG,Cygnus Pharma,MED,,\n", trailing))
      << Joined(trailing.problems);
}

TEST_F(PriceImport, FilesOfThreeDateLayoutsImportInOneRun) {
  PriceFile("iso.csv", Q(2023, 1), Q(2024, 4), Flat(10));
  PriceFile("dotted.csv", Q(2023, 1), Q(2024, 4), Flat(20), "", "", kDotted);
  // The first days written are 1, 8 and 15 January, and the 15 settles the order for the file.
  // Each file is judged on its own, so this one and us.csv can read in opposite orders within one
  // run.
  PriceFile("slash.csv", Q(2023, 1), Q(2024, 4), Flat(30), "", "", kDayFirst);
  PriceFile("us.csv", Q(2023, 1), Q(2024, 4), Flat(40), "", "", kMonthFirst);
  prices::Report report;
  ASSERT_TRUE(Import("file,symbol,name,industry\niso.csv,ISO,Iso,OIL\ndotted.csv,DOT,Dotted,OIL\n"
                     "slash.csv,SLA,Slash,OIL\nus.csv,US,Us,OIL\n",
                     report))
      << Joined(report.problems);
  EXPECT_EQ(stock::stockCount, 4);
  for (int s = 1; s <= 4; ++s) {
    EXPECT_EQ(stock::quarterCount[s], 8) << s;
    // The flat prices are 10, 20, 30 and 40 in list order, and quarter 8 is 2024 Q4.
    EXPECT_EQ(Price(s, 8), 10.0 * s) << s;
  }
}

TEST_F(PriceImport, TheListsDateFormatColumnSetsItForOneFile) {
  // Monthly rows on the first of each month: day first they make 2024 Q1, month
  // first three days of January, and no date tells which the file means.
  Write("either.csv", "Date,Close\n01/01/2024,10\n01/02/2024,10\n01/03/2024,11\n");
  // This file covers the same single quarter, so neither stock starts late or ends early.
  PriceFile("iso.csv", Q(2024, 1), Q(2024, 1), Flat(10));
  prices::Report refused;
  EXPECT_FALSE(Import("file,symbol,name,industry\neither.csv,EIT,Either,OIL\niso.csv,ISO,Iso,OIL\n", refused));
  EXPECT_NE(Joined(refused.problems).find("either.csv, line 1: the dates read as DD/MM/YYYY and as MM/DD/YYYY alike"),
            std::string::npos)
      << Joined(refused.problems);
  prices::Report report;
  // The pattern holds for its own row's file; the empty field of the second row leaves that file
  // to be read as if there were no such column.
  EXPECT_TRUE(Import("file,symbol,name,industry,dateformat\neither.csv,EIT,Either,OIL,DD/MM/YYYY\niso.csv,ISO,Iso,OIL,\n",
                     report))
      << Joined(report.problems);
  // Read day first, the last row is 1 March, so its 11 is the close of the quarter.
  EXPECT_EQ(Price(1, 1), 11);
  prices::Report wrong;
  // A pattern that cannot be used is reported against the line of the list, since the price file
  // is not at fault.
  EXPECT_FALSE(Import("file,symbol,name,industry,dateformat\niso.csv,ISO,Iso,OIL,DD/MM\n", wrong));
  EXPECT_NE(Joined(wrong.problems).find("list.csv, line 2: the date format \"DD/MM\" needs YYYY, MM and DD"),
            std::string::npos)
      << Joined(wrong.problems);
}

TEST_F(PriceImport, OneRunTellsOfEveryProblem) {
  PriceFile("ok.csv", Q(2020, 1), Q(2024, 4), Flat(10));
  PriceFile("late.csv", Q(2022, 1), Q(2024, 4), Flat(10));
  PriceFile("dear.csv", Q(2020, 1), Q(2024, 4), Flat(600));
  Write("bad.csv", "Date,Close\n2020-01-02,abc\n");
  // The faults belong to different stages: reading the list, opening a file, reading its prices,
  // lining up the quarters and fitting the price range. A stock that fails at one stage must not
  // keep the others from being checked at the later ones.
  prices::Report report;
  EXPECT_FALSE(Import("file,symbol,name,industry\n"
                      "ok.csv,OK,Ok,OIL\n"
                      "ok.csv,TOOLONG,Long,OIL\n"      // a list row refused
                      "missing.csv,MIS,Missing,OIL\n"  // a file that is not there
                      "bad.csv,BAD,Bad,OIL\n"          // a file with a bad price
                      "late.csv,LAT,Late,OIL\n"        // starts after the others
                      "dear.csv,DEA,Dear,OIL\n",       // above 255 7/8
                      report));
  const std::string all = Joined(report.problems);
  // The dear stock's flat close of 600 has a high of 601, the figure its message gives.
  for (const char* problem : {"line 3: the ticker \"TOOLONG\" does not fit", "missing.csv: no such file or directory",
                              "bad.csv, line 2: \"abc\" in column close is not a price",
                              "LAT (late.csv): its first complete quarter is 2022 Q1",
                              "DEA (dear.csv): the highest price 601"})
    EXPECT_NE(all.find(problem), std::string::npos) << problem << "\n" << all;
  EXPECT_TRUE(report.warnings.empty()) << "a refused import warns of nothing";
  // SetUp left the store empty, so the good first stock must not have been stored on its own
  // either.
  EXPECT_EQ(stock::stockCount, 0) << "nothing reaches the store";
}

}  // namespace
