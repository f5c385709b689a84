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
#include "platform/graph.h"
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

// The quarter slot k stands for; below 1 when the stock is too short for it.
int SlotQuarter(int k) { return LastQuarter() - engine::kSlots + k; }

// Lines from each back-projection's quarter to the value projected a year later.
void DrawBackLines(int delta) {
  const engine::StockForecast& f = engine::forecast;
  for (int k = 1; k < engine::kSlots; ++k) {
    const int c = SlotQuarter(k);
    if (c < 1) continue;
    const int x1 = ToScreenX(engine::quarterDate[c]), x2 = ToScreenX(engine::quarterDate[c] + 1.0);
    ui::ShiftLine(delta, x1, ToScreenY(engine::quarterHigh[c]), x2, ToScreenY(f.projectedHigh[k]));
    ui::ShiftLine(delta, x1, ToScreenY(engine::quarterLow[c]), x2, ToScreenY(f.projectedLow[k]));
  }
}

// The projected highs and lows joined slot to slot, each at the quarter it forecasts.
void DrawBackCurves(int delta) {
  const engine::StockForecast& f = engine::forecast;
  for (int k = 1; k < engine::kSlots; ++k) {
    const int c = SlotQuarter(k);
    if (c < 1) continue;
    const int x1 = ToScreenX(engine::quarterDate[c] + 1.0), x2 = ToScreenX(engine::quarterDate[c] + 1.25);
    ui::ShiftLine(delta, x1, ToScreenY(f.projectedHigh[k]), x2, ToScreenY(f.projectedHigh[k + 1]));
    ui::ShiftLine(delta, x1, ToScreenY(f.projectedLow[k]), x2, ToScreenY(f.projectedLow[k + 1]));
  }
}

void DrawCurrentProjection(int delta) {
  const engine::StockForecast& f = engine::forecast;
  const int n = LastQuarter();
  const int x1 = ToScreenX(engine::quarterDate[n]), x2 = ToScreenX(engine::quarterDate[n] + 1.0);
  ui::ShiftThickLine(delta, x1, ToScreenY(engine::quarterHigh[n]), x2, ToScreenY(f.projectedHigh[engine::kSlots]));
  ui::ShiftThickLine(delta, x1, ToScreenY(engine::quarterLow[n]), x2, ToScreenY(f.projectedLow[engine::kSlots]));
}

}  // namespace

void DrawProjectionOverlay(bool erase) {
  const int sign = erase ? -1 : 1;
  if (plotStyle == kStyleLine) DrawBackLines(sign * kBackProjectionDelta);
  if (plotStyle == kStyleCurv) DrawBackCurves(sign * kBackProjectionDelta);
  DrawCurrentProjection(sign * kProjectionDelta);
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
