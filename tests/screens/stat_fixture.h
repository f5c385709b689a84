// Fixture of the STAT and INDS screen tests: a small VELTRAND.DAT whose
// figures can be worked out by hand, the run of the harness on it, and
// look-ups of what the page shows at a text-grid position.
#pragma once

#include <string>
#include <vector>

#include "platform/graph/graph.h"

namespace statfix {

// The stocks of the file, in file order (which is also their name order):
//
//  1 ALPHA  BUY CO  OIL  highs 10 + q/2 from quarter 13 (16.5 before), lows 16,
//                        price 19 at quarter 1 and 20 after: BUY in both strategies
//  2 BETA SELL      OIL  the same, latest price 27.75: SELL in both
//  3 CHI VETOED     OIL  the same, latest price 28.375: above both selling prices,
//                        but the change of 41.875 % vetoes it: NO ACTION
//  4 DELTA HOLD     OIL  the same, latest price 24 and a low of 15 at quarter 34:
//                        between the strategies' prices: NO ACTION
//  5 EPSILON FLAT   MED  high = low = price = 10 throughout: a crossover error
//  6 PHI TEL ONE    TEL  P/E 1
//  7 PSI TEL TWO    TEL  P/E 12
//  8 RHO TEL THREE  TEL  P/E 15
//
// With LN over 12 quarters every one of stocks 1 to 4 projects a high of 32
// and a low of 16 (slope 0.5 and 0 over quarters 28..40).
std::vector<uint8_t> StockFile();

// Writes the file into a fresh current directory and runs the program under
// `script` (setup lines may come first). The directory is removed afterwards;
// the headless machine keeps the screen and the text log.
void Run(const std::string& script);

// Geometry of the page for the mode of the last run.
struct Grid {
  int col = 26;  // text column, pixels
  int row = 14;  // text row, pixels
  int top = 23;  // first row of the work area
};
Grid GridNow();

// Texts drawn at (a col, b row) of the work area, in drawing order, with their colours.
struct Drawn {
  std::string text;
  int color = 0;
};
std::vector<Drawn> TextsAt(double a, int b);

// The last text drawn at (a col, b row) in a colour other than the background
// (erasing draws in the background colour); empty when there is none.
Drawn ShownAt(double a, int b);

// Colour of a screen pixel as it is now.
int PixelAt(int x, int y);

}  // namespace statfix
