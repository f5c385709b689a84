// Drawing of the backtest picture. The screen is laid out for VGA: a title bar,
// the data file and as-of range (in quarters as the import names them), the grid
// with its window numbers across and the methods down, NAIVE's row of one cell
// under them, the best cell outlined in magenta, and the legend of the five colour
// bands under it.
#include "tools/report/backtest_picture.h"

#include <algorithm>
#include <filesystem>

#include "data/stockstore.h"
#include "engine/backtest.h"
#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/ranges.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "tools/report/csv_fields.h"
#include "tools/report/options.h"

namespace report {

namespace {

constexpr int kBands = 5;
// clang-format off
struct BandColors { int fill, text; };
// Lighter is better, in one direction (as on the ACCURACY screen).
constexpr BandColors kBandColors[kBands] = {
  {graph::White,      graph::Blue},   // best fifth of the errors
  {graph::Yellow,     graph::Blue},
  {graph::LightRed,   graph::Blue},
  {graph::Brown,      graph::White},
  {graph::Red,        graph::White},  // worst fifth
};
// clang-format on
constexpr int kNoForecast = graph::DarkGray;

// The grid: 16 windows across, 4 methods down, then NAIVE's row.
constexpr int kGridLeft = 72, kCellWidth = 35, kGridTop = 118, kCellHeight = 42;
constexpr int kGridRows = 5;

// The colours of the program's first colour set (TEXT:YELLOW MENU:MAGENTA BACK:BLUE).
struct PictureColors {
  int backColor = graph::Blue, menuColor = graph::Magenta, textColor = graph::Yellow, outlineColor = graph::Brown;
};
const PictureColors& Colors() {
  static const PictureColors colors;
  return colors;
}

// A mean error short enough for a cell: one decimal below 100, none above.
std::string CellText(double error) { return Fixed(error, error < 99.95 ? 1 : 0); }

void Text(int x, int y, int color, int horiz, std::string_view text) {
  graph::SetColor(color);
  graph::SetTextJustify(horiz, graph::TopText);
  graph::OutTextXY(x, y, text);
}

// The outline is drawn after the bar on the same corners, so it covers the outermost pixels of the
// fill. The corners are inclusive.
void Box(int x1, int y1, int x2, int y2, int fill, int outline) {
  graph::SetFillStyle(graph::SolidFill, fill);
  graph::Bar(x1, y1, x2, y2);
  graph::SetColor(outline);
  graph::Rectangle(x1, y1, x2, y2);
}

using ErrorScale = engine::MeasureRange;

ErrorScale ScaleOf(const std::vector<engine::BacktestCell>& cells) { return engine::RangeOf(cells, engine::MeanErrorOf); }

void DrawTitle(const std::string& dataName) {
  const PictureColors& c = Colors();
  Box(0, 0, graph::GetMaxX(), 24, c.menuColor, c.outlineColor);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  Text(320, 8, c.textColor, graph::CenterText, "BACKTEST: HOW EACH METHOD AND WINDOW WOULD HAVE FORECAST");
  std::string name = std::filesystem::path(dataName).filename().string();
  Text(16, 36, c.textColor, graph::LeftText, "DATA FILE: " + name);
}

// The as-of quarters over all stocks and their dates.
void DrawAsOfRange() {
  int last = 0;
  for (int s = 1; s <= stock::stockCount; ++s) last = std::max(last, engine::AsOfQuartersOf(s).last);
  std::string text = "NO STOCK HAS THE 21 QUARTERS A BACKTEST NEEDS";
  if (last >= engine::kFirstAsOfQuarter)
    text = "AS OF " + engine::QuarterName(engine::quarterDate[engine::kFirstAsOfQuarter]) + " TO " +
           engine::QuarterName(engine::quarterDate[last]) + " (QUARTERS " + std::to_string(engine::kFirstAsOfQuarter) +
           " TO " + std::to_string(last) + "), EACH FORECAST ONE YEAR AHEAD";
  Text(16, 52, Colors().textColor, graph::LeftText, text);
  Text(16, 68, Colors().textColor, graph::LeftText,
       "EACH CELL: MEAN ERROR OF THE PROJECTED HIGH AND LOW, PERCENT OF THE PRICE");
}

// NAIVE (method 5, window 0) has the row under SP, from window 1's column on.
void CellOrigin(int method, int window, int& x, int& y) {
  x = kGridLeft + (std::max(window, 1) - 1) * kCellWidth;
  y = kGridTop + (method - 1) * kCellHeight;
}

int CellWidthOf(const engine::BacktestCell& cell) { return cell.Naive() ? engine::kSlots * kCellWidth : kCellWidth; }

void DrawAxes() {
  const PictureColors& c = Colors();
  Text(kGridLeft + 8 * kCellWidth, 86, c.textColor, graph::CenterText, "WINDOW (QUARTERS)");
  for (int w = 1; w <= engine::kSlots; ++w)
    Text(kGridLeft + (w - 1) * kCellWidth + kCellWidth / 2, 102, c.textColor, graph::CenterText, std::to_string(w));
  for (int m = engine::kMethodLN; m <= engine::kMethodNaive; ++m)
    Text(kGridLeft - 12, kGridTop + (m - 1) * kCellHeight + kCellHeight / 2 - 4, c.textColor, graph::RightText,
         MethodName(static_cast<int16_t>(m)));
}

void DrawCell(const engine::BacktestCell& cell, const ErrorScale& scale) {
  int x, y;
  CellOrigin(cell.method, cell.window, x, y);
  bool has = cell.figures.forecasts > 0;
  const BandColors& band = kBandColors[ErrorBand(cell.figures.MeanError(), scale.lo, scale.hi)];
  const int width = CellWidthOf(cell);
  Box(x, y, x + width - 1, y + kCellHeight - 1, has ? band.fill : kNoForecast, Colors().backColor);
  std::string text = has ? CellText(cell.figures.MeanError()) : "-";
  if (cell.Naive()) text = "NEXT YEAR LIKE THE LAST FOUR QUARTERS: " + text;
  // A number keeps a margin of 4 pixels inside its cell: the small font when the 8x8 one is too wide.
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  const bool small = graph::TextWidth(text) + 8 > width;
  if (small) graph::SetTextStyle(graph::SmallFont, graph::HorizDir, 4);
  Text(x + width / 2, y + kCellHeight / 2 - (small ? 6 : 4), has ? band.text : graph::LightGray, graph::CenterText,
       text);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
}

// What one strategy's signals earned with the best method and window, under the
// columns of kStrategyHeader.
constexpr const char* kStrategyHeader = "                BUYS  AT TARGET  NET %  HOLD %   SELLS  RIGHT";
std::string StrategyLine(const char* name, const engine::StrategyFigures& f) {
  // `text` at the right of `width` columns (or as it is when longer).
  auto right = [](const std::string& text, size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
  };
  std::string line = name;
  line.resize(std::max<size_t>(line.size(), 13), ' ');
  return line + " " + right(std::to_string(f.buys), 6) + " " + right(Fixed(f.buyTargetHit, 0), 8) + " % " +
         right(Fixed(f.buyNet, 1), 6) + " " + right(Fixed(f.buyHold, 1), 7) + " " + right(std::to_string(f.sells), 7) +
         " " + right(Fixed(f.sellRight, 0), 4) + " %";
}

void DrawBest(const std::vector<engine::BacktestCell>& cells) {
  int best = engine::BestCell(cells);
  int y = kGridTop + kGridRows * kCellHeight + 14;
  std::string text = "NO FORECASTS";
  if (best >= 0) {
    const engine::BacktestCell& b = cells[static_cast<size_t>(best)];
    int x, top;
    CellOrigin(b.method, b.window, x, top);
    // Outside the cell, so its colour stays as the legend says.
    graph::SetColor(graph::Magenta);
    graph::Rectangle(x - 1, top - 1, x + kCellWidth, top + kCellHeight);
    graph::Rectangle(x - 2, top - 2, x + kCellWidth + 1, top + kCellHeight + 1);
    text = "BEST FIT: " + std::string(MethodName(b.method)) + " OVER " + std::to_string(b.window) +
           " QUARTERS, MEAN ERROR " + Fixed(b.figures.MeanError(), 2) + " %, " +
           std::to_string(b.figures.forecasts) + " FORECASTS";
  }
  Text(16, y, Colors().textColor, graph::LeftText, text);
  if (best < 0) return;
  const engine::BacktestFigures& f = cells[static_cast<size_t>(best)].figures;
  Text(16, y + 16, Colors().textColor, graph::LeftText, kStrategyHeader);
  Text(16, y + 28, Colors().textColor, graph::LeftText, StrategyLine("FIXED BRACKET", f.fixedBracket));
  Text(16, y + 40, Colors().textColor, graph::LeftText, StrategyLine("FIXED RETURN", f.fixedReturn));
}

void DrawLegend(const ErrorScale& scale) {
  const PictureColors& c = Colors();
  int y = kGridTop + kGridRows * kCellHeight + 88;
  Text(16, y, c.textColor, graph::LeftText, "MEAN ERROR %, LOWER (LIGHTER) IS BETTER:");
  y += 16;
  double step = (scale.hi - scale.lo) / kBands;
  for (int b = 0; b < kBands; ++b) {
    int x = 16 + b * 124;
    Box(x, y, x + 20, y + 16, kBandColors[b].fill, c.textColor);
    std::string range = scale.any ? Fixed(scale.lo + b * step, 1) + "-" + Fixed(scale.lo + (b + 1) * step, 1)
                                  : std::string("-");
    Text(x + 26, y + 5, c.textColor, graph::LeftText, range);
  }
  y += 24;
  Box(16, y, 36, y + 16, kNoForecast, c.textColor);
  Text(42, y + 5, c.textColor, graph::LeftText, "NO FORECAST (NO STOCK WITH 21 QUARTERS)");
  Box(376, y, 396, y + 16, c.backColor, graph::Magenta);
  Text(402, y + 5, c.textColor, graph::LeftText, "BEST FIT");
}

// The order matters: the background colour is set before the screen is cleared with it, the scale
// is taken from all cells before the first is coloured, and the best cell's frame goes over the
// finished grid.
void Draw(const std::vector<engine::BacktestCell>& cells, const std::string& dataName) {
  graph::SetBkColor(Colors().backColor);
  graph::ClearDevice();
  DrawTitle(dataName);
  DrawAsOfRange();
  DrawAxes();
  ErrorScale scale = ScaleOf(cells);
  for (const engine::BacktestCell& cell : cells) DrawCell(cell, scale);
  DrawBest(cells);
  DrawLegend(scale);
}

}  // namespace

int ErrorBand(double error, double lo, double hi) { return engine::BandOf(error, lo, hi, kBands); }

bool WriteBacktestPicture(const std::vector<engine::BacktestCell>& cells, const std::string& dataName,
                          const std::string& path, std::string* error) {
  headless::Reset();
  headless::SetAdapter(graph::VGA);
  // The driver and the font are registered before InitGraph, so the graphics start with the
  // linked-in copies instead of files loaded from disk.
  graph::RegisterBGIdriver(&graph::EGAVGADriverProc);
  graph::RegisterBGIfont(&graph::SmallFontProc);
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
  // The result is kept in a variable because in BGI reading GraphResult resets it; a second call
  // for the message would no longer have the code.
  if (int result = graph::GraphResult(); result != graph::grOk) {
    if (error) *error = "the picture cannot be drawn: " + graph::GraphErrorMsg(result);
    return false;
  }
  Draw(cells, dataName);
  // The picture is written while the graphics screen is still open. The outcome is held until
  // after CloseGraph, so the screen is closed whether or not the file could be written.
  bool written = headless::WritePng(path, error);
  graph::CloseGraph();
  return written;
}

}  // namespace report
