// The three backtest tables. Every stock is backtested once; its forecasts go to
// the detail rows or to its own tallies, and always to the tallies of the whole
// summary (which the picture shows).
#include "tools/report/backtest_report.h"

#include <mutex>
#include <optional>
#include <ostream>
#include <vector>

#include "data/csv.h"
#include "data/stockstore.h"
#include "engine/backtest.h"
#include "engine/backtest_summary.h"
#include "engine/forecast.h"
#include "tools/report/backtest_picture.h"
#include "tools/report/csv_fields.h"

namespace report {

namespace {

constexpr const char* kFigureColumns =
    "forecasts,mapeHigh,mapeLow,biasHigh,biasLow,rangeErrorHigh,rangeErrorLow,"
    "fbBuys,fbBuyTargetHit,fbBuyGross,fbBuyNet,fbBuyHold,fbSells,fbSellRight,fbSellAvoided,"
    "frBuys,frBuyTargetHit,frBuyGross,frBuyNet,frBuyHold,frSells,frSellRight,frSellAvoided,"
    "mapeHighVsNaive,mapeLowVsNaive";
constexpr const char* kDetailHeader =
    "stock,symbol,method,window,t,PH,PL,H,L,eH,eL,rH,rL,fbSignal,fbSell,fbGross,frSignal,frSell,frGross,hold";

constexpr const char* kNoStrategy = ",,,,,,,";  // NAIVE's empty strategy columns

std::string StrategyColumns(const engine::StrategyFigures& f) {
  return std::to_string(f.buys) + "," + Num(f.buyTargetHit) + "," + Num(f.buyGross) + "," + Num(f.buyNet) + "," +
         Num(f.buyHold) + "," + std::to_string(f.sells) + "," + Num(f.sellRight) + "," + Num(f.sellAvoided);
}

// A ratio to NAIVE, empty when there is none.
std::string RatioField(const std::optional<double>& ratio) { return ratio ? Num(*ratio) : std::string(); }

// The method, window and figure columns of one cell; NAIVE's window and
// strategy columns are empty, and so are its ratios to itself.
std::string CellColumns(const engine::BacktestCell& c) {
  const engine::BacktestFigures& f = c.figures;
  std::string row = std::string(MethodName(c.method)) + "," + (c.Naive() ? "" : std::to_string(c.window)) + "," +
                    std::to_string(f.forecasts) + "," + Num(f.mapeHigh) + "," + Num(f.mapeLow) + "," +
                    Num(f.biasHigh) + "," + Num(f.biasLow) + "," + Num(f.rangeErrorHigh) + "," +
                    Num(f.rangeErrorLow) + ",";
  row += c.Naive() ? std::string(kNoStrategy) + "," + kNoStrategy
                   : StrategyColumns(f.fixedBracket) + "," + StrategyColumns(f.fixedReturn);
  return row + "," + RatioField(f.mapeHighVsNaive) + "," + RatioField(f.mapeLowVsNaive);
}

std::string StockColumns(int s) {
  return std::to_string(s) + "," + Text(stock::stockStore.stockSymbol[s].View());
}

// A strategy's signal, and the price sold at and gross return of a BUY (empty otherwise).
void AppendOutcome(std::string& row, const engine::StrategyOutcome& o) {
  // The three signals need no quotes; anything else goes through the CSV writer.
  if (o.signal == engine::kBuy || o.signal == engine::kSell || o.signal == engine::kNoAction) row += o.signal;
  else row += csv::Field(o.signal);
  row += ',';
  if (o.signal == engine::kBuy) {
    AppendNum(row, o.sellingPrice);
    row += ',';
    AppendNum(row, o.gross);
  } else {
    row += ',';
  }
}

// The detail rows of one stock, built in one buffer to be written at once: this
// table is millions of numbers, and a stream call or a string for each would
// cost more than the numbers themselves.
void DetailRows(int stock, const std::vector<engine::BacktestForecast>& forecasts, std::string& rows) {
  const std::string stockColumns = StockColumns(stock);
  rows.clear();
  for (const engine::BacktestForecast& f : forecasts) {
    rows += stockColumns;
    rows += ',';
    rows += MethodName(f.method);
    rows += ',';
    if (f.method != engine::kMethodNaive) AppendInt(rows, f.window);  // NAIVE has no window
    rows += ',';
    AppendInt(rows, f.asOf);
    for (double v : {f.projectedHigh, f.projectedLow, f.realisedHigh, f.realisedLow, f.highError, f.lowError,
                     f.highRangeError, f.lowRangeError}) {
      rows += ',';
      AppendNum(rows, v);
    }
    rows += ',';
    AppendOutcome(rows, f.fixedBracket);
    rows += ',';
    AppendOutcome(rows, f.fixedReturn);
    rows += ',';
    AppendNum(rows, f.hold);
    rows += '\n';
  }
}

void WriteStockCells(int s, const std::vector<engine::BacktestCell>& cells, std::ostream& out) {
  // The index is compared with the row number, so at most one row of a stock carries 1 in the last
  // column.
  int best = engine::BestCell(cells);
  for (size_t i = 0; i < cells.size(); ++i)
    out << StockColumns(s) << "," << CellColumns(cells[i]) << "," << (static_cast<int>(i) == best ? 1 : 0) << "\n";
}

void WriteHeader(BacktestTable table, std::ostream& out) {
  // CellColumns fills method, window and the 23 figure columns; a by-stock row adds two fields
  // before them and `best` after, 28 in all.
  if (table == BacktestTable::detail) out << kDetailHeader << "\n";
  else if (table == BacktestTable::byStock) out << "stock,symbol,method,window," << kFigureColumns << ",best\n";
  else out << "method,window," << kFigureColumns << "\n";
}

engine::BacktestChoice ChoiceOf(const Options& o) {
  engine::BacktestChoice choice;
  if (o.methodGiven) choice.methods = {o.method};
  if (o.windowGiven) choice.windows = {o.window};
  choice.naive = true;  // the baseline every method is measured against
  return choice;
}

}  // namespace

int WriteBacktest(const Options& options, const std::string& dataName, std::ostream& out, std::ostream& err) {
  const engine::BacktestChoice choice = ChoiceOf(options);
  engine::BacktestCellTally all(choice);
  WriteHeader(options.table, out);
  // Each stock's detail rows are made on the thread that backtested it, and
  // written in stock order; the room of written rows serves the next stocks.
  std::vector<std::string> rows(static_cast<size_t>(stock::stockCount) + 1), spare;
  std::mutex spareLock;
  auto prepare = [&](int s, std::vector<engine::BacktestForecast>& forecasts) {
    std::string these;
    {
      std::lock_guard<std::mutex> hold(spareLock);
      if (!spare.empty()) these = std::move(spare.back()), spare.pop_back();
    }
    DetailRows(s, forecasts, these);
    rows[static_cast<size_t>(s)] = std::move(these);
  };
  auto use = [&](int s, std::vector<engine::BacktestForecast>& forecasts) {
    all.Add(forecasts);
    if (options.table == BacktestTable::detail) {
      std::string& these = rows[static_cast<size_t>(s)];
      out.write(these.data(), static_cast<std::streamsize>(these.size()));
      std::lock_guard<std::mutex> hold(spareLock);
      spare.push_back(std::move(these));
    } else if (options.table == BacktestTable::byStock) {
      engine::BacktestCellTally own(choice);
      own.Add(forecasts);
      WriteStockCells(s, own.Cells(), out);
    }
  };
  if (options.table == BacktestTable::detail) engine::BacktestEachStock(choice, options.jobs, use, engine::state, prepare);
  else engine::BacktestEachStock(choice, options.jobs, use);
  const std::vector<engine::BacktestCell> cells = all.Cells();
  if (options.table == BacktestTable::summary)
    for (const engine::BacktestCell& c : cells) out << CellColumns(c) << "\n";
  out.flush();
  if (options.pictureFile.empty()) return 0;
  std::string error;
  if (!WriteBacktestPicture(cells, dataName, options.pictureFile, &error))
    return err << "veltrand-report: " << error << "\n", 2;
  return 0;
}

}  // namespace report
