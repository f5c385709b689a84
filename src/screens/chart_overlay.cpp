// The parts of a chart that change with the projection method and window: the
// price chart's projection overlay (colour-shift lines, so an erase restores
// whatever lay under them), the percent chart's projected ranges and the REC
// text. Slot k stands for quarter lastQuarter - 16 + k; a slot whose quarter
// comes before the stock's first quarter is not drawn.
#include <algorithm>

#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/ranges.h"
#include "data/stockstore.h"
#include "platform/graph/graph.h"
#include "screens/chart.h"
#include "screens/plot_screen.h"
#include "ui/chart_mapping.h"
#include "ui/colors.h"
#include "ui/shift.h"

namespace screens {

namespace {

using ui::ToScreenX;
using ui::ToScreenY;

constexpr double kRangeBarFoot = 0.001;  // value the projected range bars start from

// ---- clipping to the chart ----
// The projection lines are drawn in a viewport of the inside of the chart's
// frame, so they never reach the buttons over the chart nor the frame itself
// (which the erase would otherwise have to give back exactly). The lines keep
// the pane's coordinates: dx and dy move them into that viewport.

struct PlotInterior {
  graph::ViewPortType pane;  // the viewport to go back to
  int dx = 0, dy = 0;        // pane coordinates to the interior's
};
PlotInterior interior;

void EnterPlotInterior() {
  graph::GetViewSettings(interior.pane);
  const int left = ToScreenX(ui::chartMapping.xMin) + 1, right = ToScreenX(chartFrame.xMax) - 1;
  const int top = ToScreenY(ui::chartMapping.yMax) + 1, bottom = ToScreenY(chartFrame.yMin) - 1;
  const graph::ViewPortType& p = interior.pane;
  graph::SetViewPort(p.x1 + left, p.y1 + top, std::min(p.x2, p.x1 + right), std::min(p.y2, p.y1 + bottom),
                     graph::ClipOn);
  interior.dx = -left;
  interior.dy = -top;
}

void LeavePlotInterior() {
  const graph::ViewPortType& p = interior.pane;
  graph::SetViewPort(p.x1, p.y1, p.x2, p.y2, p.clip ? graph::ClipOn : graph::ClipOff);
}

void Line(int delta, int x1, int y1, int x2, int y2) {
  ui::ShiftLine(delta, x1 + interior.dx, y1 + interior.dy, x2 + interior.dx, y2 + interior.dy);
}

void ThickLine(int delta, int x1, int y1, int x2, int y2) {
  ui::ShiftThickLine(delta, x1 + interior.dx, y1 + interior.dy, x2 + interior.dx, y2 + interior.dy);
}

// ---- the overlay ----

// The quarter slot k stands for; below 1 when the stock is too short for it.
int SlotQuarter(int k) { return LastQuarter() - engine::kSlots + k; }

// Lines from each back-projection's quarter to the value projected a year later.
void DrawBackLines(int delta) {
  const engine::StockForecast& f = engine::forecast;
  for (int k = 1; k < engine::kSlots; ++k) {
    const int c = SlotQuarter(k);
    if (c < 1) continue;
    const int x1 = ToScreenX(engine::quarterDate[c]), x2 = ToScreenX(engine::quarterDate[c] + 1.0);
    Line(delta, x1, ToScreenY(engine::quarterHigh[c]), x2, ToScreenY(f.projectedHigh[k]));
    Line(delta, x1, ToScreenY(engine::quarterLow[c]), x2, ToScreenY(f.projectedLow[k]));
  }
}

// The projected highs and lows joined slot to slot, each at the quarter it forecasts.
void DrawBackCurves(int delta) {
  const engine::StockForecast& f = engine::forecast;
  for (int k = 1; k < engine::kSlots; ++k) {
    const int c = SlotQuarter(k);
    if (c < 1) continue;
    const int x1 = ToScreenX(engine::quarterDate[c] + 1.0), x2 = ToScreenX(engine::quarterDate[c] + 1.25);
    Line(delta, x1, ToScreenY(f.projectedHigh[k]), x2, ToScreenY(f.projectedHigh[k + 1]));
    Line(delta, x1, ToScreenY(f.projectedLow[k]), x2, ToScreenY(f.projectedLow[k + 1]));
  }
}

void DrawCurrentProjection(int delta) {
  const engine::StockForecast& f = engine::forecast;
  const int n = LastQuarter();
  const int x1 = ToScreenX(engine::quarterDate[n]), x2 = ToScreenX(engine::quarterDate[n] + 1.0);
  ThickLine(delta, x1, ToScreenY(engine::quarterHigh[n]), x2, ToScreenY(f.projectedHigh[engine::kSlots]));
  ThickLine(delta, x1, ToScreenY(engine::quarterLow[n]), x2, ToScreenY(f.projectedLow[engine::kSlots]));
}

}  // namespace

void DrawProjectionOverlay(bool erase) {
  const int sign = erase ? -1 : 1;
  EnterPlotInterior();
  if (plotStyle == kStyleLine) DrawBackLines(sign * kBackProjectionDelta);
  if (plotStyle == kStyleCurv) DrawBackCurves(sign * kBackProjectionDelta);
  DrawCurrentProjection(sign * kProjectionDelta);
  LeavePlotInterior();
}

void DrawRangeProjection(bool erase) {
  graph::SetColor(erase ? ui::colors.backColor : graph::Yellow);
  graph::SetLineStyle(graph::SolidLn, 0, graph::ThickWidth);
  const int n = LastQuarter();
  const int foot = ToScreenY(kRangeBarFoot) - 1;
  for (int k = 1; k <= engine::kSlots; ++k) {
    if (SlotQuarter(k) < 1) continue;
    const int x = ToScreenX(QuarterDateOf(n - 12) + k * 0.25) + 2;
    graph::Line(x, foot, x, ToScreenY(chartWork.projectedRangePercent[k]));
  }
  DrawGrid();  // grid lines cut by an erase come back
}

void EraseRecommendation() {
  if (plotKind == kPlotHilo) DrawProjectionOverlay(true);
  if (plotKind == kPlotPercent) DrawRangeProjection(true);
  chartWork.recText = RecommendationText();
  DrawRecText(ui::colors.backColor);
}

void DrawRecommendation() {
  if (plotKind == kPlotHilo) DrawProjectionOverlay(false);
  if (plotKind == kPlotPercent) DrawRangeProjection(false);
  chartWork.recText = RecommendationText();
  DrawRecText(RecommendationColor(engine::forecast.recommendation));
}

}  // namespace screens
