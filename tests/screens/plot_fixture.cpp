// The PLOT screen's test fixture.
#include "tests/screens/plot_fixture.h"

#include <cmath>

#include "engine/projection.h"
#include "app/startup.h"
#include "data/selection.h"
#include "data/stockfile.h"
#include "data/stockstore.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "screens/plot_screen.h"
#include "tests/support/fresh_program.h"
#include "tests/support/scratch.h"
#include "tests/support/stock_store.h"

namespace plottest {

namespace {

// One quarter's prices in the form Wave yields them. The P/E is kept apart, because Of joins the
// two and each stock chooses its own P/E rule.
struct Prices {
  double high, low, price;  // dollars
};

// A price history with waves, a trend and a range that changes from quarter
// to quarter, so that projections cross each other and the band.
Prices Wave(int q, double scale) {
  // Worked example for q = 1 and scale 1: 22 + 7 * sin(0.7) + 0.35 is about 26.86, so the high is
  // 30.86, the low 23.86 and the price 26.56.
  const double base = (22.0 + 7.0 * std::sin(q * 0.7) + q * 0.35) * scale;
  // The price moves at most 0.9 from the base, while the high is at least 3 above it and the low
  // at least 2 below, all times scale. With a positive scale the price therefore stays inside the
  // range.
  return {base + (3.0 + q % 3) * scale, base - (2.0 + q % 2) * scale, base + (q % 4 - 1.5) * 0.6 * scale};
}

// Fills the descriptive fields of row s and its quarter count in the global store. The quarters
// themselves must be set separately, and their number has to agree with `quarters`.
void AddStock(int s, const char* name, const char* symbol, const char* code, int quarters) {
  stock::stockStore.stockName[s].Assign(name);
  stock::stockStore.stockSymbol[s].Assign(symbol);
  stock::stockStore.industryCode[s].Assign(code);
  stock::quarterCount[s] = static_cast<int16_t>(quarters);
}

testdata::Quarter Of(Prices p, int pe) { return {p.high, p.low, p.price, pe}; }

// Stock row s of the fixture file.
void FillFixtureStock(int s) {
  const auto each = [s](auto quarter) {
    // Quarters count from 1, so the last one is kQuarters itself. The quarter number is also the
    // input of each price rule.
    for (int q = 1; q <= stock::kQuarters; ++q) testdata::SetQuarter(s, q, quarter(q));
  };
  switch (s) {
    case kWavy:
      AddStock(s, "AMERICAN OILFIELD", "AOF", "OIL", 40);
      each([](int q) { return Of(Wave(q, 1.0), 10 + q % 9); });
      break;
    case kFifty:
      AddStock(s, "FIFTY DOLLAR CO", "FDC", "MED", 40);
      // A wave scaled by 0.9 cannot exceed (22 + 7 + 14 + 5) * 0.9 = 43.2 in 40 quarters, so
      // quarter 30 alone sets the highest high.
      each([](int q) { return Of(q == 30 ? Prices{50.375, 45.0, 47.0} : Wave(q, 0.9), 12); });
      break;
    case kFlat:
      AddStock(s, "FLAT PRICE CORP", "FPC", "TEL", 40);
      each([](int) { return Of({49.0, 49.0, 49.0}, 14); });
      break;
    case kPe195:
      AddStock(s, "HIGH PE HOLDINGS", "HPE", "FIN", 40);
      // The P/E climbs from 21 to 60 over 40 quarters, which leaves the 195 of quarter 25 as a
      // single peak.
      each([](int q) { return Of(Wave(q, 0.8), q == 25 ? 195 : 20 + q); });
      break;
    case kPe250:
      AddStock(s, "WILD PE INC", "WPE", "FIN", 40);
      each([](int q) { return Of(Wave(q, 0.9), q == 33 ? 250 : 15); });
      break;
    case kShort:
      AddStock(s, "SHORT HISTORY", "SHH", "AUT", 10);
      // Sets just the ten quarters that the count announces. The shift by 6 makes them follow Wave
      // from q = 7 to q = 16.
      for (int q = 1; q <= 10; ++q) testdata::SetQuarter(s, q, Of(Wave(q + 6, 1.1), 18));
      break;
    case kZero:
      AddStock(s, "PENNY STOCK", "PNY", "XYZ", 40);
      each([](int) { return Of({0.75, 0.25, 0.5}, 5); });
      break;
  }
}

}  // namespace

void WriteFixtureData(double firstDate, double lastDate) {
  // Forty quarters span 39 steps of 0.25 years, hence 9.75: a first date of 1982.0 gives 1991.75.
  // Zero is the mark for "not given", so it cannot be passed as a real last date.
  const double last = lastDate == 0.0 ? firstDate + 9.75 : lastDate;
  support::WriteBytes("VELTRAND.DAT", testdata::StockFileBytes(kStockCount, FillFixtureStock, firstDate, last));
}

std::vector<uint8_t> ScreenPixels() {
  const uint8_t* p = graph::FramebufferPixels();
  // Returns a copy, so a picture kept by a test does not change when the screen is drawn again.
  // The cast comes before the product so that the size is computed as size_t.
  return std::vector<uint8_t>(p, p + static_cast<size_t>(graph::FramebufferWidth()) * graph::FramebufferHeight());
}

std::vector<uint32_t> ScreenColors() {
  std::vector<uint32_t> rgb;
  for (uint8_t c : ScreenPixels()) rgb.push_back(graph::DisplayRGB(c));
  return rgb;
}

void PlotTest::StartProgram(int adapter, double firstDate, double lastDate) {
  // The order matters: the adapter and the data file must be in place before StartUp runs. The
  // text log is cleared last, so that tests count and search only what is drawn after start-up.
  support::StartFresh();
  headless::SetAdapter(adapter);
  WriteFixtureData(firstDate, lastDate);
  app::StartUp();
  headless::ClearTextLog();
}

bool PlotTest::RunPlot() {
  try {
    screens::ShowPlotScreen();
    return true;
  } catch (const headless::RunEnded&) {
    return false;
  }
}

void PlotTest::ShowStock(int s) { selection::selectedPosition = static_cast<int16_t>(s); }

namespace {

// Slot 0 is skipped because button numbers start at 1. A k outside the group releases every button
// in it.
template <std::size_t N> void PressOnly(std::array<ui::Button, N>& group, int k) {
  for (std::size_t i = 1; i < N; ++i) group[i].selected = static_cast<int>(i) == k ? 1 : 0;
}

}  // namespace

// Sets the values and the button states together, since the screen's variables and its pressed
// buttons are stored separately. Nothing is drawn here, so call it after StartProgram and before
// RunPlot.
void PlotTest::UseSettings(int16_t kind, int16_t style, int16_t layout, int16_t method, int16_t window) {
  screens::plotKind = kind;
  screens::plotStyle = style;
  screens::plotLayout = layout;
  engine::projectionMethod = method;
  engine::projectionWindow = window;
  PressOnly(ui::controls.kind, kind);
  PressOnly(ui::controls.style, style);
  PressOnly(ui::controls.layout, layout);
  PressOnly(ui::controls.method, method);
  PressOnly(ui::controls.number, window);
}

void PlotTest::QueueKeys(const std::string& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The marker takes the following character with it as a scan code. A marker at the very end
    // has no partner and is queued as an ordinary character.
    if (keys[i] == '\x01' && i + 1 < keys.size()) {
      headless::QueueExtendedKey(static_cast<uint8_t>(keys[++i]));
    } else {
      headless::QueueChar(keys[i]);
    }
  }
}

