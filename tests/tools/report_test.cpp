// veltrand-report: its columns and numbers for each mode, the criteria file, and
// its refusal of bad arguments and bad files.
#include "tools/report/report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <fstream>
#include <sstream>

#include "data/criteria_file.h"
#include "data/csv.h"
#include "data/stockfile.h"
#include "tests/support/stock_store.h"
#include "platform/host/headless/headless.h"
#include "tools/report/backtest_picture.h"
#include "tools/report/csv_fields.h"

namespace {

namespace fs = std::filesystem;

// The two streams are kept apart so a test can check that a refused run leaves out empty while err
// holds the message.
struct ReportRun {
  int code;
  std::string out, err;
};

// Runs the report inside the test process, with args starting at the first option and no program
// name. Because nothing is spawned, what the run leaves in memory can be read afterwards, as the
// picture test does with headless::TextsDrawn().
ReportRun Report(std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = report::RunReport(args, out, err);
  return {code, out.str(), err.str()};
}

// Fields come back parsed, with their quoting removed. A test that cares how a field was quoted
// has to search the raw text in ReportRun::out instead.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  for (const csv::Record& record : csv::ReadRecords(text)) {
    // A malformed record fails the test but its row is still added, so the row numbers used by the
    // caller do not shift.
    EXPECT_EQ(record.error, "") << "line " << record.line;
    rows.push_back(record.fields);
  }
  return rows;
}

class ReportTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's files. Tests
    // within one process get the same path again, which is why TearDown removes the whole
    // directory.
    dir_ = fs::temp_directory_path() / ("vt_report_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the current store as a data file and returns its path.
  std::string WriteStore(const std::string& name = "T.DAT") {
    // The bytes come from the process-wide stock store, so the store must be filled before this
    // call; later changes to it do not reach the file.
    std::vector<uint8_t> bytes = stock::StockDataToBytes();
    return WriteBytes(name, bytes);
  }
  std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = (dir_ / name).string();
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before its path is handed to a report run.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // Three stocks: the 30/20 band at prices 21 and 28, and a crossed band.
  std::string BandFile() {
    testdata::ResetAll();
    // With the bracket at 40 percent, the 30/20 band has its middle at 25 and its limits at 25 - 2
    // = 23 and 25 + 2 = 27. Price 21 lies below the lower limit and gives BUY, 28 lies above the
    // upper one and gives SELL. The third stock has high and low swapped. The names with a comma
    // and with quotes exercise the CSV quoting.
    for (auto [s, high, low, price] : {std::tuple{1, 30.0, 20.0, 21.0}, {2, 30.0, 20.0, 28.0}, {3, 20.0, 30.0, 21.0}}) {
      std::vector<testdata::Quarter> q = testdata::Flat(40, high, low, 25, 10);
      // Only the last quarter's close moves; it is the price the evaluation rows show in column 5.
      q.back().close = price;
      testdata::SetStock(s, q, "S" + std::to_string(s), "OIL", s == 2 ? "COMMA, INC" : s == 3 ? "\"Q\" CO" : "PLAIN");
    }
    stock::firstQuarterDate = 1980;
    return WriteStore();
  }
  // Criteria that let these stocks through: every band as wide as its scale.
  std::string OpenCriteria() {
    // The defaults must come first: OpenBandsOnTheirScales sets only some of the criteria, and the
    // rest would otherwise keep values from an earlier test.
    vocab::SetDefaultCriteria();
    OpenBandsOnTheirScales();
    return WriteBytes("OPEN.CRI", criteriafile::CriteriaBytes(criteriafile::CurrentCriteria()));
  }
  static void OpenBandsOnTheirScales() {
    // Criteria 7, 10 and 11 are left out and keep the values they had before the call.
    for (int k : {1, 2, 3, 4, 5, 6, 8, 9, 12}) {
      vocab::criterionMin[k] = vocab::criterionScaleStart[k];
      // The sum is computed as int, hence the cast back to the 16-bit type of the array.
      vocab::criterionMax[k] = static_cast<int16_t>(vocab::criterionScaleStart[k] + 100);
    }
  }
  // Two stocks of 21 quarters (one forecast each, as of quarter 17) and one of 20
  // (none): quarters 1..17 at high 30, low 20, close 25 but for the closes of
  // quarter 17 (21: both strategies BUY; 28: both SELL); quarters 18..21 at high 26,
  // low 22, close 24, but for a high of 28 in quarter 18 of the first stock.
  std::string BacktestFile() {
    testdata::ResetAll();
    // A forecast made as of quarter 17 looks four quarters ahead, so it needs quarter 21. The
    // first two stocks just reach it; the third, with 20 quarters, falls one short and must yield
    // no forecast.
    for (auto [s, close17, quarters] : {std::tuple{1, 21.0, 21}, {2, 28.0, 21}, {3, 25.0, 20}}) {
      std::vector<testdata::Quarter> q = testdata::Flat(quarters, 30, 20, 25);
      // The vector counts from 0 and quarters from 1, so q[16] is quarter 17 and the loop below
      // starts at quarter 18.
      q[16].close = close17;
      for (size_t i = 17; i < q.size(); ++i) q[i] = {26, 22, 24};
      // This single high reaches the fixed bracket's sell limit of 27, which the highs of 26 never
      // would, so the BUY of the first stock finds its target. The forecast's actual high H is
      // still 26.
      if (s == 1) q[17].high = 28;
      testdata::SetStock(s, q, "S" + std::to_string(s), "OIL", s == 2 ? "QUOTE \"Q\" CO" : "PLAIN");
    }
    // Quarter 1 is then 1980 Q1 and quarter 17, sixteen quarters later, is 1984 Q1, the date the
    // picture test looks for.
    stock::firstQuarterDate = 1980;
    return WriteStore("BT.DAT");
  }
  fs::path dir_;
};

