// Fixture of the STAT and INDS screen tests.
#include "tests/screens/stat_fixture.h"

#include <cmath>

#include "data/stockfile.h"
#include "data/stockstore.h"
#include "platform/host/headless/headless.h"
#include "tests/support/program_fixture.h"
#include "tests/support/stock_store.h"
#include "ui/colors.h"

namespace statfix {

namespace {

// Each row describes one stock by how it departs from a shared price history. FillStock expands it
// into a full set of quarters, StockFile turns all rows into file bytes, and Run plays a script
// against that file. The look-ups then read the text log and screen the run left behind.
struct Row {
  const char* name;
  const char* symbol;
  const char* industry;
  double latestPrice;  // price of quarter 40
  bool dip;            // a low of 15 at quarter 34
  bool flat;           // high, low and price 10 throughout
  int pe;              // P/E of every quarter
};

// clang-format off
constexpr Row kRows[] = {
  {"ALPHA  BUY CO", "ALP", "OIL", 20.0,   false, false, 15},
  {"BETA SELL",     "BET", "OIL", 27.75,  false, false, 15},
  {"CHI VETOED",    "CHI", "OIL", 28.375, false, false, 15},
  {"DELTA HOLD",    "DEL", "OIL", 24.0,   true,  false, 15},
  {"EPSILON FLAT",  "EPS", "MED", 10.0,   false, true,  0},
  {"PHI TEL ONE",   "PHI", "TEL", 20.0,   false, false, 1},
  {"PSI TEL TWO",   "PSI", "TEL", 20.0,   false, false, 12},
  {"RHO TEL THREE", "RHO", "TEL", 20.0,   false, false, 15},
};
// clang-format on

void FillStock(int s, const Row& r) {
  stock::StockStore& st = stock::stockStore;
  st.stockName[s].Assign(r.name);
  st.stockSymbol[s].Assign(r.symbol);
  st.industryCode[s].Assign(r.industry);
  stock::quarterCount[s] = stock::kQuarters;
  for (int q = 1; q <= stock::kQuarters; ++q) {
    // The two branches meet without a jump: quarter 13 gives 10 + 13 / 2.0 = 16.5, and quarter 40
    // gives 30.
    double high = q < 13 ? 16.5 : 10 + q / 2.0, low = 16, price = q == 1 ? 19 : 20;
    if (q == stock::kQuarters) price = r.latestPrice;
    if (r.dip && q == 34) low = 15;
    // Comes last so that a flat row overrides its latest price too.
    if (r.flat) high = low = price = 10;
    testdata::SetQuarter(s, q, {high, low, price, r.pe});
  }
}

}  // namespace

std::vector<uint8_t> StockFile() {
  // Stock numbers start at 1, rows at 0.
  return testdata::StockFileBytes(static_cast<int>(std::size(kRows)), [](int s) { FillStock(s, kRows[s - 1]); });
}

void Run(const std::string& script) {
  support::ScratchDirectory dir;
  dir.Write("VELTRAND.DAT", StockFile());
  fixture::RunScriptText(script);
}

Grid GridNow() {
  Grid g;
  const int maxY = graph::GetMaxY();
  // With a maximum x of 639 and y of 479 this gives col 26, row 14 and top 23.
  g.col = static_cast<int>(std::lround(graph::GetMaxX() / 25.0));
  g.row = static_cast<int>(std::lround(maxY / 35.0));
  g.top = maxY / 20;
  return g;
}

std::vector<Drawn> TextsAt(double a, int b) {
  const Grid g = GridNow();
  // The match is exact to the pixel: (16, 5) becomes x 416, y 93 on that grid.
  const int x = static_cast<int>(a * g.col), y = b * g.row + g.top;
  std::vector<Drawn> found;
  for (const graph::TextRecord& t : headless::TextLog()) {
    if (t.x == x && t.y == y) found.push_back({t.text, t.color});
  }
  return found;
}

Drawn ShownAt(double a, int b) {
  Drawn shown;
  for (const Drawn& d : TextsAt(a, b)) {
    // Skipping erasures means a text erased and not redrawn is still returned.
    if (d.color != ui::colors.backColor) shown = d;
  }
  return shown;
}

int PixelAt(int x, int y) {
  // GetPixel counts from the viewport's corner, so the full-screen viewport makes x and y screen
  // coordinates; it stays set afterwards.
  graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOff);
  return graph::GetPixel(x, y);
}

}  // namespace statfix
