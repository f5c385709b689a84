// The three chart kinds: the price chart (band between the quarterly highs and
// lows, the closing-price line, the projections), the percent chart (each
// quarter's range in percent of its low, the projected ranges) and the P/E
// chart, each with its vertical title.
#include <algorithm>

#include "engine/projection.h"
#include "engine/ranges.h"
#include "data/stockstore.h"
#include "platform/graph/graph.h"
#include "screens/chart.h"
#include "screens/plot_screen.h"
#include "ui/chart_mapping.h"
#include "ui/draw.h"

namespace screens {

namespace {

using ui::ToScreenX;
using ui::ToScreenY;

// clang-format off
constexpr double kPercentBarFoot = 0.0001;  // value the percent bars start from
constexpr double kPeBarShift     = 0.025;   // P/E bars stand this many years left of their quarter
constexpr double kPeBarCap       = 200.0;   // P/E ratios above this ...
constexpr double kPeBarCapped    = 199.0;   // ... are drawn to this
// clang-format on

void ThickLines(int color) {
  graph::SetColor(color);
  graph::SetLineStyle(graph::SolidLn, 0, graph::ThickWidth);
}

// The vertical title left of the value labels, smaller in DUAL.
void DrawVerticalTitle(const char* title) {
  const int X = graph::GetMaxX();
  const double yMin = chartFrame.yMin, yMax = ui::chartMapping.yMax;
  graph::SetColor(graph::White);
  graph::SetTextStyle(graph::SmallFont, graph::VertDir, plotLayout == kLayoutDual ? 4 : 6);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::OutTextXY(ToScreenX(ui::chartMapping.xMin) - X / 14, ToScreenY(yMin + (yMax - yMin) / 2), title);
}

// The highs from the first quarter on, then the lows back to it.
void DrawPriceBand() {
  const int n = LastQuarter();
  graph::Point* band = chartWork.band.data();
  for (int q = 1; q <= n; ++q) band[q - 1] = {ToScreenX(engine::quarterDate[q]), ToScreenY(engine::quarterHigh[q])};
  for (int q = n; q >= 1; --q) {
    band[2 * n - q] = {ToScreenX(engine::quarterDate[q]), ToScreenY(engine::quarterLow[q])};
  }
  graph::SetColor(graph::LightRed);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  graph::SetFillStyle(graph::SolidFill, graph::Cyan);
  graph::FillPoly(2 * n, band);
}

void DrawPriceLine() {
  ThickLines(graph::LightBlue);
  for (int q = 1; q < LastQuarter(); ++q) {
    graph::Line(ToScreenX(engine::quarterDate[q]), ToScreenY(engine::quarterPrice[q]),
                ToScreenX(engine::quarterDate[q + 1]), ToScreenY(engine::quarterPrice[q + 1]));
  }
}

void DrawPercentBars() {
  ThickLines(graph::LightRed);
  for (int q = 1; q <= LastQuarter(); ++q) {
    const int x = ToScreenX(engine::quarterDate[q]) - 2;
    graph::Line(x, ToScreenY(kPercentBarFoot), x, ToScreenY(chartWork.rangePercent[q]));
  }
}

void DrawPeBars() {
  const int s = std::clamp<int>(stock::currentStock, 1, stock::kStockRows);
  ThickLines(graph::LightRed);
  for (int q = 1; q <= LastQuarter(); ++q) {
    double p = stock::stockStore.peRatio[s][q];
    if (p > kPeBarCap) p = kPeBarCapped;
    const int x = ToScreenX(engine::quarterDate[q] - kPeBarShift);
    graph::Line(x, ToScreenY(0.0), x, ToScreenY(p));
  }
}

bool NoPeInTheData() {
  const int s = std::clamp<int>(stock::currentStock, 1, stock::kStockRows);
  for (int q = 1; q <= LastQuarter(); ++q) {
    if (stock::stockStore.peRatio[s][q] != 0) return false;
  }
  return true;
}

// In the middle of the plot area, where the bars would stand.
void DrawNoPeMessage() {
  const double yMin = chartFrame.yMin, yMax = ui::chartMapping.yMax;
  const double xMid = ui::chartMapping.xMin + (chartFrame.xMax - ui::chartMapping.xMin) / 2;
  graph::SetColor(graph::LightRed);
  graph::SetTextStyle(graph::SmallFont, graph::HorizDir, plotLayout == kLayoutDual ? 4 : 5);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::OutTextXY(ToScreenX(xMid), ToScreenY(yMin + (yMax - yMin) / 2), "NO P/E IN THE DATA");
}

void DrawPriceChart() {
  ui::DrawStyleGroup();
  ComputeChartScale();
  DrawAxes();
  DrawChartTexts();
  DrawGrid();
  DrawPriceBand();
  DrawVerticalTitle("PRICE IN $$.$$");
  DrawPriceLine();
  DrawGrid();  // the grid over the band
  DrawProjectionOverlay(false);
}

void DrawPercentChart() {
  ComputeChartScale();
  DrawAxes();
  DrawChartTexts();
  DrawVerticalTitle("PERCENT CHANGE");
  DrawPercentBars();
  DrawRangeProjection(false);
}

void DrawPeChart() {
  ComputeChartScale();
  DrawAxes();
  DrawChartTexts();
  DrawGrid();
  DrawVerticalTitle("PE RATIO");
  if (NoPeInTheData()) {
    DrawNoPeMessage();
    return;
  }
  DrawPeBars();
}

}  // namespace

void DrawChart() {
  switch (plotKind) {
    case kPlotPercent: DrawPercentChart(); break;
    case kPlotPe: DrawPeChart(); break;
    default: DrawPriceChart(); break;
  }
}

}  // namespace screens