void Centre(const ui::Button& b, int& x, int& y) {
  x = (b.x1 + b.x2) / 2;
  y = (b.y1 + b.y2) / 2;
}

int PlotTest::PaneTop(bool bottom) const {
  const int Y = graph::GetMaxY();
  // Integer division rounds down: with a GetMaxY of 479 the bottom pane starts at row 251 and the
  // top pane at row 23.
  return bottom ? 21 * Y / 40 : Y / 20;
}

namespace {

template <std::size_t N> bool AnyCaption(const std::array<ui::Button, N>& group, const graph::TextRecord& t) {
  for (std::size_t i = 1; i < N; ++i) {
    const ui::Button& b = group[i];
    // Text alone is not enough, as the same word or number may appear in a chart. The position
    // must match too: the button's centre, one pixel lower.
    if (b.label == t.text && t.x == (b.x2 - b.x1) / 2 + b.x1 && t.y == (b.y2 - b.y1) / 2 + b.y1 + 1) return true;
  }
  return false;
}

}  // namespace

bool IsCaption(const graph::TextRecord& t) {
  const ui::Controls& c = ui::controls;
  // AnyCaption starts at index 1, so an empty button fills slot 0 and the two page buttons are
  // both examined.
  const std::array<ui::Button, 3> page = {ui::Button{}, c.back, c.forward};
  return AnyCaption(c.menu, t) || AnyCaption(page, t) || AnyCaption(c.number, t) || AnyCaption(c.method, t) ||
         AnyCaption(c.kind, t) || AnyCaption(c.style, t) || AnyCaption(c.layout, t);
}

}  // namespace plottest
