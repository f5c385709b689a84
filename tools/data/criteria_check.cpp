// Counting the stocks each default criterion rejects.
#include "tools/data/criteria_check.h"

#include <array>
#include <cstdio>

#include "data/selection.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/ranges.h"
#include "engine/screening.h"

namespace datatool {

namespace {

// The band criteria in the order the criteria screen lists them; FIXED BRACKET,
// TAX & COMMISSION and FIXED ROR are settings, not bands a stock can fail.
constexpr std::array<int, 9> kBands = {vocab::kPriceErrorHigh, vocab::kPriceErrorLow, vocab::kPeRatio,
                                       vocab::kLastQtrChange,  vocab::kLastYearChange, vocab::kGrowthPerYear,
                                       vocab::kVariableRor,    vocab::kCurrentPrice,   vocab::kVariableBracket};

// The figure criterion k judges for stock s after EvaluateStock.
double FigureOf(int k, int s) {
  // The forecast is one shared record for the stock evaluated last, while the store is indexed by
  // s. EvaluateStock must therefore have just run for this same s, or the two would describe
  // different stocks.
  const stock::StockStore& st = stock::stockStore;
  const engine::StockForecast& f = engine::forecast;
  const int q = stock::lastQuarter;
  switch (k) {
    case vocab::kPriceErrorHigh: return f.highError[16];
    case vocab::kPriceErrorLow: return f.lowError[16];
    case vocab::kPeRatio: return st.peRatio[s][q];
    case vocab::kLastQtrChange: return st.lastQuarterChange[s];
    case vocab::kLastYearChange: return st.lastYearChange[s];
    case vocab::kGrowthPerYear: return st.growthPerYear[s];
    case vocab::kVariableRor: return f.variableRor[16];
    case vocab::kCurrentPrice: return stock::PriceOf(st.priceDollars[s][q], st.priceEighths[s][q]);
    // Stands for kVariableBracket, the one entry of kBands without its own case. A band added to
    // kBands needs a case here, or it would be judged by this figure.
    default: return f.variableBracket[16];
  }
}

bool EveryPeIsZero() {
  // Stocks and quarters count from 1. With no stocks the result is true, which is why the caller
  // tests stockCount first.
  for (int s = 1; s <= stock::stockCount; ++s)
    for (int q = 1; q <= stock::quarterCount[s]; ++q)
      if (stock::stockStore.peRatio[s][q] != 0) return false;
  return true;
}

}  // namespace

std::string CriteriaSummary() {
  // The setup works on the program's shared state: it replaces the criteria, the projection, the
  // forecast and the selection, so a caller must not expect its own settings to survive. The
  // criteria limits set here are also the ones printed in the table below.
  vocab::InitVocabulary();
  vocab::SetDefaultCriteria();
  engine::SetDefaultProjection();
  engine::ClearForecast();
  engine::ComputeRanges();
  engine::ComputeInitialParameters();
  selection::SelectAllStocks();
  // Indexed by criterion number, hence one element more than kCriteria. Entries for criteria
  // outside kBands stay 0 and are not printed.
  std::array<int, vocab::kCriteria + 1> rejects{};
  int passing = 0;
  for (int16_t s = 1; s <= stock::stockCount; ++s) {
    // EvaluateStock takes no argument and learns which stock to work on from this global.
    stock::currentStock = s;
    engine::EvaluateStock();
    // Every band is tested even after one has failed, so a stock can count in several rows and the
    // rejects may add up to more than the number of stocks. FigureOf returns a double, so the P/E
    // is turned into an int for its comparison.
    for (int k : kBands)
      if (k == vocab::kPeRatio ? !engine::CriterionPasses(k, static_cast<int>(FigureOf(k, s)))
                               : !engine::CriterionPasses(k, FigureOf(k, s)))
        ++rejects[static_cast<size_t>(k)];
    // The overall verdict comes from the engine's own test, not from the counts above, and is read
    // from passesCriteria right after the call, before the next stock replaces it.
    engine::TestCriteria();
    passing += engine::passesCriteria;
  }
  std::string out;
  if (stock::stockCount > 0 && EveryPeIsZero())
    out += "Warning: every P/E is 0, and the default PE RATIO criterion (5 to 40) rejects a P/E of 0: no stock can "
           "pass it (give the import a PE column or earnings files, or widen PE RATIO on the CRIT screen)\n";
  out += "Criteria at their defaults, the stocks each rejects on its own:\n";
  for (int k : kBands) {
    // snprintf cuts a longer row to 95 characters instead of overrunning the buffer. The temporary
    // string holding the name lives until the call ends, so its c_str() stays valid throughout.
    char line[96];
    std::snprintf(line, sizeof line, "  %-16s %4d to %-4d rejects %3d of %d\n",
                  std::string(vocab::criterionName[static_cast<size_t>(k)]).c_str(), vocab::criterionMin[k],
                  vocab::criterionMax[k], rejects[static_cast<size_t>(k)], stock::stockCount);
    out += line;
  }
  out += "Passing every criterion (the CRITERIA tag would take them): " + std::to_string(passing) + " of " +
         std::to_string(stock::stockCount) + "\n";
  return out;
}

}  // namespace datatool
