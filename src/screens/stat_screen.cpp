// The STAT screen: the page of fixed texts and stock data, the evaluation
// figures (drawn again in the background colour to erase them), the two
// crossover charts and the input loop (paging, method and window changes).
//
// F8 prints the page and the screen goes on. Every round that began with a
// press waits for its release before the next round, so that a held button
// acts once.
#include "screens/stat_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/forecast.h"
#include "engine/projection.h"
#include "engine/rejections.h"
#include "data/selection.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "platform/graph/graph.h"
#include "screens/chart.h"
#include "ui/chart_mapping.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/draw.h"
#include "ui/format.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/round.h"

namespace screens {

namespace {

using engine::forecast;

constexpr int kSlot = engine::kSlots;  // every figure is of the latest slot

// What the screening rejects the stock shown by, under the method and window of
// its last evaluation ("" when nothing does): kept to be erased as it was drawn.
std::string rejectionShown;

// The evaluation of the stock shown, and what rejects it.
void Evaluate() {
  engine::EvaluateStock();
  rejectionShown = engine::RejectionName(engine::ScreeningRejection());
}

// ---- text placement ----

void SetPageText() {
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetTextJustify(graph::LeftText, graph::BottomText);
}

// Draws `text` at (a col, b row) of the work area.
void TextAt(double a, int b, const std::string& text) {
  graph::OutTextXY(static_cast<int>(a * statGrid.col), b * statGrid.row, text);
}

std::string Money(double v) { return ui::FormatFixed2(v) + "$"; }
std::string Percent(double v) { return ui::FormatFixed2(v) + "%"; }

double CurrentPrice() { return engine::quarterPrice[stock::lastQuarter]; }

// ---- fixed texts ----

struct FixedText {
  int a, b;          // position: a col, b row
  const char* text;  // drawn as it stands
};

// clang-format off
constexpr FixedText kFixedTexts[] = {
  { 1, 10, "FIXED BRACKET -----> "   },
  { 1, 11, "VARIABLE ROR ------> "   },
  { 1, 12, "SELLING PRICE -----> "   },
  { 1, 13, "PURCHASE PRICE ----> "   },
  { 1, 14, "RECOMMENDATION ---->   " },
  {13, 10, "FIXED ROR ---------> "   },
  {13, 11, "VARIABLE BRACKET --> "   },
  {13, 12, "SELLING PRICE -----> "   },
  {13, 13, "PURCHASE PRICE ----> "   },
  {13, 14, "RECOMMENDATION ---->   " },
  { 8, 18, "GROSS ROR"               },
  {20, 18, "GROSS ROR"               },
  { 8, 21, "NET ROR"                 },
  {20, 21, "NET ROR"                 },
  { 1, 28, "PRICE PROJECTION ERRORS" },
  { 1, 29, "LAST YEAR HIGH ------>"  },
  { 1, 30, "LAST YEAR LOW ------->"  },
  { 1, 31, "8 QTR AVERAGE HIGH -->"  },
  { 1, 32, "8 QTR AVERAGE LOW --->"  },
};
// clang-format on

void DrawStockHeading() {
  const int s = stock::currentStock;
  const stock::StockStore& st = stock::stockStore;
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 2);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  TextAt(13, 2, std::string(ShownStockName(st.stockName[s].View())));
  SetPageText();
  TextAt(1, 2, "SYMBOL = " + std::string(st.stockSymbol[s].View()));
  TextAt(1, 3, std::string(vocab::IndustryNameOf(st.industryCode[s].View())));
}

void DrawDatedTexts() {
  const std::string d1 = ui::FormatFixed2(stock::lastQuarterDate + 1.0);
  const std::string d0 = ui::FormatFixed2(stock::lastQuarterDate);
  TextAt(7, 5, d1 + " PROJECTED HIGH ---->");
  TextAt(7, 6, d1 + " PROJECTED LOW ----->");
  TextAt(7, 7, d0 + " CURRENT PRICE ----->");
  TextAt(16, 7, Money(CurrentPrice()));
  TextAt(7, 8, d0 + " PE RATIO ---------->");
  TextAt(17, 8, ui::FormatInteger(stock::stockStore.peRatio[stock::currentStock][stock::lastQuarter]));
}

void DrawStockFigures() {
  const int s = stock::currentStock;
  const stock::StockStore& st = stock::stockStore;
  TextAt(8, 10, Percent(vocab::fixedBracketPercent));
  TextAt(20, 10, Percent(vocab::fixedReturnPercent));
  TextAt(12, 28, "EST. TAX AND COMM. -----> " + Percent(vocab::criterionMax[vocab::kTaxAndCommission]));
  TextAt(12, 30, "CHANGE FROM LAST QTR ---> " + Percent(st.lastQuarterChange[s]));
  TextAt(12, 31, "CHANGE FROM LAST YEAR --> " + Percent(st.lastYearChange[s]));
  TextAt(12, 32, "AVG GROWTH PER YEAR ----> " + Percent(st.growthPerYear[s]));
}

void DrawFixedTexts() {
  graph::SetColor(ui::colors.textColor);
  DrawStockHeading();
  SetPageText();
  DrawDatedTexts();
  for (const FixedText& t : kFixedTexts) TextAt(t.a, t.b, t.text);
  DrawStockFigures();
  graph::SetColor(graph::White);
  // The titles sit on the last full text row of the screen, between text row
  // 32 and the border: text row 33 would run past the bottom of a VGA screen.
  const int titleY = graph::GetMaxY() - ui::workArea.top;
  graph::OutTextXY(3 * statGrid.col, titleY, std::string(vocab::tagSetTitle[selection::tagSet]));
  graph::OutTextXY(15 * statGrid.col, titleY, selection::industrySelectionTitle);
}

// ---- evaluation figures ----

// The colour of a figure: its own, or the current one while erasing.
struct FigureColor {
  bool erase = false;     // draw everything in the current colour
  int eraseColor = 0;     // the current colour when erasing
  void Use(int own) const { graph::SetColor(erase ? eraseColor : own); }
};

struct StrategyRor {
  std::string_view recommendation;  // of the strategy
  double sellPrice;                 // the strategy's selling price at slot 16
  double grossBuy, netBuy;          // buy-case returns
  double grossSell, netSell;        // sell-case returns
};

// Gross ROR at (a col, 19 row) and net at (a col, 22 row), the pair and the
// colour chosen by the recommendation; nothing for an unknown text.
void DrawStrategyRor(int a, const StrategyRor& r, const FigureColor& color) {
  bool sellCase;
  int own = ui::colors.textColor;
  if (r.recommendation == engine::kBuy) {
    sellCase = false;
    own = graph::LightRed;
  } else if (r.recommendation == engine::kSell) {
    sellCase = true;
    own = graph::LightCyan;
  } else if (r.recommendation == engine::kNoAction) {
    sellCase = CurrentPrice() > r.sellPrice;
  } else {
    return;
  }
  color.Use(own);
  TextAt(a, 19, Percent(sellCase ? r.grossSell : r.grossBuy));
  TextAt(a, 22, Percent(sellCase ? r.netSell : r.netBuy));
}

void ZeroPricesAfterCrossover() {
  if (!forecast.crossoverError) return;
  forecast.projectedHigh[kSlot] = forecast.projectedLow[kSlot] = 0.0;
  forecast.fixedBracketBuyPrice[kSlot] = forecast.fixedBracketSellPrice[kSlot] = 0.0;
  forecast.fixedReturnBuyPrice[kSlot] = forecast.fixedReturnSellPrice[kSlot] = 0.0;
}

}  // namespace