TEST_F(ReportTest, EvaluationRowsCarryTheEnginesFigures) {
  std::string data = BandFile(), cri = OpenCriteria();
  ReportRun r = Report({"--data", data, "--criteria", cri});
  ASSERT_EQ(r.code, 0) << r.err;
  auto rows = Rows(r.out);
  ASSERT_EQ(rows.size(), 4u);
  // The checks below address columns by number, so the width and the first and last names are
  // pinned before them.
  ASSERT_EQ(rows[0].size(), 27u);
  EXPECT_EQ(rows[0][0], "stock");
  EXPECT_EQ(rows[0][26], "crossoverError");
  const std::vector<std::string>& buy = rows[1];
  EXPECT_EQ(buy[1], "S1");
  EXPECT_EQ(buy[3], "OIL");
  EXPECT_EQ(buy[4], "40");
  EXPECT_EQ(buy[5], "21.000000");
  EXPECT_EQ(buy[6], "30.000000");
  EXPECT_EQ(buy[8], "25.000000");
  EXPECT_EQ(buy[9], "23.000000");
  // The return from lower to upper limit: (27 - 23) / 23.
  EXPECT_EQ(buy[11], "17.391304");
  EXPECT_EQ(buy[14], "55.555556");
  EXPECT_EQ(buy[19], "28.571429");  // buy case: (27 - 21) / 21
  EXPECT_EQ(buy[20], "18.571429");  // 65 percent of it
  EXPECT_EQ(buy[23], "BUY");
  EXPECT_EQ(buy[25], "BUY");
  EXPECT_EQ(buy[26], "0");
  const std::vector<std::string>& sell = rows[2];
  EXPECT_EQ(sell[2], "COMMA, INC");
  EXPECT_NE(r.out.find(",\"COMMA, INC\","), std::string::npos);  // quoted only because of the comma
  EXPECT_EQ(sell[19], "21.739130");  // sell case: (28 - 23) / 23
  EXPECT_EQ(sell[25], "SELL");
  const std::vector<std::string>& crossed = rows[3];
  EXPECT_EQ(crossed[2], "\"Q\" CO");
  EXPECT_NE(r.out.find(",\"\"\"Q\"\" CO\","), std::string::npos);  // quoted, its quotes doubled
  EXPECT_NE(r.out.find(",PLAIN,"), std::string::npos);                // not quoted
  EXPECT_EQ(crossed[26], "1");
  // A plain evaluation writes zeros in these columns for a crossed band and sets crossoverError to
  // 1. Screening leaves them empty for the same stock, as the next test checks.
  for (int column : {6, 7, 9, 10, 12, 13, 19, 20, 21, 22}) EXPECT_EQ(crossed[column], "0.000000") << column;
}

