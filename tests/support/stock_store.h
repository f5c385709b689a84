// Stocks for tests: every data and engine subsystem reset, small stocks built
// in the store directly, and VELTRAND.DAT files written from such stocks with
// the store's own writer.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The store and the engine the tests of these stocks look at.
#include "data/selection.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/ranges.h"
#include "engine/state.h"

namespace testdata {

struct Quarter {
  double high, low, close;  // dollars, stored as SplitPrice says
  int pe = 10;
};

// Empty store, vocabulary and default criteria, empty selection, a fresh engine state.
void ResetAll();

// Stores `price` as its whole dollars and the nearest eighth of the rest, at
// most 7/8 (a price just below a whole dollar keeps its dollar).
void SplitPrice(double price, uint8_t& dollars, uint8_t& eighths);

// Quarter q of stock row s.
void SetQuarter(int s, int q, const Quarter& v);

// Stock s with the given quarters 1..n; raises stockCount to s if needed.
void SetStock(int s, const std::vector<Quarter>& quarters, std::string_view symbol = "TST",
              std::string_view industry = "OIL", std::string_view name = "TEST STOCK");

// n quarters of constant high, low and close.
std::vector<Quarter> Flat(int n, double high, double low, double close, int pe = 10);

// Every band criterion accepts practically everything.
void OpenAllBands();

// Ranges and initial parameters for the whole store, as start-up computes them.
void Derive();

// The bytes of a VELTRAND.DAT of `count` stocks from `firstDate` to `lastDate`
// (years): the store is cleared, `fill(s)` sets up stock row s (SetStock or
// SetQuarter and the names), the store is encoded and cleared again.
std::vector<uint8_t> StockFileBytes(int count, const std::function<void(int s)>& fill, double firstDate = 1982.0,
                                    double lastDate = 1991.75);

}  // namespace testdata