void ShowStatisticsFigures(bool erase) {
  ZeroPricesAfterCrossover();
  const engine::StockForecast& f = forecast;
  const FigureColor color{erase, graph::GetColor()};
  SetPageText();
  color.Use(ui::colors.textColor);
  TextAt(16, 5, Money(f.projectedHigh[kSlot]));
  TextAt(16, 6, Money(f.projectedLow[kSlot]));
  TextAt(8, 11, Percent(f.variableRor[kSlot]));
  TextAt(8, 12, Money(f.fixedBracketSellPrice[kSlot]));
  TextAt(8, 13, Money(f.fixedBracketBuyPrice[kSlot]));
  TextAt(20, 11, Percent(f.variableBracket[kSlot]));
  TextAt(20, 12, Money(f.fixedReturnSellPrice[kSlot]));
  TextAt(20, 13, Money(f.fixedReturnBuyPrice[kSlot]));
  TextAt(8, 29, Percent(f.highError[kSlot]));
  TextAt(8, 30, Percent(f.lowError[kSlot]));
  TextAt(8, 31, Percent(f.averageHighError));
  TextAt(8, 32, Percent(f.averageLowError));
  color.Use(RecommendationColor(f.fixedBracketRecommendation));
  TextAt(8, 14, std::string(f.fixedBracketRecommendation));
  color.Use(RecommendationColor(f.fixedReturnRecommendation));
  TextAt(20, 14, std::string(f.fixedReturnRecommendation));
  DrawStrategyRor(20,
                  {f.fixedReturnRecommendation, f.fixedReturnSellPrice[kSlot], f.fixedReturnGrossRorBuyCase,
                   f.fixedReturnNetRorBuyCase, f.fixedReturnGrossRorSellCase, f.fixedReturnNetRorSellCase},
                  color);
  DrawStrategyRor(8,
                  {f.fixedBracketRecommendation, f.fixedBracketSellPrice[kSlot], f.fixedBracketGrossRorBuyCase,
                   f.fixedBracketNetRorBuyCase, f.fixedBracketGrossRorSellCase, f.fixedBracketNetRorSellCase},
                  color);
  // Below the recommendations: why the screening (PAGE, TAG) passes the stock by.
  color.Use(ui::colors.textColor);
  if (!rejectionShown.empty()) TextAt(1, 15, "REJECTED BY -------> " + rejectionShown);
}