TEST_F(ReportTest, ScreeningLeavesUncomputedAndRejectedColumnsEmpty) {
  std::string data = BandFile(), cri = OpenCriteria();
  ReportRun r = Report({"--data", data, "--criteria", cri, "--screen"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto rows = Rows(r.out);
  ASSERT_EQ(rows.size(), 4u);
  // Screening keeps the 27 evaluation columns in place and appends rejectedBy, so the column
  // numbers mean the same in both modes.
  for (const auto& row : rows) ASSERT_EQ(row.size(), 28u);
  EXPECT_EQ(rows[0][27], "rejectedBy");
  EXPECT_EQ(rows[1][27], "");
  EXPECT_EQ(rows[3][27], "NO USABLE PROJECTION");
  EXPECT_EQ(rows[1][6], "30.000000");
  // Stock 1 passed, yet these columns are empty: screening does not compute them, and an empty
  // field keeps that apart from a computed zero.
  EXPECT_EQ(rows[1][17], "");
  EXPECT_EQ(rows[1][18], "");
  EXPECT_EQ(rows[1][26], "");
  EXPECT_EQ(rows[1][25], "BUY");
  for (int column = 6; column <= 22; ++column) EXPECT_EQ(rows[3][column], "") << column;  // rejected: crossed
  // The price is known before the projection is tested, so it survives the rejection.
  EXPECT_EQ(rows[3][5], "21.000000");
  EXPECT_EQ(rows[3][25], "NO ACTION");
}

TEST_F(ReportTest, SlotsGiveSixteenRowsAStock) {
  std::string data = BandFile();
  // The method is given in lower case on purpose; the run must accept it. No criteria file is
  // named either.
  ReportRun r = Report({"--data", data, "--slots", "--method", "av", "--window", "3"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto rows = Rows(r.out);
  // The stock with the crossed band gets its sixteen rows too.
  ASSERT_EQ(rows.size(), 1u + 3 * 16);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"stock", "slot", "projectedHigh", "projectedLow", "highError", "lowError"}));
  EXPECT_EQ(rows[4][1], "4");
  // Row 0 is the header, so for the first stock the row number equals the slot. An empty field
  // means there is no error for that slot, while 0.000000 in the next one is a computed error: the
  // flat history is projected exactly.
  EXPECT_EQ(rows[4][4], "");
  EXPECT_EQ(rows[5][4], "0.000000");
  EXPECT_EQ(rows[16][2], "30.000000");
}

TEST_F(ReportTest, TagsFollowTheTaggingRules) {
  std::string data = BandFile(), cri = OpenCriteria();
  struct TagCase {
    const char* what;
    // The expected flags for stocks 1 to 3, in file order. Stock 3 has the crossed band and is
    // tagged by none of the three modes.
    std::vector<std::string> tagged;
  };
  const TagCase cases[] = {{"buy", {"1", "0", "0"}}, {"sell", {"0", "1", "0"}}, {"criteria", {"1", "1", "0"}}};
  for (const TagCase& c : cases) {
    ReportRun r = Report({"--data", data, "--criteria", cri, "--tag", c.what});
    ASSERT_EQ(r.code, 0) << r.err;
    auto rows = Rows(r.out);
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> header{"stock", "symbol", "tagged"};
    // Only the criteria tag can name a vetoing criterion, so only its table has the fourth column.
    if (std::string(c.what) == "criteria") header.push_back("rejectedBy");
    EXPECT_EQ(rows[0], header);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rows[i + 1][2], c.tagged[i]) << c.what << " stock " << i + 1;
  }
}

// The first criterion that vetoed the stock, in the order each pass tests them
// (screening: GROWTH, LAST QTR, LAST YEAR, PE, PRICE, then the projection's; the
// criteria tag also vetoes on VARIABLE ROR, which screening only turns to NO ACTION).
TEST_F(ReportTest, RejectedByNamesTheFirstCriterionThatVetoed) {
  std::string data = BandFile();
  struct Band {
    int criterion;
    int16_t min, max;
  };
  struct Case {
    // Bands that replace the wide open ones. They are stored by criterion number, so their order
    // in this list has no effect on which veto is reported.
    std::vector<Band> narrowed;
    const char* screen;  // rejectedBy of stock 1 under --screen
    const char* tag;     // and under --tag criteria
  };
  // Narrowing a single band shows that it vetoes at all; narrowing two shows the order of the
  // tests. With price 21 outside 30 to 40 and the PE ratio outside its band as well, PE RATIO is
  // reported because it is tested before the price.
  const Case cases[] = {
      {{}, "", ""},
      {{{vocab::kPeRatio, 20, 30}}, "PE RATIO", "PE RATIO"},
      {{{vocab::kCurrentPrice, 30, 40}}, "CURRENT PRICE", "CURRENT PRICE"},
      {{{vocab::kCurrentPrice, 30, 40}, {vocab::kPeRatio, 20, 30}}, "PE RATIO", "PE RATIO"},
      {{{vocab::kPeRatio, 20, 30}, {vocab::kGrowthPerYear, 10, 20}}, "GROWTH PER YEAR", "GROWTH PER YEAR"},
      {{{vocab::kVariableRor, 90, 100}}, "", "VARIABLE ROR"},
  };
  for (const Case& c : cases) {
    // Every case starts again from wide open bands, otherwise the narrowing of the previous case
    // would still veto the stock.
    vocab::SetDefaultCriteria();
    OpenBandsOnTheirScales();
    for (const Band& b : c.narrowed) vocab::criterionMin[b.criterion] = b.min, vocab::criterionMax[b.criterion] = b.max;
    std::string cri = WriteBytes("NARROW.CRI", criteriafile::CriteriaBytes(criteriafile::CurrentCriteria()));
    ReportRun screen = Report({"--data", data, "--criteria", cri, "--screen"});
    ReportRun tag = Report({"--data", data, "--criteria", cri, "--tag", "criteria"});
    ASSERT_EQ(screen.code + tag.code, 0) << screen.err << tag.err;
    // The same answer sits in column 27 of the screening table but in column 3 of the tag table,
    // which has only stock, symbol and tagged before it.
    EXPECT_EQ(Rows(screen.out)[1][27], c.screen) << c.screen;
    EXPECT_EQ(Rows(tag.out)[1][3], c.tag) << c.tag;
  }
}

