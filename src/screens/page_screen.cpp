// The PAGE screen: the text grid, the computing of one page by screening the
// selection from the page's stored start, the rows with their colours and
// figures, the end-of-page messages, the highlight moved by clicks (a colour
// shift of 10) and paging back and forth. Pages are recomputed every time
// they are shown.
#include "screens/page_screen.h"

#include <array>
#include <string>

#include "data/selection.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "engine/forecast.h"
#include "engine/rejections.h"
#include "engine/screening.h"
#include "platform/graph/graph.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/draw.h"
#include "ui/format.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/round.h"
#include "ui/shift.h"

namespace screens {

namespace {

constexpr int kFirstRow = 6;        // text row of the first listed stock
constexpr int kRowsPerPage = 25;    // listed stocks on a full page
constexpr int kEndRow = kFirstRow + kRowsPerPage;  // rowIndex of a full page
constexpr int kHighlightDelta = 10; // colour shift of the highlight
constexpr std::size_t kLineLimit = 80;

// Page state, local to the screen's run.
struct PageState {
  int pageNumber = 1;                                   // 1..
  std::array<int16_t, stock::kStockRows + 2> pageStart{};  // [page]: selectedPosition where its screening began
  int rowIndex = kFirstRow;                             // next free text row, 6..31
  std::array<int16_t, kRowsPerPage + 1> rowStock{};     // [k]: selection position shown at text row k + 5
  int highlightRow = kFirstRow - 1;                     // the highlight covers text row highlightRow + 1
};

// The text grid in pixels.
struct Grid {
  int col = 26;  // round(GetMaxX / 25)
  int row = 13;  // round(work-area bottom / 37)
};

PageState page;
Grid grid;
engine::RejectionCounts pageRejections;  // stocks of the page's screening by what rejected them

constexpr std::size_t kReasonsWidth = 60;  // characters of the line of reasons under an empty page

using selection::selectedCount;
using selection::selectedPosition;

int TextY(int textRow) { return textRow * grid.row + 2; }

void LeftText(int x, int y, std::string_view text, int color) {
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetTextJustify(graph::LeftText, graph::BottomText);
  graph::SetColor(color);
  graph::OutTextXY(x, y, text);
}

void CentredText(int x, int y, std::string_view text, int color) {
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetTextJustify(graph::CenterText, graph::BottomText);
  graph::SetColor(color);
  graph::OutTextXY(x, y, text);
}

void ComputingMessage(int color) {
  CentredText(graph::GetMaxX() / 2, TextY(33), "COMPUTING RECOMMENDATIONS", color);
}

void DrawTitles() {
  const int X = graph::GetMaxX();
  const int y = graph::GetMaxY() - ui::controls.menu[ui::kMenuUtil].y2 - 6;
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::SetColor(graph::White);
  graph::OutTextXY(X / 4, y, vocab::tagSetTitle[selection::tagSet]);
  graph::OutTextXY(3 * X / 4, y, selection::industrySelectionTitle);
}

void DrawHeaders() {
  LeftText(grid.col, TextY(2), "                        FIXED     GROSS   NET    FIXED      GROSS   NET",
           graph::Yellow);
  LeftText(grid.col, TextY(3), "SYM   STOCK NAME       BRACKET     ROR    ROR    RETURN      ROR    ROR",
           graph::Yellow);
  std::string percents = "                         " + ui::FormatInteger(vocab::fixedBracketPercent) +
                         " %                     " + ui::FormatInteger(vocab::fixedReturnPercent) + " %";
  if (percents.size() > kLineLimit) percents.resize(kLineLimit);
  LeftText(grid.col, TextY(4), percents, graph::Yellow);
}

// One strategy's part of a row: BUY with the buy-case returns in light red,
// SELL with the sell-case returns in light cyan, NO ACTION alone.
struct StrategyFigures {
  std::string_view recommendation;
  double grossBuy, netBuy, grossSell, netSell;
};

void DrawStrategy(int firstCol, const StrategyFigures& f, int y) {
  const int x = firstCol * grid.col;
  if (f.recommendation == engine::kBuy || f.recommendation == engine::kSell) {
    const bool buy = f.recommendation == engine::kBuy;
    const int color = buy ? graph::LightRed : graph::LightCyan;
    LeftText(x, y, f.recommendation, color);
    LeftText(x + 3 * grid.col, y, ui::FormatFixed2(buy ? f.grossBuy : f.grossSell), color);
    LeftText(x + 5 * grid.col, y, ui::FormatFixed2(buy ? f.netBuy : f.netSell), color);
  } else {
    LeftText(x, y, f.recommendation, ui::colors.textColor);
  }
}

void DrawRow(int textRow) {
  const engine::StockForecast& f = engine::forecast;
  const int s = stock::currentStock;
  const int y = TextY(textRow);
  int nameColor = ui::colors.textColor;
  if (f.fixedBracketRecommendation == engine::kBuy && f.fixedReturnRecommendation == engine::kBuy) {
    nameColor = graph::LightRed;
  } else if (f.fixedBracketRecommendation == engine::kSell && f.fixedReturnRecommendation == engine::kSell) {
    nameColor = graph::LightCyan;
  }
  std::string label(stock::stockStore.stockSymbol[s].View());
  label.append(" ").append(stock::stockStore.stockName[s].View());
  LeftText(grid.col, y, label, nameColor);
  DrawStrategy(8, {f.fixedBracketRecommendation, f.fixedBracketGrossRorBuyCase, f.fixedBracketNetRorBuyCase,
                   f.fixedBracketGrossRorSellCase, f.fixedBracketNetRorSellCase}, y);
  DrawStrategy(16, {f.fixedReturnRecommendation, f.fixedReturnGrossRorBuyCase, f.fixedReturnNetRorBuyCase,
                    f.fixedReturnGrossRorSellCase, f.fixedReturnNetRorSellCase}, y);
}

void ShiftHighlight(int delta) {
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  const int r = page.highlightRow;
  ui::ShiftRect(delta, 3, r * grid.row + 1, ui::controls.forward.x1 - 3, (r + 1) * grid.row + 1);
}

// Screens from selectedPosition until 25 rows are listed or the selection is used up.
void ListQualifyingStocks() {
  for (;;) {
    stock::currentStock = selection::selectedStocks[selectedPosition];
    engine::ScreenStock();
    pageRejections.Count(engine::rejectedBy);
    if (Qualifies(engine::forecast.fixedBracketRecommendation, engine::forecast.fixedReturnRecommendation)) {
      DrawRow(page.rowIndex);
      page.rowStock[page.rowIndex - kFirstRow + 1] = selectedPosition;
      ++page.rowIndex;
    }
    ++selectedPosition;
    if (page.rowIndex == kEndRow || selectedPosition == selectedCount + 1) return;
  }
}

bool SelectionUsedUp() { return selectedPosition == selectedCount + 1; }

void EndOfPage() {
  const int x = graph::GetMaxX() / 2, y = TextY(page.rowIndex + 2);
  if (page.rowIndex == kFirstRow) {
    CentredText(x, y, "THERE ARE NO RECOMMENDATIONS", graph::White);
    if (pageRejections.Empty()) return;
    CentredText(x, TextY(page.rowIndex + 4), "REJECTED: " + pageRejections.Top(kReasonsWidth - 10), graph::White);
    CentredText(x, TextY(page.rowIndex + 5), "THE CRIT SCREEN (F4) CHANGES THE CRITERIA.", graph::White);
    return;
  }
  if (SelectionUsedUp()) {
    CentredText(x, y, "THERE ARE NO MORE RECOMMENDATIONS", graph::White);
  } else {
    CentredText(x, y, "PAGE FORWARD FOR MORE RECOMMENDATIONS", graph::White);
    ui::DrawButton(ui::controls.forward);
  }
  highlightedPosition = page.rowStock[1];
  page.highlightRow = kFirstRow - 1;
  ShiftHighlight(kHighlightDelta);
}

// Computes and draws page pageNumber, starting at selectedPosition.
void ComputePage() {
  page.rowIndex = kFirstRow;
  page.pageStart[page.pageNumber] = selectedPosition;
  pageRejections = {};
  ui::OpenFullFrame();
  grid.col = ui::RoundHalfAway(graph::GetMaxX() / 25.0);
  grid.row = ui::RoundHalfAway(ui::workArea.bottom / 37.0);
  if (selectedCount <= 0) {
    // Drawn in the frame's light blue, centred like the other end-of-page messages.
    CentredText(graph::GetMaxX() / 2, TextY(8), "THERE ARE NO MORE RECOMMENDATIONS", graph::LightBlue);
    return;
  }
  ComputingMessage(graph::LightRed);
  DrawTitles();
  DrawHeaders();
  ListQualifyingStocks();
  if (page.pageNumber > 1) ui::DrawButton(ui::controls.back);
  ComputingMessage(ui::colors.backColor);
  EndOfPage();
}

// A click on a listed row moves the highlight there.
void ClickOnRow() {
  const int r = (ui::clickY - ui::workArea.top) / grid.row;
  if (page.rowIndex == kFirstRow || ui::clickX >= ui::controls.forward.x1) return;
  if (r + 1 < kFirstRow || r + 1 >= page.rowIndex) return;
  ShiftHighlight(-kHighlightDelta);
  page.highlightRow = r;
  ShiftHighlight(kHighlightDelta);
  highlightedPosition = page.rowStock[r - 4];
}

constexpr ui::ScreenKeys kPageKeys{ui::kKeyF5, true};

// A click on a listed row moves the highlight; a click on nothing is used up.
bool OwnClick() {
  ClickOnRow();
  return ui::clickMissed == 1;
}

// One round of the input loop; true when the screen is left.
bool Round() {
  if (ui::BeginRound(ui::kWheelPages, OwnClick).over) return false;
  const uint8_t key = ui::PendingCommand;
  switch (ui::ActOnScreenKey(key, kPageKeys)) {
    case ui::SharedKey::stay: return false;
    case ui::SharedKey::leave: selectedPosition = highlightedPosition; return true;
    case ui::SharedKey::notShared: break;
  }
  if (key == ui::kKeyPgUp && page.pageNumber > 1) {
    --page.pageNumber;
    selectedPosition = page.pageStart[page.pageNumber];
    ComputePage();
  } else if (key == ui::kKeyPgDn && page.rowIndex == kEndRow && selectedPosition <= selectedCount) {
    ++page.pageNumber;
    ComputePage();
  }
  return false;
}

}  // namespace

bool Qualifies(std::string_view fixedBracketRecommendation, std::string_view fixedReturnRecommendation) {
  auto acts = [](std::string_view r) { return r == engine::kBuy || r == engine::kSell; };
  return acts(fixedBracketRecommendation) || acts(fixedReturnRecommendation);
}

void ShowPageScreen() {
  ui::SetMenuButton(ui::kMenuPage, 1);
  page = PageState{};
  selectedPosition = 1;
  highlightedPosition = 1;
  ComputePage();
  ui::RunInputLoop(Round);
  ui::SetMenuButton(ui::kMenuPage, 0);
}

}  // namespace screens
