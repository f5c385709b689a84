// veltrand-report: loads the data file and the criteria, runs the engine over
// stocks 1..stockCount and writes one CSV table.
#include "tools/report/report.h"

#include <ostream>

#include "data/criteria_file.h"
#include "data/csv.h"
#include "data/selection.h"
#include "data/stockfile.h"
#include "data/vocabulary.h"
#include "engine/rejections.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/ranges.h"
#include "engine/screening.h"
#include "cli/cli.h"
#include "platform/dos/dos.h"
#include "platform/dos/run_files.h"
#include "tools/report/backtest_report.h"
#include "tools/report/csv_fields.h"
#include "tools/report/options.h"

namespace report {

namespace {

constexpr const char* kEvaluateHeader =
    "stock,symbol,name,industry,quarters,price,projectedHigh,projectedLow,bracketMid,fixedBracketBuyPrice,"
    "fixedBracketSellPrice,variableRor,fixedReturnBuyPrice,fixedReturnSellPrice,variableBracket,highError,lowError,"
    "averageHighError,averageLowError,fixedBracketGrossRor,fixedBracketNetRor,fixedReturnGrossRor,fixedReturnNetRor,"
    "fixedBracketRecommendation,fixedReturnRecommendation,recommendation,crossoverError";
constexpr const char* kSlotsHeader = "stock,slot,projectedHigh,projectedLow,highError,lowError";
constexpr const char* kTagHeader = "stock,symbol,tagged";
constexpr const char* kRejectedByHeader = ",rejectedBy";
constexpr int kExitRefused = 1;                  // the picture would replace an input or a device
constexpr size_t kMaxCriteriaBytes = 64 * 1024;  // the most of a criteria file that is read

// The field naming what rejected the stock in the last screening or criteria
// test: the criterion's name, "NO USABLE PROJECTION" for a guard, empty for none.
std::string RejectedBy() { return "," + csv::Field(engine::RejectionName(engine::rejectedBy)); }

std::string StockColumns(int s) {
  const stock::StockStore& st = stock::stockStore;
  // The price comes straight from the store, so this column does not depend on an engine run.
  double price = stock::PriceOf(st.priceDollars[s][stock::lastQuarter], st.priceEighths[s][stock::lastQuarter]);
  return std::to_string(s) + "," +
         Text(st.stockSymbol[s].View()) + "," + Text(st.stockName[s].View()) + "," + Text(st.industryCode[s].View()) + "," +
         std::to_string(stock::quarterCount[s]) + "," + Num(price);
}

// The gross and net return of one strategy that the statistics screen shows:
// chosen by its recommendation, and for NO ACTION by the price against its selling price.
struct Ror {
  double gross, net;
};
Ror ShownRor(std::string_view recommendation, double price, double sellPrice, double grossBuy, double netBuy,
             double grossSell, double netSell) {
  // A SELL shows the sell figures and a BUY the buy figures. Otherwise the price decides: at 30
  // against a selling price of 28 the sell figures are shown, at exactly 28 the buy figures.
  bool sellCase = recommendation == engine::kSell || (recommendation != engine::kBuy && price > sellPrice);
  return sellCase ? Ror{grossSell, netSell} : Ror{grossBuy, netBuy};
}

// The columns after price for the latest slot. `zeroPrices`: the crossover rule
// of the statistics screen (six prices and the returns shown as 0).
std::string ForecastColumns(double price, bool zeroPrices, bool withAverages) {
  const engine::StockForecast& f = engine::forecast;
  // Only the printed value becomes 0. ShownRor below still compares the real prices, and
  // bracketMid, variableRor, variableBracket and the errors are printed as they are.
  auto shown = [&](double v) { return Num(zeroPrices ? 0.0 : v); };
  Ror fb = ShownRor(f.fixedBracketRecommendation, price, f.fixedBracketSellPrice[16], f.fixedBracketGrossRorBuyCase,
                    f.fixedBracketNetRorBuyCase, f.fixedBracketGrossRorSellCase, f.fixedBracketNetRorSellCase);
  Ror fr = ShownRor(f.fixedReturnRecommendation, price, f.fixedReturnSellPrice[16], f.fixedReturnGrossRorBuyCase,
                    f.fixedReturnNetRorBuyCase, f.fixedReturnGrossRorSellCase, f.fixedReturnNetRorSellCase);
  std::string row = shown(f.projectedHigh[16]) + "," + shown(f.projectedLow[16]) + "," + Num(f.bracketMid[16]) + "," +
                    shown(f.fixedBracketBuyPrice[16]) + "," + shown(f.fixedBracketSellPrice[16]) + "," +
                    Num(f.variableRor[16]) + "," + shown(f.fixedReturnBuyPrice[16]) + "," +
                    shown(f.fixedReturnSellPrice[16]) + "," + Num(f.variableBracket[16]) + "," +
                    Num(f.highError[16]) + "," + Num(f.lowError[16]) + ",";
  // Both forms fill two columns: without averages the two commas stand for two empty fields. The
  // function returns 17 fields with no comma at the end.
  row += withAverages ? Num(f.averageHighError) + "," + Num(f.averageLowError) + "," : ",,";
  row += shown(fb.gross) + "," + shown(fb.net) + "," + shown(fr.gross) + "," + shown(fr.net);
  return row;
}

std::string Recommendations() {
  const engine::StockForecast& f = engine::forecast;
  return csv::Row({f.fixedBracketRecommendation, f.fixedReturnRecommendation, f.recommendation});
}

void Evaluate(std::ostream& out) {
  out << kEvaluateHeader << "\n";
  for (int16_t s = 1; s <= stock::stockCount; ++s) {
    // The engine call takes no argument; this global tells it which stock to work on.
    stock::currentStock = s;
    engine::EvaluateStock();
    // quarterPrice is indexed by quarter alone, not by stock, so it is read after the engine has
    // run for this stock.
    double price = engine::quarterPrice[stock::lastQuarter];
    bool crossover = engine::forecast.crossoverError;
    out << StockColumns(s) << "," << ForecastColumns(price, crossover, true) << "," << Recommendations() << ","
        << (crossover ? 1 : 0) << "\n";
  }
}

void Screen(std::ostream& out) {
  out << kEvaluateHeader << kRejectedByHeader << "\n";
  for (int16_t s = 1; s <= stock::stockCount; ++s) {
    stock::currentStock = s;
    engine::ScreenStock();
    double price = engine::quarterPrice[stock::lastQuarter];
    // A rejected stock gets 17 empty fields, each with its comma, to match the 17 of
    // ForecastColumns plus the comma added here. Without this the recommendations would slide to
    // the left.
    std::string numbers = engine::forecast.rejected ? std::string(17, ',') : ForecastColumns(price, false, false) + ",";
    // The "," here and the one RejectedBy begins with enclose an empty crossoverError, a column
    // the quick screening shares with the full header but does not fill.
    out << StockColumns(s) << "," << numbers << Recommendations() << "," << RejectedBy() << "\n";
  }
}

void Slots(std::ostream& out) {
  out << kSlotsHeader << "\n";
  // A reference to the global result, so it shows the current stock's figures after each
  // EvaluateStock.
  const engine::StockForecast& f = engine::forecast;
  for (int16_t s = 1; s <= stock::stockCount; ++s) {
    stock::currentStock = s;
    engine::EvaluateStock();
    for (int j = 1; j <= engine::kSlots; ++j) {
      out << s << "," << j << "," << Num(f.projectedHigh[j]) << "," << Num(f.projectedLow[j]) << ",";
      // Errors are printed from slot 5 on. Slots 1 to 4 end in two empty fields, so a row for
      // stock 3, slot 4 starts "3,4," and ends ",,", keeping six columns.
      if (j >= 5) out << Num(f.highError[j]) << "," << Num(f.lowError[j]);
      else out << ",";
      out << "\n";
    }
  }
}

void Tag(std::ostream& out, Mode mode) {
  out << kTagHeader << (mode == Mode::tagCriteria ? kRejectedByHeader : "") << "\n";
  const engine::StockForecast& f = engine::forecast;
  for (int16_t s = 1; s <= stock::stockCount; ++s) {
    stock::currentStock = s;
    bool tagged;
    // Criteria tagging runs TestCriteria and reads passesCriteria; buy and sell tagging run the
    // quick screening and read its recommendations.
    if (mode == Mode::tagCriteria) {
      engine::TestCriteria();
      tagged = engine::passesCriteria == 1;
    } else {
      engine::ScreenStock();
      std::string_view want = mode == Mode::tagBuy ? engine::kBuy : engine::kSell;
      // One of the two strategies is enough; the combined recommendation is not consulted.
      tagged = f.fixedBracketRecommendation == want || f.fixedReturnRecommendation == want;
    }
    out << s << "," << Text(stock::stockStore.stockSymbol[s].View()) << "," << (tagged ? 1 : 0)
        << (mode == Mode::tagCriteria ? RejectedBy() : "") << "\n";
  }
}

// The criteria file, read and checked as REST on the criteria screen reads it.
bool LoadCriteria(const std::string& path, std::ostream& err) {
  // Read whole up to a limit far above the 48 bytes of a criteria file, so that a
  // longer file is named as such and a device or pipe is refused, never read for ever.
  const dos::BoundedRead file = dos::ReadBounded(path, kMaxCriteriaBytes);
  if (!file.text) return err << "veltrand-report: cannot read the criteria file " << path << ": " << file.reason << "\n", false;
  const std::vector<uint8_t> bytes(file.text->begin(), file.text->end());
  criteriafile::CriteriaFileResult r = criteriafile::ReadCriteriaBytes(bytes.data(), bytes.size());
  if (r.problem != criteriafile::CriteriaFileProblem::none) {
    err << "veltrand-report: " << path << " is not a usable criteria file: "
        << (bytes.size() > criteriafile::kCriteriaFileSize ? "more than 48" : std::to_string(bytes.size())) << " bytes";
    if (r.problem == criteriafile::CriteriaFileProblem::outOfScale)
      err << ", a limit of criterion " << r.badCriterion << " lies off its scale";
    err << " (a criteria file has 48 bytes, every limit on its criterion's scale)\n";
    return false;
  }
  criteriafile::ApplyCriteria(r.limits);
  vocab::fixedBracketPercent = vocab::criterionMax[vocab::kFixedBracket];
  vocab::fixedReturnPercent = vocab::criterionMax[vocab::kFixedRor];
  return true;
}

// Loads the data file (VELTRAND.DAT in the current directory when `path` is
// empty, which is then set to the file found) and computes the start-up figures.
bool LoadData(std::string& path, std::ostream& err) {
  if (path.empty()) {
    std::optional<std::string> found = dos::FindFile(stock::kStockFileName);
    if (!found) return err << "veltrand-report: VELTRAND.DAT is not in the current directory (use --data FILE)\n", false;
    path = *found;
  }
  stock::LoadResult r = stock::LoadStockDataFromFile(path);
  if (r.outcome != stock::LoadOutcome::loaded)
    return err << "veltrand-report: " << (r.named.empty() ? r.message : r.named) << "\n", false;
  engine::ComputeRanges();
  engine::ComputeInitialParameters();
  selection::SelectAllStocks();
  return true;
}

// False, with the message said, when the backtest's picture may not be written to
// the file named: one of the run's inputs, not a regular file, or a VELTRAND.* name.
bool PictureMayBeWritten(const Options& options, std::ostream& err) {
  if (options.pictureFile.empty()) return true;
  const std::optional<std::string> refused = dos::OutputRefusalMessage(options.pictureFile, dos::OutputKind::pageFile);
  if (refused) err << "veltrand-report: " << *refused << "\n";
  else dos::ClearStaleTemporariesBeside(options.pictureFile);
  return !refused;
}

}  // namespace

int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<Options> options = ParseOptions(args, error);
  if (!options) return err << cli::UsageErrorLine("veltrand-report", error), cli::kExitUsage;
  if (options->help) return out << kUsage, 0;
  dos::ForgetInputs();  // a run in the same process as another reads its own inputs
  stock::ClearStockStore();
  vocab::InitVocabulary();
  engine::SetDefaultProjection();
  vocab::SetDefaultCriteria();
  engine::ClearForecast();
  if (!options->criteriaFile.empty() && !LoadCriteria(options->criteriaFile, err)) return cli::kExitFailed;
  std::string dataPath = options->dataFile;
  if (!LoadData(dataPath, err)) return cli::kExitFailed;
  engine::projectionMethod = options->method;
  engine::projectionWindow = options->window;
  if (options->mode == Mode::backtest) {
    if (!PictureMayBeWritten(*options, err)) return kExitRefused;
    return WriteBacktest(*options, dataPath, out, err);
  }
  switch (options->mode) {
    case Mode::evaluate: Evaluate(out); break;
    case Mode::screen: Screen(out); break;
    case Mode::slots: Slots(out); break;
    default: Tag(out, options->mode); break;
  }
  out.flush();
  return 0;
}

}  // namespace report