TEST_F(ReportTest, CriteriaFileSteersTheStrategies) {
  std::string data = BandFile();
  vocab::SetDefaultCriteria();
  OpenBandsOnTheirScales();
  // The wider bracket moves the buy limit from the 23.000000 seen in the evaluation test to
  // 22.000000 in the same column.
  vocab::criterionMax[vocab::kFixedBracket] = 60;
  std::string cri = WriteBytes("WIDE.CRI", criteriafile::CriteriaBytes(criteriafile::CurrentCriteria()));
  auto rows = Rows(Report({"--data", data, "--criteria", cri}).out);
  EXPECT_EQ(rows[1][9], "22.000000");  // 25 - 10 * 0.6 / 2
  // One byte under and one byte over the required 48, so both sides of the exact size check are
  // covered. The two cases are told apart by their messages.
  std::vector<uint8_t> shortFile(47, 0);
  ReportRun r = Report({"--data", data, "--criteria", WriteBytes("SHORT.CRI", shortFile)});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("47 bytes"), std::string::npos) << r.err;
  r = Report({"--data", data, "--criteria", WriteBytes("LONG.CRI", std::vector<uint8_t>(49, 0))});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("more than 48 bytes"), std::string::npos) << r.err;
  r = Report({"--data", data, "--criteria", dir_.string()});  // opens, but cannot be read
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cannot read the criteria file"), std::string::npos) << r.err;
  // This file has the right size, so it is the check of the values against their scales that has
  // to refuse it.
  vocab::criterionMax[vocab::kPriceErrorHigh] = 51;  // below the bottom of its scale
  r = Report({"--data", data, "--criteria", WriteBytes("OFF.CRI", criteriafile::CriteriaBytes(criteriafile::CurrentCriteria()))});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("criterion 1"), std::string::npos) << r.err;
}

TEST_F(ReportTest, EveryMethodAndWindowRunsOnTheSample) {
  for (const char* method : {"LN", "LS", "AV", "SP"})
    for (int w = 1; w <= 16; ++w)
      for (const char* mode : {"", "--screen", "--slots"}) {
        std::vector<std::string> args{"--data", VT_SAMPLE_DAT, "--method", method, "--window", std::to_string(w)};
        // The empty mode stands for the plain evaluation. It must not be passed on, since an empty
        // string would be an argument of its own.
        if (*mode) args.push_back(mode);
        ReportRun r = Report(args);
        ASSERT_EQ(r.code, 0) << r.err;
        auto rows = Rows(r.out);
        // The sample holds 134 stocks: a header plus one row each, or sixteen rows each with
        // --slots.
        ASSERT_EQ(rows.size(), std::string(mode) == "--slots" ? 1u + 134 * 16 : 135u);
        // Starting at 1 skips the header, whose names contain lower-case n and i. The texts in the
        // other rows are upper case, so a lower-case n or i there can only come from a number
        // printed as nan or inf.
        for (size_t i = 1; i < rows.size(); ++i)
          for (const std::string& field : rows[i])
            ASSERT_EQ(field.find_first_of("ni"), std::string::npos) << method << w << mode << ": " << field;  // nan, inf
      }
}

struct BadArgs {
  std::vector<std::string> args;
  // A fragment that must occur in err, not the whole message.
  const char* says;
  int code = 2;  // 2 for a wrong command line, 1 for a file that cannot be used
};