std::string_view ShownStockName(std::string_view name) {
  const std::size_t at = name.find("  ");
  if (at == std::string_view::npos || at == 0) return name;
  return name.substr(0, at + 1);  // the first n characters, n the 1-based position of the pair
}

// ---- crossover charts ----

void RoundChartRange(double& yMin, double& yMax) {
  for (int i = 1; i <= 4; ++i) {
    const double down = std::trunc(yMin - i);
    if (std::fmod(down, 4.0) == 0.0) yMin = down;
  }
  for (int i = 1; i <= 4; ++i) {
    const double up = std::trunc(yMax + i);
    if (std::fmod(up, 4.0) == 0.0) yMax = up;
  }
}

namespace {

struct ChartBox {
  int left, top, right, bottom;  // absolute screen pixels
};

ChartBox ChartBoxOf(int side) {
  const int c = statGrid.col, r = statGrid.row;
  return side == 0 ? ChartBox{2 * c, 17 * r, 7 * c, 27 * r} : ChartBox{14 * c, 17 * r, 19 * c, 27 * r};
}

// The price marks of one strategy: its purchase and selling price at slot 16.
struct StrategyPrices {
  double buy, sell;
};

StrategyPrices StrategyOf(int side) {
  if (side == 0) return {forecast.fixedBracketBuyPrice[kSlot], forecast.fixedBracketSellPrice[kSlot]};
  return {forecast.fixedReturnBuyPrice[kSlot], forecast.fixedReturnSellPrice[kSlot]};
}

void HLine(double xa, double xb, double y) { graph::Line(ui::ToScreenX(xa), ui::ToScreenY(y), ui::ToScreenX(xb), ui::ToScreenY(y)); }

void DrawChartScale(double yMin, double yMax) {
  const int X = graph::GetMaxX();
  const int tick = X / 90, off = X / 70;
  const int x0 = ui::ToScreenX(ui::chartMapping.xMin);
  const int step = ui::chartMapping.gridStep;
  graph::SetColor(graph::White);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  for (double t = yMin; t < yMax + 1; t += step) graph::Line(x0 + 3 * tick, ui::ToScreenY(t), x0 + 4 * tick, ui::ToScreenY(t));
  graph::SetTextStyle(graph::SmallFont, graph::HorizDir, 4);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  for (double t = yMin; t < yMax + 1; t += step) graph::OutTextXY(x0 + off, ui::ToScreenY(t), ui::FormatWhole(t));
}

void DrawChartMarks(const StrategyPrices& prices) {
  const double d = stock::lastQuarterDate;
  const double high = forecast.projectedHigh[kSlot], low = forecast.projectedLow[kSlot];
  graph::SetColor(graph::Yellow);
  graph::Line(ui::ToScreenX(d), ui::ToScreenY(low), ui::ToScreenX(d), ui::ToScreenY(high));
  HLine(d - 0.25, d + 0.25, low);
  HLine(d - 0.25, d + 0.25, high);
  graph::SetColor(graph::LightRed);
  graph::Circle(ui::ToScreenX(d), ui::ToScreenY(CurrentPrice()), 3);
  HLine(d - 0.15, d + 0.15, CurrentPrice());
  graph::SetColor(graph::LightCyan);
  HLine(d - 0.25, d + 0.25, prices.buy);
  HLine(d - 0.25, d + 0.25, prices.sell);
}

}  // namespace

