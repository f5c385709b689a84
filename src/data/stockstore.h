// The stock store: the contents of VELTRAND.DAT held in memory for the whole run,
// with the per-stock figures the engine derives at start-up. Every table is
// indexed 1-based like the file: stock s = 1..135, quarter q = 1..40; index 0 of
// every table is unused. Row stockCount + 1 is the industry composite, written by
// BuildIndustryComposite. The state is global because the engine and every screen
// index it directly; only the loader, the engine's start-up computations and the
// composite builder write it.
#pragma once

#include <array>
#include <cstdint>

#include "data/shortstring.h"

namespace stock {

constexpr int kStockRows = 135;  // stock rows in the file and in every table
constexpr int kMaxStocks = 134;  // stocks a file may hold, so the composite fits
constexpr int kQuarters = 40;    // quarter columns in the file and in every table

using StockName = shortstr::ShortString<18>;
using StockSymbol = shortstr::ShortString<3>;
using IndustryCode = shortstr::ShortString<3>;

// [stock 1..135][quarter 1..40]; row 0 and column 0 unused.
using ByteMatrix = std::array<std::array<uint8_t, kQuarters + 1>, kStockRows + 1>;
// [stock 1..135]; entry 0 unused.
template <typename T>
using PerStock = std::array<T, kStockRows + 1>;

struct StockStore {
  ByteMatrix highDollars{};   // whole dollars of the quarter's high, 0..255
  ByteMatrix highEighths{};   // eighths of a dollar of the quarter's high (0..7 in sound data)
  ByteMatrix lowDollars{};    // whole dollars of the quarter's low
  ByteMatrix lowEighths{};    // eighths of the quarter's low
  ByteMatrix priceDollars{};  // whole dollars of the quarter's closing price
  ByteMatrix priceEighths{};  // eighths of the quarter's closing price
  ByteMatrix peRatio{};       // price/earnings ratio, whole number 0..255
  PerStock<StockName> stockName{};        // up to 18 characters
  PerStock<StockSymbol> stockSymbol{};    // up to 3 characters
  PerStock<IndustryCode> industryCode{};  // 3-letter code of the industry table

  // Derived at start-up (ComputeRanges, ComputeInitialParameters), finite always.
  PerStock<double> maxHighDollars{};     // largest whole-dollar high, 0..255
  PerStock<double> growthPerYear{};      // average price growth, percent per year
  PerStock<double> lastYearChange{};     // price change over the last four quarters, percent
  PerStock<double> lastQuarterChange{};  // price change over the last quarter, percent
};

// The tables (about 50 kilobytes), in static storage for the whole run.
inline StockStore stockStore{};

inline int16_t stockCount = 0;                    // stocks loaded, 0..134
inline PerStock<int16_t> quarterCount{};          // quarters of history per stock, 1..40 for stocks 1..stockCount
inline double firstQuarterDate = 0.0;             // date of quarter 1, in years
inline double lastQuarterDate = 0.0;              // date of the latest quarter, in years
// The stock under evaluation and its latest quarter are each thread's own, so
// that a backtest can evaluate stocks on several threads at once; the program
// itself runs on one.
inline thread_local int16_t currentStock = 1;     // stock under evaluation, 1..stockCount + 1
inline thread_local int16_t lastQuarter = 1;      // latest quarter of currentStock, set by the engine

// Price of a quarter in dollars: dollars + eighths / 8.
inline double PriceOf(uint8_t dollars, uint8_t eighths) { return dollars + eighths / 8.0; }

// Empties the store: every table, count and date back to 0, currentStock and
// lastQuarter to 1. For tests and for tools that build a store from scratch.
void ClearStockStore();

}  // namespace stock