TEST_F(ReportTest, BadArgumentsExitWithTwoAndBadFilesWithOne) {
  std::vector<uint8_t> shortData = stock::StockDataToBytes();
  // The complete file is 41729 bytes; without its last byte the reader gets 41728, the number the
  // message must give.
  shortData.pop_back();
  std::string shortPath = WriteBytes("SHORT.DAT", shortData);
  testdata::ResetAll();
  // One more than the 134 stocks of the sample, which load. The file has its full length, so it is
  // the count that gets it refused.
  stock::stockCount = 135;
  std::string refused = WriteStore("REFUSED.DAT");
  // clang-format off
  const BadArgs cases[] = {
    { {"--method", "XX"},            "--method must be" },
    { {"--window", "0"},             "--window must be" },
    { {"--window", "17"},            "--window must be" },
    { {"--window", "1x"},            "--window must be" },
    { {"--window"},                  "--window needs a value" },
    { {"--tag", "all"},              "--tag must be" },
    { {"--screen", "--slots"},       "choose only one" },
    { {"--frobnicate"},              "unknown option \"--frobnicate\"" },
    { {"--backtest", "--screen"},    "choose only one" },
    { {"--backtest", "--by-stock", "--detail"}, "choose only one of --by-stock and --detail" },
    { {"--detail"},                  "go with --backtest" },
    { {"--png", "x.png"},            "go with --backtest" },
    { {"--backtest", "--png"},       "--png needs a value" },
    { {"--backtest", "--png", ""},   "--png needs a file name" },
    { {"--backtest", "--by-stock", "--png", "x.png"}, "does not go with --by-stock" },
    { {"--data", "/nonexistent/X.DAT"}, "veltrand-report: /nonexistent/X.DAT: cannot be opened: no such file or directory", 1 },
    { {"--data", shortPath},         "ends after 41728", 1 },
    { {"--data", refused},           "stockCount is 135", 1 },
  };
  // clang-format on
  for (const BadArgs& c : cases) {
    // The cases with wrong options name no data file, yet they must end in 2 with the message
    // about the option, not in an error about data.
    ReportRun r = Report(c.args);
    EXPECT_EQ(r.code, c.code) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // A refused run must not leave even a header behind, or a script reading the output could take
    // it for an empty table.
    EXPECT_TRUE(r.out.empty()) << c.says;
  }
}

// ---- --backtest ----

TEST_F(ReportTest, BacktestSummaryHasARowPerMethodAndWindow) {
  std::string data = BacktestFile(), cri = OpenCriteria();
  ReportRun r = Report({"--backtest", "--data", data, "--criteria", cri});
  ASSERT_EQ(r.code, 0) << r.err;
  auto rows = Rows(r.out);
  // Four methods times sixteen windows, plus the header and one closing NAIVE row.
  ASSERT_EQ(rows.size(), 1u + 4 * 16 + 1);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "method,window,forecasts,mapeHigh,mapeLow,biasHigh,biasLow,rangeErrorHigh,rangeErrorLow,fbBuys,"
            "fbBuyTargetHit,fbBuyGross,fbBuyNet,fbBuyHold,fbSells,fbSellRight,fbSellAvoided,frBuys,frBuyTargetHit,"
            "frBuyGross,frBuyNet,frBuyHold,frSells,frSellRight,frSellAvoided,mapeHighVsNaive,mapeLowVsNaive");
  const std::vector<std::string>& ln1 = rows[1];
  EXPECT_EQ(ln1[0], "LN");
  EXPECT_EQ(ln1[1], "1");
  EXPECT_EQ(ln1[2], "2");            // the third stock is too short
  EXPECT_EQ(ln1[3], "15.384615");    // |30 - 26| / 26
  EXPECT_EQ(ln1[9], "1");            // one fixed-bracket BUY
  EXPECT_EQ(ln1[10], "100.000000");  // sold at 27 in quarter 18
  // Bought at 21 and sold at the limit of 27: 6 / 21. The net figure after it is 65 percent of
  // this.
  EXPECT_EQ(ln1[11], "28.571429");
  EXPECT_EQ(ln1[12], "18.571429");
  EXPECT_EQ(ln1[14], "1");           // one SELL, right: 24 < 28
  EXPECT_EQ(ln1[15], "100.000000");
  // The fall escaped by selling at 28 when the price a year later is 24: (28 - 24) / 28.
  EXPECT_EQ(ln1[16], "14.285714");
  // Over quarters 14..17 both stocks' highs are 30 and lows 20, as LN over one quarter projects.
  EXPECT_EQ(ln1[25], "1.000000");
  EXPECT_EQ(ln1[26], "1.000000");
  EXPECT_EQ(rows[64][0], "SP");
  EXPECT_EQ(rows[64][1], "16");
  // SP over one quarter: 30 + 0.409 x (21 - 25) and 30 + 0.228 x 3 against 26, over 4 / 26.
  EXPECT_EQ(rows[61][0], "SP");
  // The ratio is the row's own mapeHigh over NAIVE's 15.384615. The tolerance covers the rounding
  // of both printed figures to six decimals.
  EXPECT_NEAR(std::stod(rows[61][25]), std::stod(rows[61][3]) / 15.384615, 1e-5);
  const std::vector<std::string>& naive = rows[65];
  ASSERT_EQ(naive.size(), rows[0].size());
  EXPECT_EQ(naive[0], "NAIVE");
  EXPECT_EQ(naive[1], "") << "no window";
  EXPECT_EQ(naive[2], "2");
  EXPECT_EQ(naive[3], "15.384615");
  // The low is projected at 20 and comes in at 22: 2 / 22.
  EXPECT_EQ(naive[4], "9.090909");
  for (size_t i = 9; i < naive.size(); ++i) EXPECT_EQ(naive[i], "") << rows[0][i] << ": no signals, no ratio to itself";
}

