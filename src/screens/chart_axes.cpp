// The frame of a chart: year and value ticks with their labels, the plot
// rectangle, the grid, and the texts around the chart (titles, symbol, name,
// industry, the REC text and the selection titles).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/forecast.h"
#include "engine/ranges.h"
#include "data/selection.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "platform/graph/graph.h"
#include "screens/chart.h"
#include "screens/plot_screen.h"
#include "ui/chart_mapping.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/format.h"

namespace screens {

namespace {

using ui::ToScreenX;
using ui::ToScreenY;

// A damaged data file can give an absurd date range; no axis draws more year
// lines than this (a full file spans eleven years).
constexpr int kMaxYearLines = 100;

// Read-only view of the shared mapping; the two places that set gridStep write to ui::chartMapping
// directly.
const ui::ChartMapping& Map() { return ui::chartMapping; }

// The first whole year at or after xMin (at or after xMin + 1 when xMin is whole
// and `strictly` is set, for grid lines inside the plot area).
double FirstYear(bool strictly) {
  // With xMin 1990.25, frac is 0.25 and the result is 1991.0. With xMin exactly 1990.0 it is
  // 1990.0, or 1991.0 when `strictly` is set.
  const double xMin = Map().xMin;
  const double frac = xMin - std::trunc(xMin);
  if (frac == 0.0) return strictly ? xMin + 1.0 : xMin;
  return xMin + 1.0 - frac;
}

// Takes years and chart values, not pixels, and draws in whatever colour and line style are
// current, so SolidLines has to come first.
void ValueLine(double x1, double y1, double x2, double y2) {
  graph::Line(ToScreenX(x1), ToScreenY(y1), ToScreenX(x2), ToScreenY(y2));
}

// Sets the width as well as the colour, because the price line and the bars leave the thick line
// style behind.
void SolidLines(int color) {
  graph::SetColor(color);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
}

// Text is always centred vertically, so the y passed to Text is the middle of the line. The
// direction is set back to horizontal because the vertical title changes it.
void TextStyle(int font, int size, int horiz) {
  graph::SetTextStyle(font, graph::HorizDir, size);
  graph::SetTextJustify(horiz, graph::CenterText);
}

void Text(int color, int x, int y, const std::string& text) {
  graph::SetColor(color);
  graph::OutTextXY(x, y, text);
}

}  // namespace

// A stock without quarters gives 1, so loops over 1..LastQuarter() still run once.
int LastQuarter() { return std::clamp<int>(stock::lastQuarter, 1, stock::kQuarters); }

// Outside 1..40 the date is counted from quarter 1, not from quarter 40: q = 41 gives
// quarterDate[1] + 10.0.
double QuarterDateOf(int q) {
  if (q >= 1 && q <= stock::kQuarters) return engine::quarterDate[q];
  return engine::quarterDate[1] + (q - 1) * 0.25;
}

void DrawAxes() {
  const int X = graph::GetMaxX(), Y = graph::GetMaxY();
  const double xMin = Map().xMin, xMax = chartFrame.xMax, yMin = chartFrame.yMin, yMax = Map().yMax;
  // Stored in the shared mapping; DrawGrid derives the same value again, so neither function
  // depends on the other having run.
  ui::chartMapping.gridStep = GridStepFor(yMax, plotLayout);
  const double step = ui::chartMapping.gridStep;
  SolidLines(graph::White);
  const int bottom = ToScreenY(yMin);
  TextStyle(graph::SmallFont, 0, graph::CenterText);
  int lines = 0;
  // A whole year lying exactly on either edge gets a tick and a label here, while DrawGrid leaves
  // both edges out.
  for (double t = FirstYear(false); t <= xMax && lines < kMaxYearLines; t += 1.0, ++lines) {
    graph::Line(ToScreenX(t), bottom, ToScreenX(t), bottom + Y / 40);
    graph::OutTextXY(ToScreenX(t), bottom + Y / 22, ui::FormatWhole(t));
  }
  const int left = ToScreenX(xMin);
  // Ticks stand at half steps and labels at full steps: a step of 20 gives a tick every 10 and a
  // number every 20, both counted from yMin. The loops end only because the step is above 0.
  for (double v = yMin; v <= yMax; v += step / 2.0) graph::Line(left, ToScreenY(v), left - X / 70, ToScreenY(v));
  TextStyle(graph::SmallFont, 4, graph::CenterText);
  for (double v = yMin; v <= yMax; v += step) graph::OutTextXY(left - X / 25, ToScreenY(v), ui::FormatWhole(v));
  ValueLine(xMin, yMin, xMax, yMin);  // bottom
  ValueLine(xMin, yMax, xMax, yMax);  // top
  ValueLine(xMin, yMax, xMin, yMin);  // left
  ValueLine(xMax, yMax, xMax, yMin);  // right
}

void DrawGrid() {
  const double xMin = Map().xMin, xMax = chartFrame.xMax, yMin = chartFrame.yMin, yMax = Map().yMax;
  ui::chartMapping.gridStep = GridStepFor(yMax, plotLayout);
  const double step = ui::chartMapping.gridStep;
  // Light gray lines would vanish on a light gray background, so white is used there.
  SolidLines(ui::colors.backColor == graph::LightGray ? graph::White : graph::LightGray);
  int lines = 0;
  for (double t = FirstYear(true); t < xMax && lines < kMaxYearLines; t += 1.0, ++lines) ValueLine(t, yMax, t, yMin);
  for (double v = yMin + step; v < yMax; v += step) ValueLine(xMin, v, xMax, v);
  // The vertical grid lines end on the bottom edge and overwrite its pixels, so that edge is drawn
  // again in white.
  SolidLines(graph::White);
  ValueLine(xMin, yMin, xMax, yMin);
}

int RecommendationColor(std::string_view recommendation) {
  if (recommendation == engine::kBuy) return graph::LightRed;
  if (recommendation == engine::kSell) return graph::LightCyan;
  return ui::colors.textColor;
}

std::string RecommendationText() {
  std::string text = "REC. = ";
  text.append(engine::forecast.recommendation);
  // The prefix takes 7 characters, which leaves 28 for the recommendation; shorter texts are
  // unchanged.
  return text.substr(0, 35);
}

// Draws the stored recText, not the current forecast, so the text on screen can be drawn over in
// another colour after the forecast has changed.
void DrawRecText(int color) {
  const int Y = graph::GetMaxY();
  const double span = chartFrame.xMax - Map().xMin;
  TextStyle(graph::DefaultFont, 1, graph::CenterText);
  Text(color, ToScreenX(Map().xMin + span / 2.5), ToScreenY(Map().yMax) - Y / 50, chartWork.recText);
}

void DrawChartTexts() {
  const int X = graph::GetMaxX(), Y = graph::GetMaxY();
  const double xMin = Map().xMin, yMin = chartFrame.yMin, yMax = Map().yMax;
  const double span = chartFrame.xMax - xMin;
  // Kept within the store's rows, since it indexes the symbol, name and industry tables below.
  const int s = std::clamp<int>(stock::currentStock, 1, stock::kStockRows);
  const int top = ToScreenY(yMax);
  TextStyle(graph::SmallFont, 6, graph::CenterText);
  Text(graph::White, ToScreenX(xMin + span / 2), ToScreenY(yMin) + Y / 12, "YEAR");
  TextStyle(graph::DefaultFont, 2, graph::LeftText);
  Text(ui::colors.textColor, ToScreenX(xMin - span / 15), top - Y / 16,
       std::string(stock::stockStore.stockSymbol[s].View()));
  TextStyle(graph::DefaultFont, 2, graph::CenterText);
  Text(ui::colors.textColor, ToScreenX(xMin + span / 3), top - Y / 16, std::string(stock::stockStore.stockName[s].View()));
  // Must be set before DrawRecText, which reads it.
  chartWork.recText = RecommendationText();
  DrawRecText(RecommendationColor(engine::forecast.recommendation));
  // DrawRecText has switched to centred text, so the left alignment is set again.
  TextStyle(graph::DefaultFont, 1, graph::LeftText);
  Text(ui::colors.textColor, ToScreenX(xMin - span / 15), top - Y / 50,
       std::string(vocab::IndustryNameOf(stock::stockStore.industryCode[s].View())));
  TextStyle(graph::DefaultFont, 1, graph::CenterText);
  const int tag = std::clamp<int>(selection::tagSet, 1, vocab::kTagSets);
  // These x positions are pane pixels, not dates: the two titles are centred on the left and right
  // halves of the pane whatever the year scale.
  Text(graph::White, X / 4, ToScreenY(yMin) + Y / 10, std::string(vocab::tagSetTitle[tag]));
  Text(graph::White, X * 3 / 4, ToScreenY(yMin) + Y / 10, selection::industrySelectionTitle);
}

}  // namespace screens