void DrawCrossoverChart(int side) {
  const ChartBox box = ChartBoxOf(side);
  ui::FullScreenViewport(graph::ClipOn);
  graph::SetColor(graph::LightRed);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  graph::SetFillStyle(graph::SolidFill, graph::DarkGray);
  ui::FillBox(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1);
  graph::SetViewPort(box.left, box.top, box.right, box.bottom, graph::ClipOn);
  const int width = 5 * statGrid.col, height = 10 * statGrid.row;
  if (forecast.crossoverError) {
    graph::SetTextStyle(graph::SmallFont, graph::HorizDir, 5);
    graph::SetTextJustify(graph::CenterText, graph::CenterText);
    graph::OutTextXY(width / 2, 30, "CROSSOVER ERROR");
    return;
  }
  const StrategyPrices prices = StrategyOf(side);
  const double xMin = stock::lastQuarterDate - 1.0, xMax = stock::lastQuarterDate + 1.0;
  double yMin = std::min(prices.buy, forecast.projectedLow[kSlot]);
  double yMax = std::max(prices.sell, forecast.projectedHigh[kSlot]);
  yMin = std::min(yMin, CurrentPrice());
  yMax = std::max(yMax, CurrentPrice());
  RoundChartRange(yMin, yMax);
  const int16_t gridStep = yMax - yMin > 40 ? 10 : 5;
  ui::chartMapping = {xMin, yMax, (width - 12) / (xMax - xMin), (height - 26) / (yMax - yMin), 6, 14, gridStep};
  DrawChartScale(yMin, yMax);
  DrawChartMarks(prices);
}

// ---- the input loop ----

