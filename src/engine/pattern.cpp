// SP, the pattern projection: the directions of the last two moves of the highs
// (or lows) and of the last price move pick an empirical factor and a recent
// difference from a table; the raw projections of the sixteen slots are then
// smoothed with the W - 1 slots before each.
//
// Short histories: quarters before quarter 1 are read as quarter 1, in the raw
// step (down to lastQuarter - 18) and in the smoothing (down to lastQuarter - 11 - W).
#include <array>

#include "engine/engine_util.h"
#include "engine/projection.h"
#include "data/real48.h"

namespace engine {

using detail::Quarter;

namespace {

// The recent differences a table row extrapolates.
enum class Base { H1, H3, L2, L3, C1, C2, C3 };

struct PatternRule {
  double riseFactor;  // when the last price move dC1 > 0
  Base riseBase;
  double fallFactor;  // when dC1 <= 0
  Base fallBase;
};

// Rows by the signs of the last move (d1) and the one before (d2): index
// 3 * (1 - sign(d1)) + (1 - sign(d2)), so +/+ first and -/- last.
using PatternTable = std::array<PatternRule, 9>;

// clang-format off
constexpr PatternTable kHighRules = {{
  // riseFactor   base      fallFactor  base          d1  d2
  { 2.87,   Base::H1, 2.42,   Base::H1 },  //  >0  >0
  { 1.96,   Base::H3, 0.608,  Base::H3 },  //  >0  =0
  { 1.46,   Base::C3, 0.54,   Base::C3 },  //  >0  <0
  { 1.12,   Base::H3, -0.115, Base::H3 },  //  =0  >0
  { 0.374,  Base::C3, 0.08,   Base::C2 },  //  =0  =0  (second choice below)
  { 0.549,  Base::C3, 0.416,  Base::C3 },  //  =0  <0
  { 0.55,   Base::C3, 0.45,   Base::C3 },  //  <0  >0
  { 0.646,  Base::C3, 0.599,  Base::C3 },  //  <0  =0
  { 0.673,  Base::C3, 0.362,  Base::C3 },  //  <0  <0
}};

constexpr PatternTable kLowRules = {{
  { 0.861,  Base::L3, 0.198,  Base::L3 },  //  >0  >0
  { 0.533,  Base::C3, 0.391,  Base::L3 },  //  >0  =0
  { 0.55,   Base::C3, 0.45,   Base::C3 },  //  >0  <0
  { 0.332,  Base::C3, 0.407,  Base::L3 },  //  =0  >0
  { -0.086, Base::C3, 0.15,   Base::C2 },  //  =0  =0  (second choice below)
  { 0.727,  Base::C1, 0.008,  Base::C3 },  //  =0  <0
  { -0.648, Base::C3, 0.363,  Base::C3 },  //  <0  >0
  { 0.362,  Base::C2, 0.39,   Base::C2 },  //  <0  =0
  { 0.097,  Base::L2, 0.796,  Base::L2 },  //  <0  <0
}};

// Flat highs (or lows) with no change over three quarters: factor of ΔC3.
constexpr double kFlatHighRise = 0.228, kFlatHighFall = 0.409;
constexpr double kFlatLowRise = 0.705, kFlatLowFall = 0.344;
// clang-format on

constexpr int kFlatRow = 4;  // d1 = 0 and d2 = 0

// The factors are the nearest Real48 to each decimal.
struct RoundedTables {
  PatternTable high, low;
  double flatHighRise, flatHighFall, flatLowRise, flatLowFall;
};

const RoundedTables& Tables() {
  static const RoundedTables tables = [] {
    RoundedTables t{kHighRules, kLowRules, real48::Round(kFlatHighRise), real48::Round(kFlatHighFall),
                    real48::Round(kFlatLowRise), real48::Round(kFlatLowFall)};
    for (PatternTable* table : {&t.high, &t.low})
      for (PatternRule& rule : *table) {
        rule.riseFactor = real48::Round(rule.riseFactor);
        rule.fallFactor = real48::Round(rule.fallFactor);
      }
    return t;
  }();
  return tables;
}

int SignIndex(double d) { return d > 0.0 ? 0 : (d == 0.0 ? 1 : 2); }

int Row(double d1, double d2) { return 3 * SignIndex(d1) + SignIndex(d2); }

// The prices of the quarters around e that one raw projection reads.
struct Window4 {
  double h[4], l[4], c[4];  // [k] = quarter e - k
};

Window4 Around(const State& st, int e) {
  Window4 w{};
  for (int k = 0; k < 4; ++k) {
    int q = Quarter(e - k);
    w.h[k] = st.quarterHigh[q];
    w.l[k] = st.quarterLow[q];
    w.c[k] = st.quarterPrice[q];
  }
  return w;
}

double BaseValue(const Window4& w, Base base) {
  switch (base) {
    case Base::H1: return w.h[0] - w.h[1];
    case Base::H3: return w.h[0] - w.h[3];
    case Base::L2: return w.l[0] - w.l[2];
    case Base::L3: return w.l[0] - w.l[3];
    case Base::C1: return w.c[0] - w.c[1];
    case Base::C2: return w.c[0] - w.c[2];
    case Base::C3: return w.c[0] - w.c[3];
  }
  return 0.0;
}

double Apply(const PatternRule& rule, const Window4& w, bool rising) {
  return rising ? rule.riseFactor * BaseValue(w, rule.riseBase) : rule.fallFactor * BaseValue(w, rule.fallBase);
}

void RawProjection(State& st, int j) {
  const RoundedTables& t = Tables();
  Window4 w = Around(st, stock::lastQuarter - kSlots + j);
  bool rising = w.c[0] - w.c[1] > 0.0;
  double deltaC3 = w.c[0] - w.c[3];

  int highRow = Row(w.h[0] - w.h[1], w.h[1] - w.h[2]);
  double high = w.h[0] + Apply(t.high[highRow], w, rising);
  if (highRow == kFlatRow && w.h[0] - w.h[3] == 0.0)
    high = w.h[0] + (rising ? t.flatHighRise : t.flatHighFall) * deltaC3;

  int lowRow = Row(w.l[0] - w.l[1], w.l[1] - w.l[2]);
  double low = w.l[0] + Apply(t.low[lowRow], w, rising);
  if (lowRow == kFlatRow && w.l[0] - w.l[3] == 0.0)
    low = w.l[0] + (rising ? t.flatLowRise : t.flatLowFall) * deltaC3;

  st.forecast.projectedHigh[j] = high;
  st.forecast.projectedLow[j] = low;
}

// Each slot averaged with the raw projections of the W - 1 slots before it; where
// no slot is left, with the actual high and low of quarter lastQuarter - 12 - m.
void Smooth(State& st, int w) {
  StockForecast& f = st.forecast;
  const SlotArray rawHigh = f.projectedHigh;
  const SlotArray rawLow = f.projectedLow;
  for (int j = kSlots; j >= 1; --j) {
    double sH = 0.0, sL = 0.0;
    for (int m = 1; m <= w - 1; ++m) {
      if (m < j) {
        sH += rawHigh[j - m];
        sL += rawLow[j - m];
      } else {
        int q = Quarter(stock::lastQuarter - 12 - m);
        sH += st.quarterHigh[q];
        sL += st.quarterLow[q];
      }
    }
    f.projectedHigh[j] = (rawHigh[j] + sH) / w;
    f.projectedLow[j] = (rawLow[j] + sL) / w;
  }
}

}  // namespace

void ProjectPattern(int16_t firstSlot, int16_t lastSlot, State& st) {
  stock::lastQuarter = detail::LatestQuarterOf(detail::CurrentRow());
  firstSlot = std::clamp<int16_t>(firstSlot, 1, kSlots);
  lastSlot = std::clamp<int16_t>(lastSlot, 1, kSlots);
  for (int j = firstSlot; j <= lastSlot; ++j) RawProjection(st, j);
  int w = std::clamp<int>(st.projectionWindow, 1, kSlots);
  if (w > 1) Smooth(st, w);
}

}  // namespace engine
