// Chart drawing for the PLOT screen: the scale of one chart of currentStock,
// its frame, ticks, labels, grid and titles, the three chart kinds (price band
// with price line, quarterly range in percent, P/E ratio), and the projection
// overlay and recommendation text that can be erased and drawn again without
// redrawing the chart. Everything draws into the current pane (a clipped
// viewport) through ToScreenX and ToScreenY of the toolkit's chartMapping.
//
// Stocks with fewer than sixteen quarters: the overlay and the range bars draw
// only the projection slots whose quarters the stock has, and nothing reads a
// quarter outside 1..lastQuarter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/forecast.h"
#include "data/stockstore.h"
#include "platform/graph/graph.h"

namespace screens {

// clang-format off
inline constexpr int16_t kChartLeftMargin  = 60;  // pixel column of xMin in the pane
inline constexpr int16_t kChartRightMargin = 45;  // pixels right of xMax
inline constexpr int kBandPoints           = 2 * stock::kQuarters;  // price band polygon buffer
inline constexpr int kBackProjectionDelta  = 11;  // colour shift of the back-projection lines
inline constexpr int kProjectionDelta      = 12;  // colour shift of the current projection
// clang-format on

// The chart geometry beside the toolkit's chartMapping, in pane pixels. Global
// like the mapping: rewritten by every ComputeChartScale, read by the drawing
// below until the next chart.
struct ChartFrame {
  int16_t chartRight = 0;    // right edge of the chart area: maxX
  int16_t chartBottom = 0;   // bottom of the chart area (height of the pane of the layout)
  int16_t bottomMargin = 0;  // maxY div 8, below the plot area
  int16_t rightMargin = kChartRightMargin;
  int16_t plotWidth = 0;     // chartRight - 60 - 45
  int16_t plotHeight = 0;    // chartBottom - maxY div 9 - bottomMargin
  double xMax = 0.0;         // date at the plot area's right edge, years
  double yMin = 0.0;         // value at its bottom edge (dollars, percent or P/E)
};
inline ChartFrame chartFrame{};

// Work data of the chart being drawn, valid until the next ComputeChartScale.
struct ChartWork {
  std::array<double, stock::kQuarters + 1> rangePercent{};      // [1..40] range of each quarter, percent of its low
  std::array<double, engine::kSlots + 1> projectedRangePercent{};  // [1..16] projected range, percent of projected low
  double chartPeak = 0.0;                                     // largest rangePercent (% chart) or peRatio (PE chart)
  std::array<graph::Point, kBandPoints> band{};               // polygon of the price band
  std::string recText;                                        // "REC. = " + recommendation, up to 35 characters
};
inline ChartWork chartWork{};

// ---- scale ----

// Fills chartFrame, chartMapping and the percent arrays for currentStock,
// plotKind and plotLayout. Call after every EvaluateStock, before drawing.
void ComputeChartScale();

// The top of a scale: the value v + bonus of the last v = round(peak + j),
// j = 0..10, that is a multiple of 10 (HILO uses bonus 0, % and PE bonus 10).
double ScaleTop(double peak, double bonus);

// The y label step for a scale top: 20 / 10 / 5 in SINGLE, twice that in DUAL.
int16_t GridStepFor(double yMax, int16_t layout);

// ---- parts of a chart ----

void DrawAxes();        // year and value ticks and labels, the plot rectangle
void DrawGrid();        // grid lines at whole years and every label step
void DrawChartTexts();  // YEAR, symbol, name, REC text, industry, tag set and industry selection titles

// The complete chart of plotKind for currentStock in the current pane.
void DrawChart();

// ---- reversible parts ----

// The price chart's projections, drawn with colour-shift lines (erase undoes a
// draw with the same results, mapping and pane exactly).
void DrawProjectionOverlay(bool erase);
// The percent chart's projected ranges, in yellow or, to erase, the background.
void DrawRangeProjection(bool erase);

// Around a change of method or window: erase with the old results, evaluate,
// draw with the new ones.
void EraseRecommendation();
void DrawRecommendation();

// ---- helpers shared by the chart files ----

// lastQuarter, kept to 1..40 so that no quarter outside the store is read.
int LastQuarter();
// Date of quarter q in years; quarters past 40 continue the axis 0.25 apart.
double QuarterDateOf(int q);
// Colour of a recommendation's text: light red for BUY, light cyan for SELL,
// otherwise the text colour (the REC text and the STAT screen's strategies).
int RecommendationColor(std::string_view recommendation);
// "REC. = " followed by the current recommendation.
std::string RecommendationText();
// Draws recText at the REC position in `color`, default font size 1, centred.
void DrawRecText(int color);

}  // namespace screens
