// Price series and the trend projections LN, LS and AV, plus the single-slot
// projections used by the screening passes. SP is in pattern.cpp.
//
// Every quarter index goes through detail::Quarter, so a history shorter than
// the window reads quarter 1 in place of the quarters before it (see projection.h).
#include "engine/projection.h"

#include "engine/engine_util.h"
#include "engine/ranges.h"

namespace engine {

// Turns the quarterly highs and lows of the current stock into a forecast high and low per slot.
// LoadPriceSeries fills the shared price arrays, the Project functions read them and write into
// forecast, and the two functions at the end choose a method from projectionMethod. lastQuarter
// must be set before LN, LS or AV runs. ProjectYearAgoSlot belongs after ProjectLatestSlot, whose
// prices or finished slots it reuses.
void SetDefaultProjection() {
  projectionMethod = kMethodLN;
  projectionWindow = 12;
}

using detail::Divide;
using detail::Quarter;

namespace {

int Window() { return std::clamp<int>(projectionWindow, 1, kSlots); }

// The slot range held to 1..16.
void ClampSlots(int16_t& firstSlot, int16_t& lastSlot) {
  firstSlot = std::clamp<int16_t>(firstSlot, 1, kSlots);
  lastSlot = std::clamp<int16_t>(lastSlot, 1, kSlots);
}

// e(j): the quarter that slot j stands for.
int SlotQuarter(int j) { return stock::lastQuarter - kSlots + j; }

}  // namespace

void LoadPriceSeries() {
  int s = detail::CurrentRow();
  int n = detail::LatestQuarterOf(s);
  // Entries past n keep the prices of the stock loaded before, so readers must stay within the
  // latest quarter.
  for (int q = 1; q <= n; ++q) {
    quarterHigh[q] = detail::HighOf(s, q);
    quarterLow[q] = detail::LowOf(s, q);
    quarterPrice[q] = detail::ClosingOf(s, q);
  }
}

void ProjectLinear(int16_t firstSlot, int16_t lastSlot) {
  ClampSlots(firstSlot, lastSlot);
  int w = Window();
  if (firstSlot == lastSlot) {
    int s = detail::CurrentRow();
    int e = SlotQuarter(firstSlot);
    for (int q : {Quarter(e), Quarter(e - w)}) {
      quarterHigh[q] = detail::HighOf(s, q);
      quarterLow[q] = detail::LowOf(s, q);
    }
    // ScreenStock reads this closing price after ProjectLatestSlot, and LN does not call
    // LoadPriceSeries there.
    int latest = detail::LatestQuarterOf(s);
    quarterPrice[latest] = detail::ClosingOf(s, latest);
  }
  for (int j = firstSlot; j <= lastSlot; ++j) {
    int e = Quarter(SlotQuarter(j));
    int back = Quarter(SlotQuarter(j) - w);
    // The divisor stays w even when back is held at quarter 1. Highs of 40 and 52 twelve quarters
    // apart give a slope of 1 and a projected high of 56.
    highSlope[j] = (quarterHigh[e] - quarterHigh[back]) / w;
    lowSlope[j] = (quarterLow[e] - quarterLow[back]) / w;
    forecast.projectedLow[j] = lowSlope[j] * 4 + quarterLow[e];
    forecast.projectedHigh[j] = highSlope[j] * 4 + quarterHigh[e];
  }
}

void ProjectAverage(int16_t firstSlot, int16_t lastSlot) {
  ClampSlots(firstSlot, lastSlot);
  int w = Window();
  for (int j = firstSlot; j <= lastSlot; ++j) {
    int e = SlotQuarter(j);
    double sH = 0.0, dH = 0.0, sL = 0.0, dL = 0.0;
    for (int i = e - w + 1; i <= e; ++i) {
      sH = sH + quarterHigh[Quarter(i)];
      // The changes telescope to the high at e minus the high at e - w. With w = 2 and highs 10,
      // 12, 14, sH is 26 and dH is 4, giving 15.
      dH = (dH + quarterHigh[Quarter(i)]) - quarterHigh[Quarter(i - 1)];
      sL = sL + quarterLow[Quarter(i)];
      dL = (dL + quarterLow[Quarter(i)]) - quarterLow[Quarter(i - 1)];
    }
    forecast.projectedHigh[j] = (sH + dH) / w;
    forecast.projectedLow[j] = (sL + dL) / w;
  }
}

void ProjectLeastSquares(int16_t firstSlot, int16_t lastSlot) {
  ClampSlots(firstSlot, lastSlot);
  int w = Window();
  double n = w + 1;
  for (int j = firstSlot; j <= lastSlot; ++j) {
    int e = SlotQuarter(j);
    double sx = 0.0, sxx = 0.0, sh = 0.0, sxh = 0.0, sl = 0.0, sxl = 0.0;
    for (int i = e - w; i <= e; ++i) {
      double x = quarterDate[Quarter(i)];
      double h = quarterHigh[Quarter(i)];
      double l = quarterLow[Quarter(i)];
      sx += x;
      sxx += x * x;
      sh += h;
      sl += l;
      sxh += x * h;
      sxl += x * l;
    }
    double d = n * sxx - sx * sx;
    double slopeH = 0.0, slopeL = 0.0;
    // When every index is held at quarter 1, all points share one date and d is about 0; the
    // slopes then stay 0 and the line is the plain mean.
    if (!(d > -0.001 && d < 0.001)) {
      slopeH = Divide(n * sxh - sh * sx, d);
      slopeL = Divide(n * sxl - sl * sx, d);
    }
    double interceptH = (sh - slopeH * sx) / n;
    double interceptL = (sl - slopeL * sx) / n;
    // Dates are in years, so 1.0 is the same four quarters ahead that LN uses.
    double at = quarterDate[Quarter(e)] + 1.0;
    forecast.projectedHigh[j] = detail::Finite(at * slopeH + interceptH);
    forecast.projectedLow[j] = detail::Finite(at * slopeL + interceptL);
  }
}

void ProjectLatestSlot() {
  switch (projectionMethod) {
    case kMethodLS: LoadPriceSeries(); ProjectLeastSquares(16, 16); break;
    case kMethodAV: LoadPriceSeries(); ProjectAverage(16, 16); break;
    case kMethodSP: LoadPriceSeries(); ProjectPattern(1, 16); break;
    default: ProjectLinear(16, 16); break;
  }
}

void ProjectYearAgoSlot() {
  // Slot 12 stands for lastQuarter - 4, so its forecast can be held against the latest quarter's
  // actual prices.
  switch (projectionMethod) {
    case kMethodLS: ProjectLeastSquares(12, 12); break;
    case kMethodAV: ProjectAverage(12, 12); break;
    case kMethodSP: break;  // ProjectPattern(1, 16) made slot 12 already
    default: ProjectLinear(12, 12); break;
  }
}

}  // namespace engine
