// The scale of a chart: the chart frame in the pane, the value-to-pixel
// mapping, and for the percent chart the quarterly and projected ranges in
// percent; the label step that goes with a scale top.
#include <algorithm>
#include <cmath>

#include "engine/projection.h"
#include "data/stockstore.h"
#include "platform/graph/graph.h"
#include "screens/chart.h"
#include "screens/plot_screen.h"
#include "ui/chart_mapping.h"

namespace screens {

namespace {

// clang-format off
constexpr double kMinQuarterLow   = 0.1;    // a quarter's low is taken as at least this
constexpr double kMinProjectedLow = 0.1;    // below this a projected low ...
constexpr double kProjectedLowFix = 0.5;    // ... is taken as this
constexpr double kPercentCap      = 300.0;  // range percentages above this ...
constexpr double kPercentCapped   = 299.0;  // ... are drawn as this
constexpr double kPeCap           = 200.0;  // P/E peaks above this ...
constexpr double kPeCapped        = 198.0;  // ... give this peak, and a P/E scale above it this top
constexpr double kPeFloor         = 0.001;  // P/E peaks below this ...
constexpr double kPeFloorPeak     = 0.1;    // ... count as this
// clang-format on

int CurrentRow() { return std::clamp<int>(stock::currentStock, 1, stock::kStockRows); }
double Percent(double high, double low) { return (high - low) / low * 100.0; }

void ComputePercentScale(ui::ChartMapping& m) {
  ChartWork& w = chartWork;
  const int n = LastQuarter();
  w.rangePercent.fill(0.0);
  w.chartPeak = 0.0;
  for (int q = 1; q <= n; ++q) {
    double r = Percent(engine::quarterHigh[q], std::max(engine::quarterLow[q], kMinQuarterLow));
    if (r > kPercentCap) r = kPercentCapped;
    w.rangePercent[q] = r;
    w.chartPeak = std::max(w.chartPeak, r);
  }
  if (w.chartPeak > kPercentCap) w.chartPeak = kPercentCapped;
  m.yMax = std::min(ScaleTop(w.chartPeak, 10.0), kPercentCap);
  for (int k = 1; k <= engine::kSlots; ++k) {
    double low = engine::forecast.projectedLow[k];
    if (low < kMinProjectedLow) low = kProjectedLowFix;
    double r = Percent(engine::forecast.projectedHigh[k], low);
    if (r < 0.0) r = 0.0;
    if (r > kPercentCap) r = kPercentCapped;
    // A projection above every quarter of the history is drawn just below the top.
    if (r > w.chartPeak) r = m.yMax - 1.0;
    w.projectedRangePercent[k] = r;
  }
}

void ComputePeScale(ui::ChartMapping& m) {
  ChartWork& w = chartWork;
  const int s = CurrentRow();
  w.chartPeak = 0.0;
  for (int q = 1; q <= LastQuarter(); ++q) w.chartPeak = std::max<double>(w.chartPeak, stock::stockStore.peRatio[s][q]);
  if (w.chartPeak > kPeCap) w.chartPeak = kPeCapped;
  if (w.chartPeak < kPeFloor) w.chartPeak = kPeFloorPeak;
  m.yMax = ScaleTop(w.chartPeak, 10.0);
  if (m.yMax > kPeCap || m.yMax < 1.0) m.yMax = kPeCapped;
}

}  // namespace

double ScaleTop(double peak, double bonus) {
  double top = bonus;
  for (int j = 0; j <= 10; ++j) {
    const double v = std::round(peak + j);  // halves away from zero
    if (std::fmod(v, 10.0) == 0.0) top = v + bonus;
  }
  return top;
}

int16_t GridStepFor(double yMax, int16_t layout) {
  int16_t step = 5;
  if (yMax > 100.0) {
    step = 20;
  } else if (yMax > 40.0) {
    step = 10;
  }
  return layout == kLayoutDual ? static_cast<int16_t>(2 * step) : step;
}

void ComputeChartScale() {
  const int X = graph::GetMaxX(), Y = graph::GetMaxY();
  ChartFrame& f = chartFrame;
  ui::ChartMapping& m = ui::chartMapping;
  f.chartRight = static_cast<int16_t>(X);
  f.chartBottom = static_cast<int16_t>(plotLayout == kLayoutDual ? Y - static_cast<int16_t>(Y * 21) / 40 : Y - Y / 20);
  f.bottomMargin = static_cast<int16_t>(Y / 8);
  f.rightMargin = kChartRightMargin;
  f.plotWidth = static_cast<int16_t>(f.chartRight - kChartLeftMargin - kChartRightMargin);
  f.plotHeight = static_cast<int16_t>(f.chartBottom - Y / 9 - f.bottomMargin);
  m.xOrigin = kChartLeftMargin;
  m.yOrigin = static_cast<int16_t>(Y / 9);
  m.xMin = stock::firstQuarterDate;
  f.xMax = stock::lastQuarterDate + 1.25;  // room for the projections a year ahead
  f.yMin = 0.0;
  switch (plotKind) {
    case kPlotPercent: ComputePercentScale(m); break;
    case kPlotPe: ComputePeScale(m); break;
    default: m.yMax = ScaleTop(stock::stockStore.maxHighDollars[CurrentRow()], 0.0); break;
  }
  m.xScale = f.plotWidth / (f.xMax - m.xMin);
  m.yScale = f.plotHeight / (m.yMax - f.yMin);
}

}  // namespace screens