namespace {

using selection::selectedCount;
using selection::selectedPosition;

// Keeps the settings the buttons show within their groups.
void HoldSettings() {
  if (engine::projectionMethod < 1 || engine::projectionMethod > ui::kMethodCount) engine::projectionMethod = 1;
  if (engine::projectionWindow < 1 || engine::projectionWindow > ui::kNumberCount) engine::projectionWindow = 12;
  for (int i = 1; i <= ui::kMethodCount; ++i) ui::controls.method[i].selected = i == engine::projectionMethod;
  for (int i = 1; i <= ui::kNumberCount; ++i) ui::controls.number[i].selected = i == engine::projectionWindow;
}

void DrawCharts() {
  DrawCrossoverChart(0);
  DrawCrossoverChart(1);
  ui::SelectFullArea();
}

// Erases the figures of the last evaluation, evaluates again and shows the new ones.
void Reevaluate() {
  graph::SetColor(ui::colors.backColor);
  ShowStatisticsFigures(true);
  Evaluate();
  graph::SetColor(ui::colors.textColor);
  ShowStatisticsFigures(false);
}

void ChangeMethod(bool fromKey) {
  ui::typedChar = 0;
  ui::Button* group = ui::controls.method.data();
  group[engine::projectionMethod].selected = 0;
  ui::DrawButton(group[engine::projectionMethod]);
  if (fromKey) {
    engine::projectionMethod = static_cast<int16_t>(engine::projectionMethod % ui::kMethodCount + 1);
  } else {
    for (int i = 1; i <= ui::kMethodCount; ++i) {
      const ui::Button& b = group[i];
      if (b.x1 < ui::clickX && ui::clickX < b.x2 && b.y1 < ui::clickY && ui::clickY < b.y2)
        engine::projectionMethod = static_cast<int16_t>(i);
    }
  }
  group[engine::projectionMethod].selected = 1;
  ui::DrawButton(group[engine::projectionMethod]);
  Reevaluate();
  ui::WaitForRelease();
  DrawCharts();
}

void ChangeWindow(uint8_t key) {
  ui::Button* column = ui::controls.number.data();
  int16_t& w = engine::projectionWindow;
  column[w].selected = 0;
  ui::DrawButton(column[w]);
  graph::SetColor(ui::colors.backColor);
  ShowStatisticsFigures(true);
  if (key == ui::kKeyUp) {
    w = static_cast<int16_t>(w == 1 ? ui::kNumberCount : w - 1);
  } else if (key == ui::kKeyDown) {
    w = static_cast<int16_t>(w == ui::kNumberCount ? 1 : w + 1);
  } else {
    for (int i = 1; i <= ui::kNumberCount; ++i)
      if (column[i].y1 < ui::clickY && ui::clickY < column[i].y2) w = static_cast<int16_t>(i);
  }
  column[w].selected = 1;
  ui::DrawButton(column[w]);
  Evaluate();
  graph::SetColor(ui::colors.textColor);
  ShowStatisticsFigures(false);
  DrawCharts();
  ui::WaitForRelease();
}

// PgUp and PgDn: the page button shown pressed until released, then the next
// (or previous) stock of the selection, wrapping round at both ends.
void Page(ui::Button& button, int step) {
  button.selected = 1;
  ui::DrawButton(button);
  ui::WaitForRelease();
  button.selected = 0;
  ui::DrawButton(button);
  int p = selectedPosition + step;
  if (p > selectedCount) p = 1;
  if (p < 1) p = selectedCount;
  selectedPosition = static_cast<int16_t>(p);
  ui::PendingCommand = ui::kKeyF3;
}

constexpr ui::ScreenKeys kStatKeys{ui::kKeyF3, true};

// One round of the input loop; true when the screen is left.
bool Round() {
  // A click on nothing is used up.
  const ui::RoundInput input = ui::BeginRound(ui::kWheelPages, [] { return ui::clickMissed == 1; });
  if (input.over) return false;
  const uint8_t key = ui::PendingCommand;
  switch (ui::ActOnScreenKey(key, kStatKeys)) {
    case ui::SharedKey::stay: return false;
    case ui::SharedKey::leave: return true;
    case ui::SharedKey::notShared: break;
  }
  if (key == ui::kKeyHome || key == ui::kKeyEnd) {
    // The first or the last selected stock, shown afresh unless it shows already.
    const int position = key == ui::kKeyHome ? 1 : selectedCount;
    if (position == selectedPosition) return false;
    selectedPosition = static_cast<int16_t>(position);
    ui::PendingCommand = ui::kKeyF3;
    return true;
  }
  if (key == ui::kKeyPgDn) {
    Page(ui::controls.forward, +1);
    return true;
  }
  if (key == ui::kKeyPgUp) {
    Page(ui::controls.back, -1);
    return true;
  }
  if (ui::typedChar == 'F' || ui::typedChar == 'f') {
    ChangeMethod(input.keyed);
  } else if (key == ui::kKeyUp || key == ui::kKeyDown || key == ui::kNumberClick) {
    ChangeWindow(key);
  }
  return false;
}

void DrawPage() {
  ui::OpenFullFrame();
  ui::DrawButton(ui::controls.forward);
  ui::DrawButton(ui::controls.back);
  ui::DrawNumberColumn();
  ui::DrawMethodGroup();
  statGrid.col = ui::RoundHalfAway(graph::GetMaxX() / 25.0);
  statGrid.row = ui::RoundHalfAway(graph::GetMaxY() / 35.0);
  DrawFixedTexts();
  graph::SetColor(ui::colors.textColor);
  ShowStatisticsFigures(false);
  DrawCharts();
}

}  // namespace

void ShowStatScreen() {
  ui::SetMenuButton(ui::kMenuStat, 1);
  if (selectedCount < 1) {
    // Nothing to show: back to the list.
    ui::SetMenuButton(ui::kMenuStat, 0);
    ui::PendingCommand = ui::kKeyF1;
    return;
  }
  if (selectedPosition < 1 || selectedPosition > selectedCount) selectedPosition = 1;
  HoldSettings();
  stock::currentStock = selection::selectedStocks[selectedPosition];
  Evaluate();
  DrawPage();
  ui::RunInputLoop(Round);
  ui::SetMenuButton(ui::kMenuStat, 0);
}

}  // namespace screens