TEST_F(ReportTest, BacktestByStockMarksTheBestFit) {
  std::string data = BacktestFile(), cri = OpenCriteria();
  ReportRun r = Report({"--backtest", "--by-stock", "--data", data, "--criteria", cri, "--method", "ls"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto rows = Rows(r.out);
  ASSERT_EQ(rows.size(), 1u + 3 * (16 + 1));
  // Four leading columns (stock, symbol, method, window), then the 25 summary columns that follow
  // method and window, then best.
  ASSERT_EQ(rows[0].size(), 4u + 25 + 1);
  EXPECT_EQ(rows[0][0], "stock");
  EXPECT_EQ(rows[0].back(), "best");
  // Each stock: LS over windows 1..16, then NAIVE.
  EXPECT_EQ(rows[18][1], "S2");
  // Flat history: every window projects the same, so the first window wins the tie.
  for (int stockRow : {0, 1}) {
    // Each stock takes 17 rows, so its window 1 is at 1 + 17 x stockRow and its NAIVE row at 17 +
    // 17 x stockRow.
    EXPECT_EQ(rows[static_cast<size_t>(1 + 17 * stockRow)].back(), "1") << stockRow;
    for (int w = 2; w <= 16; ++w) EXPECT_EQ(rows[static_cast<size_t>(w + 17 * stockRow)].back(), "0");
    const std::vector<std::string>& naive = rows[static_cast<size_t>(17 + 17 * stockRow)];
    EXPECT_EQ(naive[2], "NAIVE");
    EXPECT_EQ(naive[3], "");
    EXPECT_EQ(naive[4], "1");
    EXPECT_EQ(naive.back(), "0") << "NAIVE is never the best fit";
  }
  for (int w = 1; w <= 16; ++w) {
    // Rows 1 to 34 belong to the first two stocks. The third keeps all its rows although it has no
    // forecast, so the table has the same shape for every stock.
    const std::vector<std::string>& shortStock = rows[static_cast<size_t>(34 + w)];
    EXPECT_EQ(shortStock[2], "LS");
    EXPECT_EQ(shortStock[4], "0");
    // Third from the end is mapeHighVsNaive, before mapeLowVsNaive and best.
    EXPECT_EQ(shortStock[rows[0].size() - 3], "") << "no forecast, no ratio";
    EXPECT_EQ(shortStock.back(), "0");  // no forecast, no best fit
  }
}

TEST_F(ReportTest, BacktestDetailHasARowPerForecast) {
  std::string data = BacktestFile(), cri = OpenCriteria();
  ReportRun r = Report({"--backtest", "--detail", "--data", data, "--criteria", cri, "--method", "LN", "--window", "1"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto rows = Rows(r.out);
  ASSERT_EQ(rows.size(), 5u);  // each stock's LN over one quarter, then its NAIVE
  EXPECT_EQ(rows[0], (std::vector<std::string>{"stock", "symbol", "method", "window", "t", "PH", "PL", "H", "L", "eH",
                                               "eL", "rH", "rL", "fbSignal", "fbSell", "fbGross", "frSignal", "frSell",
                                               "frGross", "hold"}));
  // The errors are signed: eH is (30 - 26) / 26 and eL is (20 - 22) / 22. rH and rL divide the
  // same differences by the actual range of 4, giving 100 and -50 percent. The fixed gross is (27
  // - 21) / 21, the other one (27.777778 - 21) / 21, and hold is (24 - 21) / 21.
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "S1", "LN", "1", "17", "30.000000", "20.000000", "26.000000",
                                               "22.000000", "15.384615", "-9.090909", "100.000000", "-50.000000",
                                               "BUY", "27.000000", "28.571429", "BUY", "27.777778", "32.275132",
                                               "14.285714"}));
  // NAIVE: quarters 14..17 at 30 / 20, no window and no signals.
  EXPECT_EQ(rows[2], (std::vector<std::string>{"1", "S1", "NAIVE", "", "17", "30.000000", "20.000000", "26.000000",
                                               "22.000000", "15.384615", "-9.090909", "100.000000", "-50.000000",
                                               "", "", "", "", "", "", "14.285714"}));
  // A SELL has no price sold at and no gross return.
  EXPECT_EQ(rows[3][13], "SELL");
  EXPECT_EQ(rows[3][14], "");
  EXPECT_EQ(rows[3][15], "");
  // Holding from 28 to 24 loses 4 / 28. The summary shows the same figure with a positive sign as
  // the loss a SELL avoided.
  EXPECT_EQ(rows[3][19], "-14.285714");
  EXPECT_EQ(rows[4][2], "NAIVE");
}

// The backtest's tables and picture are the same bytes on one thread and on many.
TEST_F(ReportTest, BacktestTablesAreTheSameOnAnyNumberOfThreads) {
  for (const std::string table : {"--detail", "--by-stock", ""}) {
    SCOPED_TRACE(table);
    auto run = [&](const std::string& jobs) {
      const std::string picture = (dir_ / ("b" + jobs + ".png")).string();
      std::vector<std::string> args = {"--backtest", "--data", VT_SAMPLE_DAT, "--jobs", jobs};
      // Passing --png together with --by-stock would be refused with code 2.
      if (table != "--by-stock") args.insert(args.end(), {"--png", picture});  // the picture is the summary's
      if (!table.empty()) args.push_back(table);
      ReportRun r = Report(args);
      EXPECT_EQ(r.code, 0) << r.err;
      std::ifstream in(picture, std::ios::binary);
      // Table and picture bytes are joined into one string, so a single comparison covers both.
      return r.out + std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string one = run("1");
    // Guards the comparison below, which two empty results would also pass.
    EXPECT_GT(one.size(), 10000u);
    // Compared inside EXPECT_TRUE so that a mismatch reports the thread count and does not print
    // the table and the binary picture.
    for (const char* jobs : {"2", "7", "64"}) EXPECT_TRUE(run(jobs) == one) << jobs << " threads";
  }
  // Zero, negative, non-numeric and too large values are refused, while the 64 used above is
  // accepted.
  for (const char* wrong : {"0", "-1", "x", "1025"})
    EXPECT_EQ(Report({"--backtest", "--jobs", wrong}).code, 2) << wrong;
  EXPECT_EQ(Report({"--jobs", "2"}).code, 2) << "--jobs without --backtest";
}

TEST(BacktestPictureTest, ErrorsFallIntoFiveBandsFromBestToWorst) {
  struct BandCase {
    // The range lo to hi is cut into five equal bands. For 10 to 20 each is 2 wide, so 11.99 is
    // still in band 0, 12 opens band 1, and 15 is 2.5 widths up and falls into band 2. With lo
    // equal to hi the width is zero, and the answer must be band 0 without dividing by it.
    double error, lo, hi;
    int band;
  };
  // clang-format off
  const BandCase cases[] = {
    {10, 10, 20, 0}, {11.99, 10, 20, 0}, {12, 10, 20, 1}, {15, 10, 20, 2},
    {19.99, 10, 20, 4}, {20, 10, 20, 4},  // the worst error is in the last band, not past it
    {5, 10, 20, 0}, {25, 10, 20, 4},      // outside the range: held to the ends
    {7, 7, 7, 0},                         // every cell alike
  };
  // clang-format on
  for (const BandCase& c : cases) EXPECT_EQ(report::ErrorBand(c.error, c.lo, c.hi), c.band) << c.error;
}

TEST(ReportFieldsTest, NumbersHaveSixDecimalsAndNoSignedZero) {
  EXPECT_EQ(report::Num(2.0 / 3), "0.666667");
  // Rounding alone would leave the sign and print -0.000000.
  EXPECT_EQ(report::Num(-1e-9), "0.000000");
}

// The numbers are written as printf writes them, to the last byte: ties, halves
// that lie just above or below in binary, the largest values, and what is no number.
TEST(ReportFieldsTest, NumbersAreTheBytesPrintfWrites) {
  // The multiples of 1/128 end in a 5 at the seventh decimal and are exact in binary, so they are
  // true ties: 0.0078125 goes down to 0.007812 and 0.0234375 up to 0.023438, each to the even
  // digit.
  const double values[] = {0.0,     1.0,        -1.0,        0.5e-6,   -0.5e-6,    1.5e-6,   2.5e-6,  0.1,
                           -0.1,    123.4565,   123.4575,    1e15 + 0.3, 9.87654321e20, 1.7e38, -1.7e38, 1e300,
                           DBL_MAX, -DBL_MAX,   DBL_MIN,     HUGE_VAL, -HUGE_VAL,  NAN,      -NAN,    2.0 / 3,
                           // exact ties at the sixth decimal (j / 128), rounded to even
                           1.0 / 128, 3.0 / 128,  -5.0 / 128,  1 + 1.0 / 128, 12345 + 7.0 / 128, 0x1p43 - 1.0 / 128,
                           0x1p43,  -0x1p43,    0x1p43 + 1, 5e-7,     -5e-7,      4.9999999e-7, 0x1p-1074};
  for (double v : values) {
    // Num drops the sign of values that round to zero, which printf would keep, so these are
    // replaced by 0 before printf sees them. NaN fails the comparison and passes through
    // unchanged.
    const double shown = std::fabs(v) < 5e-7 ? 0.0 : v;
    for (int decimals : {0, 1, 2, 6}) {
      // The largest double has 309 digits before the point; with sign, point, six decimals and the
      // terminator that still fits in 400.
      std::vector<char> expected(400);
      std::snprintf(expected.data(), expected.size(), "%.*f", decimals, shown);
      EXPECT_EQ(report::Fixed(shown, decimals), expected.data()) << v;
      if (decimals == 6) {
        EXPECT_EQ(report::Num(v), expected.data()) << v;
      }
    }
  }
  // Numbers of every size the tables hold, at random.
  std::mt19937_64 random(31);
  for (int i = 0; i < 200000; ++i) {
    // Sizes reach up to 2^50 on both sides of zero. The generator's fixed seed gives the same
    // values on each run, so a failure can be repeated.
    double v = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                          std::uniform_int_distribution<int>(-30, 50)(random));
    if (i % 4 == 0) v = std::round(v * 1e3) / 128;  // many of them ties at the sixth decimal
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.6f", std::fabs(v) < 5e-7 ? 0.0 : v);
    // Stops at the first mismatch, and hexfloat shows the exact value, which a decimal print could
    // round away.
    ASSERT_EQ(report::Num(v), expected) << std::hexfloat << v;
  }
}

// The PNG's width and height from its header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // 24 bytes reach just to the end of the height: 8 of signature, 8 for the length and type of the
  // first chunk, then 4 each for width and height.
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  // A missing, short or foreign file gives 0 by 0, which fails the caller's size comparison.
  if (in.gcount() != 24 || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
  auto word = [&](size_t at) {
    // PNG stores its numbers with the high byte first. Each byte is widened before its shift,
    // because shifting a promoted int by 24 could run into the sign bit.
    return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 | head[at + 3];
  };
  return {word(16), word(20)};
}

TEST_F(ReportTest, BacktestPictureNamesTheDataTheRangeAndTheBestFit) {
  std::string data = BacktestFile(), cri = OpenCriteria();
  std::string png = (dir_ / "bt.png").string();
  ReportRun r = Report({"--backtest", "--data", data, "--criteria", cri, "--png", png});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(PngSize(png), (std::pair<uint32_t, uint32_t>{640, 480}));
  // The texts come from the headless platform's record of what was drawn, so this must follow the
  // run. Each lookup matches a whole text, not a part of one.
  std::vector<std::string> texts = headless::TextsDrawn();
  auto drawn = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
  // Only the file's name is shown, without its directory.
  EXPECT_TRUE(drawn("DATA FILE: BT.DAT"));
  EXPECT_TRUE(drawn("AS OF 1984 Q1 TO 1984 Q1 (QUARTERS 17 TO 17), EACH FORECAST ONE YEAR AHEAD"));
  // NAIVE: 30 / 20 against 26 / 22, (15.38 + 9.09) / 2.
  EXPECT_TRUE(drawn("NAIVE"));
  EXPECT_TRUE(drawn("NEXT YEAR LIKE THE LAST FOUR QUARTERS: 12.2"));
  // SP on flat highs and lows: 30 + 0.409 x (21 - 25) and 20 + 0.344 x (21 - 25) for the
  // first stock, 30 + 0.228 x 3 and 20 + 0.705 x 3 for the second, against 26 / 22.
  EXPECT_TRUE(drawn("BEST FIT: SP OVER 1 QUARTERS, MEAN ERROR 10.74 %, 2 FORECASTS"));
  EXPECT_TRUE(drawn("SP"));
  EXPECT_TRUE(drawn("16"));
}

TEST_F(ReportTest, BacktestPictureThatCannotBeWrittenExitsWithTwo) {
  std::string data = BacktestFile();
  // The directories in between do not exist, and the report is expected to fail rather than create
  // them. An output that cannot be written ends in 2, unlike an unusable input file, which ends in
  // 1.
  const std::string picture = (dir_ / "no" / "such" / "dir.png").string();
  ReportRun r = Report({"--backtest", "--data", data, "--png", picture});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("cannot write " + picture + ": No such file or directory"), std::string::npos) << r.err;
}

TEST_F(ReportTest, BacktestOfTheSampleCoversTwentyQuartersOfEveryStock) {
  ReportRun r = Report({"--backtest", "--data", VT_SAMPLE_DAT, "--window", "12"});
  ASSERT_EQ(r.code, 0) << r.err;
  auto rows = Rows(r.out);
  // With the window fixed and no method named, all four methods run: header, four rows and NAIVE.
  ASSERT_EQ(rows.size(), 6u);
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][1], i < 5 ? "12" : "");  // then NAIVE, without a window
    EXPECT_EQ(rows[i][2], "2680");  // 134 stocks x as of quarters 17..36
    for (const std::string& field : rows[i]) EXPECT_EQ(field.find_first_of("ni"), std::string::npos) << field;
  }
}

}  // namespace
