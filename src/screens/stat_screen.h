// The STAT screen (F3): the full evaluation of one stock of the selection list
// on one page (projected range, both trading strategies with their prices,
// recommendations and rates of return, the projection errors, the stock's
// price-change figures) and two small crossover charts. The user pages through
// the selection and changes the projection method and window here; every
// change re-evaluates the stock and redraws the figures and the charts.
#pragma once

#include <cstdint>
#include <string_view>

namespace screens {

// The text grid of the page, computed on entry from the screen size.
struct StatGrid {
  int col = 26;  // pixels per text column: round(GetMaxX / 25)
  int row = 14;  // pixels per text row: round(GetMaxY / 35); 10 on EGA, 14 on VGA
};
// Global so that the figures and charts drawn later in the same visit use the
// grid of the entry; written only by ShowStatScreen.
inline StatGrid statGrid{};

// Runs the screen for selectedStocks[selectedPosition]. On return
// PendingCommand holds the key of the next screen; 0x3D after PgUp or PgDn,
// so that the main loop shows the screen again for the new stock.
void ShowStatScreen();

// Draws the evaluation figures of slot 16 in the work area. With erase false
// each figure gets its own colour; with erase true everything is drawn in the
// current colour (the caller sets backColor), which removes the figures drawn
// before. Zeroes the six projected and strategy prices of slot 16 first when
// the evaluation reported a crossover error.
void ShowStatisticsFigures(bool erase);

// Draws the crossover chart of one strategy: side 0 fixed bracket (left),
// side 1 fixed return (right). Leaves the viewport on the chart box.
void DrawCrossoverChart(int side);

// The outward rounding of a chart's price range: yMin moves down and yMax up
// to multiples of 4 (trunc towards zero), each by up to two steps.
void RoundChartRange(double& yMin, double& yMax);

// The shown part of a stock name: up to the position of its first two
// consecutive spaces, or the whole name when there are none or they lead.
std::string_view ShownStockName(std::string_view name);

}  // namespace screens
