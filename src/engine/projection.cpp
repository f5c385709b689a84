// Price series and the trend projections LN, LS and AV, plus the single-slot
// projections used by the screening passes. SP is in pattern.cpp.
//
// Every quarter index goes through detail::Quarter, so a history shorter than
// the window reads quarter 1 in place of the quarters before it (see projection.h).
#include "engine/projection.h"

#include "engine/engine_util.h"
#include "engine/ranges.h"

namespace engine {

void SetDefaultProjection(State& st) {
  st.projectionMethod = kMethodLN;
  st.projectionWindow = kDefaultWindow;
}

using detail::Divide;
using detail::Quarter;

namespace {

// W divides in every method here, so the lower bound of 1 also keeps those divisions away from
// zero. The stored projectionWindow stays as it was set.
int Window(const State& st) { return std::clamp<int>(st.projectionWindow, 1, kSlots); }

// The slot range held to 1..16.
void ClampSlots(int16_t& firstSlot, int16_t& lastSlot) {
  firstSlot = std::clamp<int16_t>(firstSlot, 1, kSlots);
  lastSlot = std::clamp<int16_t>(lastSlot, 1, kSlots);
}

// e(j): the quarter that slot j stands for.
int SlotQuarter(int j) { return stock::lastQuarter - kSlots + j; }

}  // namespace

// Entries above quarter n are not cleared and may still hold another stock's prices, so readers
// must stay at or below the latest quarter.
void LoadPriceSeries(State& st) {
  if (st.priceSeriesHeld) return;
  int s = detail::CurrentRow();
  int n = detail::LatestQuarterOf(s);
  for (int q = 1; q <= n; ++q) {
    st.quarterHigh[q] = detail::HighOf(s, q);
    st.quarterLow[q] = detail::LowOf(s, q);
    st.quarterPrice[q] = detail::ClosingOf(s, q);
  }
}

void ProjectLinear(int16_t firstSlot, int16_t lastSlot, State& st) {
  ClampSlots(firstSlot, lastSlot);
  int w = Window(st);
  // A single slot needs just the two end quarters of its window, which spares a pass over many
  // stocks the full load. The latest closing price is not used by the projection itself:
  // ScreenStock reads it from quarterPrice afterwards.
  if (firstSlot == lastSlot) {
    int s = detail::CurrentRow();
    int e = SlotQuarter(firstSlot);
    for (int q : {Quarter(e), Quarter(e - w)}) {
      st.quarterHigh[q] = detail::HighOf(s, q);
      st.quarterLow[q] = detail::LowOf(s, q);
    }
    int latest = detail::LatestQuarterOf(s);
    st.quarterPrice[latest] = detail::ClosingOf(s, latest);
  }
  for (int j = firstSlot; j <= lastSlot; ++j) {
    int e = Quarter(SlotQuarter(j));
    int back = Quarter(SlotQuarter(j) - w);
    // The divisor stays w even when back was raised to quarter 1, in keeping with a first quarter
    // that held before the history began. With w = 12 and highs of 38 at back and 50 at e, the
    // slope is 1 a quarter and the projected high four quarters on is 54.
    st.highSlope[j] = (st.quarterHigh[e] - st.quarterHigh[back]) / w;
    st.lowSlope[j] = (st.quarterLow[e] - st.quarterLow[back]) / w;
    st.forecast.projectedLow[j] = st.lowSlope[j] * 4 + st.quarterLow[e];
    st.forecast.projectedHigh[j] = st.highSlope[j] * 4 + st.quarterHigh[e];
  }
}

void ProjectAverage(int16_t firstSlot, int16_t lastSlot, State& st) {
  ClampSlots(firstSlot, lastSlot);
  int w = Window(st);
  const QuarterArray &high = st.quarterHigh, &low = st.quarterLow;
  for (int j = firstSlot; j <= lastSlot; ++j) {
    int e = SlotQuarter(j);
    double sH = 0.0, dH = 0.0, sL = 0.0, dL = 0.0;
    for (int i = e - w + 1; i <= e; ++i) {
      sH = sH + high[Quarter(i)];
      // The differences telescope to high[e] - high[e - w], so dH / w is the mean change a
      // quarter. For w = 2 and highs 10, 12, 16: sH = 28, dH = 6, and the projection is 34 / 2 =
      // 17, the average 14 plus the mean change 3.
      dH = (dH + high[Quarter(i)]) - high[Quarter(i - 1)];
      sL = sL + low[Quarter(i)];
      dL = (dL + low[Quarter(i)]) - low[Quarter(i - 1)];
    }
    st.forecast.projectedHigh[j] = (sH + dH) / w;
    st.forecast.projectedLow[j] = (sL + dL) / w;
  }
}

void ProjectLeastSquares(int16_t firstSlot, int16_t lastSlot, State& st) {
  ClampSlots(firstSlot, lastSlot);
  int w = Window(st);
  // The sums run from e - w to e inclusive, hence w + 1 points.
  double n = w + 1;
  for (int j = firstSlot; j <= lastSlot; ++j) {
    int e = SlotQuarter(j);
    double sx = 0.0, sxx = 0.0, sh = 0.0, sxh = 0.0, sl = 0.0, sxl = 0.0;
    for (int i = e - w; i <= e; ++i) {
      // A quarter raised to 1 repeats its date along with its prices, so it adds weight to the
      // first point and does not extend the line backwards.
      double x = st.quarterDate[Quarter(i)];
      double h = st.quarterHigh[Quarter(i)];
      double l = st.quarterLow[Quarter(i)];
      sx += x;
      sxx += x * x;
      sh += h;
      sl += l;
      sxh += x * h;
      sxl += x * l;
    }
    double d = n * sxx - sx * sx;
    double slopeH = 0.0, slopeL = 0.0;
    // d vanishes when all the points share one date, as with a history of one quarter. The slopes
    // then stay 0 and the intercepts become the plain means.
    if (!(d > -0.001 && d < 0.001)) {
      slopeH = Divide(n * sxh - sh * sx, d);
      slopeL = Divide(n * sxl - sl * sx, d);
    }
    double interceptH = (sh - slopeH * sx) / n;
    double interceptL = (sl - slopeL * sx) / n;
    // Dates are in years, so adding 1.0 projects four quarters ahead, as LN does.
    double at = st.quarterDate[Quarter(e)] + 1.0;
    st.forecast.projectedHigh[j] = detail::Finite(at * slopeH + interceptH);
    st.forecast.projectedLow[j] = detail::Finite(at * slopeL + interceptL);
  }
}

void ProjectLatestSlot(State& st) {
  switch (st.projectionMethod) {
    case kMethodLS: LoadPriceSeries(st); ProjectLeastSquares(16, 16, st); break;
    case kMethodAV: LoadPriceSeries(st); ProjectAverage(16, 16, st); break;
    // SP runs over all sixteen slots because its smoothing reads the raw projections of the slots
    // before each one.
    case kMethodSP: LoadPriceSeries(st); ProjectPattern(1, 16, st); break;
    default: ProjectLinear(16, 16, st); break;
  }
}

// Slot 12 stands for lastQuarter - 4, so its projection falls on lastQuarter and can be held
// against the actual prices. LS and AV use the series loaded by ProjectLatestSlot, which must
// therefore run first for the same stock.
void ProjectYearAgoSlot(State& st) {
  switch (st.projectionMethod) {
    case kMethodLS: ProjectLeastSquares(12, 12, st); break;
    case kMethodAV: ProjectAverage(12, 12, st); break;
    case kMethodSP: break;  // ProjectPattern(1, 16) made slot 12 already
    default: ProjectLinear(12, 12, st); break;
  }
}

}  // namespace engine
