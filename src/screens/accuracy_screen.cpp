// The ACCURACY screen: the title with the period and the number of forecasts,
// the three measure buttons, the grid of 4 methods x 16 windows and NAIVE's
// row coloured from best (light) to worst (dark), the best cell and the cursor
// marked, the legend, and the round of clicks, arrows and Enter that sets the
// method and window of PLOT and STAT. The figures are the engine's backtest of
// the selection's stocks (cached per selection); the screen only reads them.
//
// Left out: the strategy figures of the backtest (veltrand-report --backtest
// writes them); the cursor never stands on NAIVE's row, which has no method.
#include "screens/accuracy_screen.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "data/selection.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "engine/backtest.h"
#include "engine/projection.h"
#include "engine/ranges.h"
#include "platform/graph/graph.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/round.h"

namespace screens {

namespace {

constexpr int kMethods = 4;          // LN LS AV SP: the rows the cursor moves over
constexpr int kRows = kMethods + 1;  // and NAIVE's
constexpr int kWindows = 16;
constexpr uint64_t kProgressAfter = 300;  // milliseconds of backtest before the counter shows
constexpr int kCellMargin = 4;            // pixels at least between a cell's edge and its number

// The colour bands, best to worst: lighter is better, in one direction.
constexpr int kBands = 5;
// clang-format off
struct BandColors { int fill, text; };
constexpr BandColors kBandColors[kBands] = {
  {graph::White,    graph::Blue},   // best fifth
  {graph::Yellow,   graph::Blue},
  {graph::LightRed, graph::Blue},
  {graph::Brown,    graph::White},
  {graph::Red,      graph::White},  // worst fifth
};
// clang-format on
constexpr BandColors kNoForecastColors{graph::DarkGray, graph::LightGray};
constexpr int kBestColor = graph::Black;      // the best cell's inner frame (the best is the lightest)
constexpr int kCursorColor = graph::Magenta;  // the cursor's frame, seen on every band

const char* const kRowNames[kRows + 1] = {"", "LN", "LS", "AV", "SP", "NAIVE"};

// Where everything is, from the screen size (computed on entry).
struct Layout {
  int titleY = 0;            // top of the title line
  int gridLeft = 64, gridTop = 0, cellWidth = 35, cellHeight = 44;
  int gridBottom = 0;        // first row below the grid
  int windowLabelY = 0;      // top of the window numbers
};
Layout layout;

// The screen's own run: the cursor's cell.
struct Cursor {
  int method = 1, window = 12;
};
Cursor cursor;

std::string Format(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// ---- the backtest of the selection ----

std::vector<int16_t> SelectedStocks() {
  std::vector<int16_t> stocks;
  for (int i = 1; i <= selection::selectedCount; ++i) {
    const int16_t s = selection::selectedStocks[static_cast<std::size_t>(i)];
    if (s >= 1 && s <= stock::stockCount) stocks.push_back(s);  // the composite is no stock of the data
  }
  return stocks;
}

// ---- what a cell shows ----

// The value of a cell under the measure; none for a cell without it.
std::optional<double> ValueOf(const engine::BacktestCell& c, int16_t measure) {
  const engine::BacktestFigures& f = c.figures;
  if (f.forecasts == 0) return std::nullopt;
  switch (measure) {
    case kMeasureMapeLow: return f.mapeLow;
    case kMeasureVsNaive: return c.Naive() ? std::optional<double>(1.0) : f.meanErrorVsNaive;
    default: return f.mapeHigh;
  }
}

using Scale = engine::MeasureRange;

engine::CellMeasure Measure(int16_t measure) {
  return [measure](const engine::BacktestCell& c) { return ValueOf(c, measure); };
}

Scale ScaleOf(const std::vector<engine::BacktestCell>& cells, int16_t measure) {
  return engine::RangeOf(cells, Measure(measure));
}

int BandOf(double v, const Scale& s) { return engine::BandOf(v, s.lo, s.hi, kBands); }

// The method's cell with the smallest value (the earlier method, then window, on ties); -1 for none.
int BestOf(const std::vector<engine::BacktestCell>& cells, int16_t measure) {
  return engine::BestCell(cells, Measure(measure));
}

std::string ValueText(double v, int16_t measure) {
  if (measure == kMeasureVsNaive) return Format("%.2f", v);
  return Format(v < 99.95 ? "%.1f" : "%.0f", v);
}

std::string MeasureName(int16_t measure) {
  switch (measure) {
    case kMeasureMapeLow: return "MAPE LOW";
    case kMeasureVsNaive: return "MEAN MAPE AGAINST NAIVE'S";
    default: return "MAPE HIGH";
  }
}

// ---- drawing ----

void Text(int x, int y, int color, int horiz, const std::string& text) {
  graph::SetColor(color);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetTextJustify(horiz, graph::TopText);
  graph::OutTextXY(x, y, text);
}

// Clears a band of rows across the work area.
void ClearRows(int y1, int y2) {
  graph::SetFillStyle(graph::SolidFill, ui::colors.backColor);
  graph::Bar(2, y1, graph::GetMaxX() - 2, y2);
}

void ComputeLayout() {
  const int X = graph::GetMaxX(), Y = graph::GetMaxY();
  const ui::Button& measure = ui::controls.accuracyMeasure[1];
  layout.titleY = Y / 20 + 7;
  layout.windowLabelY = measure.y2 + 6;
  layout.gridTop = measure.y2 + 18;
  layout.gridLeft = 64;
  layout.cellWidth = (X - 8 - layout.gridLeft) / kWindows;
  layout.cellHeight = std::clamp((Y - layout.gridTop - 104) / kRows, 20, 40);
  layout.gridBottom = layout.gridTop + kRows * layout.cellHeight;
}

// The cell's rectangle; NAIVE's row is one cell across every window.
void CellBox(const engine::BacktestCell& c, int& x1, int& y1, int& x2, int& y2) {
  const int row = c.Naive() ? kRows : c.method;
  x1 = layout.gridLeft + (c.Naive() ? 0 : (c.window - 1) * layout.cellWidth);
  x2 = c.Naive() ? layout.gridLeft + kWindows * layout.cellWidth - 1 : x1 + layout.cellWidth - 1;
  y1 = layout.gridTop + (row - 1) * layout.cellHeight;
  y2 = y1 + layout.cellHeight - 1;
}

void Frame(int x1, int y1, int x2, int y2, int inset, int color) {
  graph::SetColor(color);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  graph::Rectangle(x1 + inset, y1 + inset, x2 - inset, y2 - inset);
  graph::Rectangle(x1 + inset + 1, y1 + inset + 1, x2 - inset - 1, y2 - inset - 1);
}

// A number in the 8x8 font when it keeps its margin, else in the small font.
void CellNumber(int x1, int y1, int x2, int y2, int color, const std::string& text) {
  graph::SetColor(color);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  if (graph::TextWidth(text) + 2 * kCellMargin > x2 - x1 + 1) graph::SetTextStyle(graph::SmallFont, graph::HorizDir, 4);
  graph::OutTextXY((x1 + x2) / 2, (y1 + y2) / 2, text);
}

void DrawCell(const std::vector<engine::BacktestCell>& cells, std::size_t i, const Scale& scale, int best) {
  const engine::BacktestCell& c = cells[i];
  const int16_t measure = accuracySettings.measure;
  int x1, y1, x2, y2;
  CellBox(c, x1, y1, x2, y2);
  const std::optional<double> v = ValueOf(c, measure);
  const BandColors colors = v ? kBandColors[BandOf(*v, scale)] : kNoForecastColors;
  graph::SetFillStyle(graph::SolidFill, colors.fill);
  graph::Bar(x1, y1, x2, y2);
  graph::SetColor(ui::colors.backColor);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  graph::Rectangle(x1, y1, x2, y2);
  std::string text = v ? ValueText(*v, measure) : "-";
  if (c.Naive()) text = "NEXT YEAR LIKE THE LAST FOUR QUARTERS: " + text;
  CellNumber(x1, y1, x2, y2, colors.text, text);
  if (static_cast<int>(i) == best) Frame(x1, y1, x2, y2, 3, kBestColor);
  if (!c.Naive() && c.method == cursor.method && c.window == cursor.window) Frame(x1, y1, x2, y2, 1, kCursorColor);
}

std::size_t IndexOf(int method, int window) {
  return static_cast<std::size_t>((method - 1) * kWindows + (window - 1));
}

void DrawTitle(const AccuracyCache& cache) {
  const int X = graph::GetMaxX();
  ClearRows(layout.titleY - 2, layout.titleY + 9);
  std::string title = "NO STOCK OF THE SELECTION HAS THE 21 QUARTERS A BACKTEST NEEDS";
  const int naive = engine::NaiveCell(cache.cells);
  if (cache.lastAsOf >= engine::kFirstAsOfQuarter && naive >= 0) {
    title = "ACCURACY AS OF " + engine::QuarterName(engine::quarterDate[engine::kFirstAsOfQuarter]) + " TO " +
            engine::QuarterName(engine::quarterDate[static_cast<std::size_t>(cache.lastAsOf)]) + ": " +
            std::to_string(cache.cells[static_cast<std::size_t>(naive)].figures.forecasts) + " FORECASTS";
  }
  Text(X / 2, layout.titleY, ui::colors.textColor, graph::CenterText, title);
}

void DrawMeasureButtons() {
  for (int i = 1; i <= ui::kAccuracyMeasureCount; ++i) {
    ui::controls.accuracyMeasure[static_cast<std::size_t>(i)].selected = i == accuracySettings.measure ? 1 : 0;
    ui::DrawButton(ui::controls.accuracyMeasure[static_cast<std::size_t>(i)]);
  }
  ui::FullScreenViewport(graph::ClipOn);
}

void DrawAxes() {
  const int color = ui::colors.textColor;
  for (int w = 1; w <= kWindows; ++w) {
    Text(layout.gridLeft + (w - 1) * layout.cellWidth + layout.cellWidth / 2, layout.windowLabelY, color,
         graph::CenterText, std::to_string(w));
  }
  for (int r = 1; r <= kRows; ++r) {
    Text(layout.gridLeft - 8, layout.gridTop + (r - 1) * layout.cellHeight + layout.cellHeight / 2 - 4, color,
         graph::RightText, kRowNames[r]);
  }
}

void DrawGrid(const AccuracyCache& cache) {
  const Scale scale = ScaleOf(cache.cells, accuracySettings.measure);
  const int best = BestOf(cache.cells, accuracySettings.measure);
  for (std::size_t i = 0; i < cache.cells.size(); ++i) DrawCell(cache.cells, i, scale, best);
}

std::string MethodAndWindow(int method, int window) {
  return std::string(kRowNames[method]) + " OVER " + std::to_string(window) + " QUARTERS";
}

// The lines under the grid: the best cell, and what PLOT and STAT use.
void DrawChoiceLines(const AccuracyCache& cache) {
  const int y = layout.gridBottom + 6, color = ui::colors.textColor;
  ClearRows(y - 1, y + 21);
  const int16_t measure = accuracySettings.measure;
  const int best = BestOf(cache.cells, measure);
  std::string text = "NO FORECASTS";
  if (best >= 0) {
    const engine::BacktestCell& b = cache.cells[static_cast<std::size_t>(best)];
    text = "BEST: " + MethodAndWindow(b.method, b.window) + ", " + MeasureName(measure) + " " +
           ValueText(*ValueOf(b, measure), measure);
  }
  Text(16, y, color, graph::LeftText, text);
  Text(16, y + 12, color, graph::LeftText,
       "PLOT AND STAT USE: " + MethodAndWindow(engine::projectionMethod, engine::projectionWindow));
}

// A small sample box of the legend.
void LegendBox(int x, int y, int fill) {
  graph::SetFillStyle(graph::SolidFill, fill);
  graph::Bar(x, y, x + 14, y + 10);
}

void DrawLegend(const AccuracyCache& cache) {
  const int16_t measure = accuracySettings.measure;
  const int color = ui::colors.textColor;
  int y = layout.gridBottom + 34;
  ClearRows(y - 1, y + 38);
  const std::string unit = measure == kMeasureVsNaive ? " (BELOW 1 BEATS NAIVE)" : ", PERCENT OF THE PRICE";
  Text(16, y, color, graph::LeftText, MeasureName(measure) + unit + ": LIGHTER IS BETTER");
  y += 12;
  const Scale scale = ScaleOf(cache.cells, measure);
  const double step = (scale.hi - scale.lo) / kBands;
  const char* format = measure == kMeasureVsNaive ? "%.2f" : "%.1f";
  int x = 16;
  for (int b = 0; b < kBands; ++b, x += 96) {
    LegendBox(x, y, kBandColors[b].fill);
    const std::string range =
        scale.any ? Format(format, scale.lo + b * step) + "-" + Format(format, scale.lo + (b + 1) * step) : "-";
    Text(x + 18, y + 2, color, graph::LeftText, range);
  }
  LegendBox(x, y, kNoForecastColors.fill);
  Text(x + 18, y + 2, color, graph::LeftText, "NO FORECASTS");
  y += 16;
  LegendBox(16, y, kBandColors[0].fill);
  Frame(16, y, 30, y + 10, 0, kBestColor);
  Text(34, y + 2, color, graph::LeftText, "BEST");
  LegendBox(112, y, kBandColors[0].fill);
  Frame(112, y, 126, y + 10, 0, kCursorColor);
  Text(130, y + 2, color, graph::LeftText, "CURSOR");
}

void DrawHelp() {
  const int y = layout.gridBottom + 80;
  Text(graph::GetMaxX() / 2, y, graph::White, graph::CenterText,
       "A CLICK ON A CELL, OR THE ARROWS AND ENTER: THAT METHOD AND WINDOW");
  Text(graph::GetMaxX() / 2, y + 10, graph::White, graph::CenterText, "FOR PLOT AND STAT.   F9: BACK TO UTIL.");
}

void DrawScreen(const AccuracyCache& cache) {
  ui::FullScreenViewport(graph::ClipOn);
  DrawTitle(cache);
  DrawMeasureButtons();
  DrawAxes();
  DrawGrid(cache);
  DrawChoiceLines(cache);
  DrawLegend(cache);
  DrawHelp();
  ui::SelectFullArea();
}

// ---- the progress counter ----

uint64_t progressStart = 0;
bool progressShown = false;

void ShowProgress(int done, int total) {
  if (!progressShown && ui::ClockMilliseconds() - progressStart < kProgressAfter) return;
  progressShown = true;
  ui::FullScreenViewport(graph::ClipOn);
  const int y = layout.gridTop + layout.cellHeight;
  ClearRows(y - 2, y + 10);
  Text(graph::GetMaxX() / 2, y, ui::colors.textColor, graph::CenterText,
       "COMPUTING THE BACKTEST: " + std::to_string(done) + " OF " + std::to_string(total) + " STOCKS");
  ui::SelectFullArea();
}

// ---- choosing ----

// The method and window PLOT and STAT show next, with their buttons pressed.
void Choose(int method, int window) {
  engine::projectionMethod = static_cast<int16_t>(method);
  engine::projectionWindow = static_cast<int16_t>(window);
  for (int i = 1; i <= ui::kMethodCount; ++i) ui::controls.method[static_cast<std::size_t>(i)].selected = i == method;
  for (int i = 1; i <= ui::kNumberCount; ++i) ui::controls.number[static_cast<std::size_t>(i)].selected = i == window;
}

void MoveCursor(int method, int window) {
  const AccuracyCache& cache = accuracyCache;
  const Scale scale = ScaleOf(cache.cells, accuracySettings.measure);
  const int best = BestOf(cache.cells, accuracySettings.measure);
  const Cursor old = cursor;
  cursor = {method, window};
  ui::FullScreenViewport(graph::ClipOn);
  DrawCell(cache.cells, IndexOf(old.method, old.window), scale, best);
  DrawCell(cache.cells, IndexOf(cursor.method, cursor.window), scale, best);
  ui::SelectFullArea();
}

void ChooseCursor() {
  Choose(cursor.method, cursor.window);
  ui::FullScreenViewport(graph::ClipOn);
  DrawChoiceLines(accuracyCache);
  ui::SelectFullArea();
}

// The cell of the four methods' rows under (x, y): false when none.
bool CellAt(int x, int y, int& method, int& window) {
  const int dx = x - layout.gridLeft, dy = y - layout.gridTop;
  if (dx < 0 || dy < 0) return false;
  method = dy / layout.cellHeight + 1;
  window = dx / layout.cellWidth + 1;
  return method <= kMethods && window <= kWindows;
}

// A press on the screen's own controls: a measure button or a cell.
bool OwnClick() {
  for (int i = 1; i <= ui::kAccuracyMeasureCount; ++i) {
    if (!ui::Contains(ui::controls.accuracyMeasure[static_cast<std::size_t>(i)], ui::clickX, ui::clickY)) continue;
    accuracySettings.measure = static_cast<int16_t>(i);
    DrawScreen(accuracyCache);
    return true;
  }
  int method = 0, window = 0;
  if (!CellAt(ui::clickX, ui::clickY, method, window)) return false;
  MoveCursor(method, window);
  ChooseCursor();
  return true;
}

constexpr ui::ScreenKeys kAccuracyKeys{0, true};  // every screen key leaves, F9 for the UTIL menu

bool Round() {
  // The screen takes every press below the menu bar; the wheel moves the cursor up and down.
  const ui::RoundInput input =
      ui::BeginRound({ui::ClickTranslation::menuBarOnly, nullptr, ui::kKeyUp, ui::kKeyDown}, OwnClick);
  if (input.over) return false;
  const uint8_t key = ui::PendingCommand;
  switch (ui::ActOnScreenKey(key, kAccuracyKeys)) {
    case ui::SharedKey::stay: return false;
    case ui::SharedKey::leave: return true;
    case ui::SharedKey::notShared: break;
  }
  if (!input.keyed) return false;
  if (key == ui::kKeyUp) MoveCursor(cursor.method == 1 ? kMethods : cursor.method - 1, cursor.window);
  if (key == ui::kKeyDown) MoveCursor(cursor.method == kMethods ? 1 : cursor.method + 1, cursor.window);
  if (key == ui::kKeyLeft) MoveCursor(cursor.method, cursor.window == 1 ? kWindows : cursor.window - 1);
  if (key == ui::kKeyRight) MoveCursor(cursor.method, cursor.window == kWindows ? 1 : cursor.window + 1);
  if (key == 0 && ui::typedChar == '\r') ChooseCursor();
  return false;
}

}  // namespace

void ResetAccuracyScreen() {
  accuracySettings = AccuracySettings{};
  accuracyCache = AccuracyCache{};
}

const AccuracyCache& AccuracyOfSelection(void (*progress)(int done, int total)) {
  std::vector<int16_t> stocks = SelectedStocks();
  AccuracyCache& cache = accuracyCache;
  if (cache.valid && cache.stocks == stocks) return cache;
  const engine::BacktestChoice choice{{}, {}, true};
  engine::BacktestCellTally tally(choice);
  int lastAsOf = 0, done = 0;
  for (const int16_t s : stocks) {
    tally.Add(engine::BacktestStock(s, choice));
    lastAsOf = std::max(lastAsOf, engine::AsOfQuartersOf(s).last);
    if (progress) progress(++done, static_cast<int>(stocks.size()));
  }
  cache = AccuracyCache{true, std::move(stocks), tally.Cells(), lastAsOf};
  return cache;
}

void ShowAccuracyScreen() {
  ui::OpenFullFrame();
  ComputeLayout();
  const int method = std::clamp<int>(engine::projectionMethod, 1, kMethods);
  cursor = {method, std::clamp<int>(engine::projectionWindow, 1, kWindows)};
  progressStart = ui::ClockMilliseconds();
  progressShown = false;
  const AccuracyCache& cache = AccuracyOfSelection(ShowProgress);
  if (progressShown) ui::OpenFullFrame();
  DrawScreen(cache);
  ui::RunInputLoop(Round);
}

}  // namespace screens
