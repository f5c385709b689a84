// The PLOT screen: the full redraw in SINGLE and DUAL, paging through the
// selected stocks, the changes of chart kind and layout (full redraws) and of
// method, style and window (only the overlay and the REC text change), and
// the input loop, where F8 prints the screen.
#include "screens/plot_screen.h"

#include <algorithm>

#include "engine/forecast.h"
#include "engine/projection.h"
#include "data/selection.h"
#include "data/stockstore.h"
#include "screens/chart.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/round.h"

namespace screens {

namespace {

using selection::selectedCount;
using selection::selectedPosition;

bool IsDual() { return plotLayout == kLayoutDual; }

// ---- evaluation of the stock of a pane ----

void UseSelectedStock() {
  // Hold the position within the list, so a stale value cannot read past it.
  if (selectedPosition < 1 || selectedPosition > selectedCount) selectedPosition = 1;
  stock::currentStock = selection::selectedStocks[selectedPosition];
}

void UseStockOf(Pane pane) {
  if (pane == Pane::kBottom) {
    stock::currentStock = static_cast<int16_t>(stock::stockCount + 1);  // the industry composite
  } else {
    UseSelectedStock();
  }
}

// Sets the pane's stock, evaluates it, computes its scale and makes its pane
// the viewport, so that the overlay drawn on screen can be erased or redrawn.
void PreparePane(Pane pane) {
  UseStockOf(pane);
  engine::EvaluateStock();
  ComputeChartScale();
  if (pane == Pane::kTop) {
    ui::SelectUpperArea();
  } else {
    ui::SelectLowerArea();
  }
}

// Runs `draw` for the SINGLE chart (with the results on screen when
// `evaluate` is false) or, in DUAL, for the top and then the bottom pane.
template <typename Draw> void ForEachPane(bool evaluate, Draw draw) {
  if (!IsDual()) {
    if (evaluate) {
      UseSelectedStock();
      engine::EvaluateStock();
      ComputeChartScale();
    }
    draw();
    return;
  }
  for (Pane pane : {Pane::kTop, Pane::kBottom}) {
    PreparePane(pane);
    draw();
  }
}

// ---- full redraw ----

// The page buttons and the number column, drawn after a frame whose border
// runs along their left edges.
void DrawRightColumn() {
  ui::DrawButton(ui::controls.forward);
  ui::DrawButton(ui::controls.back);
  ui::DrawNumberColumn();
}

void DrawSingle() {
  UseSelectedStock();
  engine::EvaluateStock();
  ComputeChartScale();
  ui::OpenFullFrame();
  DrawRightColumn();
  ui::DrawMethodGroup();
  ui::DrawLayoutGroup();
  ui::DrawKindGroup();
  DrawChart();
}

void DrawTopPane() {
  UseSelectedStock();
  engine::EvaluateStock();
  ComputeChartScale();
  ui::OpenUpperFrame();
  DrawRightColumn();  // after paging nothing else would mend their edges
  ui::DrawLayoutGroup();
  ui::DrawKindGroup();
  ui::DrawMethodGroup();
  DrawChart();
}

void DrawBottomPane() {
  UseStockOf(Pane::kBottom);
  engine::EvaluateStock();
  ComputeChartScale();
  ui::OpenLowerFrame();
  DrawRightColumn();
  DrawChart();
}

// SINGLE, or DUAL: both panes, or only the top one after paging.
void DrawPanes() {
  if (!IsDual()) {
    DrawSingle();
    return;
  }
  if (plotPane == Pane::kTop) {
    DrawTopPane();  // after paging: the composite below stays as it is
  } else {
    plotPane = Pane::kTop;
    DrawTopPane();
    plotPane = Pane::kBottom;
    DrawBottomPane();
  }
  plotPane = Pane::kTop;
  UseSelectedStock();
  engine::EvaluateStock();
  ui::SelectUpperArea();
}

// Entry, paging, kind and layout changes: the press that asked for it ends first.
void FullRedraw() {
  ui::WaitForRelease();
  DrawPanes();
}

// ---- settings ----

// The button of a group strictly under the press, 0 when none is.
template <std::size_t N> int ClickedButton(const std::array<ui::Button, N>& group) {
  for (std::size_t k = 1; k < N; ++k) {
    const ui::Button& b = group[k];
    if (b.x1 < ui::clickX && ui::clickX < b.x2 && b.y1 < ui::clickY && ui::clickY < b.y2) return static_cast<int>(k);
  }
  return 0;
}

// Moves the pressed button of a group from `from` to `to` and redraws both.
template <std::size_t N> void MoveSelection(std::array<ui::Button, N>& group, int from, int to) {
  group[from].selected = 0;
  ui::DrawButton(group[from]);
  group[to].selected = 1;
  ui::DrawButton(group[to]);
}

// Marks the new value of a group that a full redraw will draw.
template <std::size_t N> void MarkSelection(std::array<ui::Button, N>& group, int from, int to) {
  group[from].selected = 0;
  group[to].selected = 1;
}

int NextMethod() {
  const int m = engine::projectionMethod;
  if (IsDual()) return m == engine::kMethodLN ? engine::kMethodLS : m == engine::kMethodLS ? engine::kMethodAV : engine::kMethodLN;
  return m % engine::kMethodSP + 1;
}

void ChangeMethod(bool fromClick) {
  const int next = fromClick ? ClickedButton(ui::controls.method) : NextMethod();
  if (next == 0) return;
  ForEachPane(IsDual(), EraseRecommendation);
  const int old = std::clamp<int>(engine::projectionMethod, 1, ui::kMethodCount);
  engine::projectionMethod = static_cast<int16_t>(next);
  MoveSelection(ui::controls.method, old, next);
  ForEachPane(true, DrawRecommendation);
}

void ChangeStyle(bool fromClick) {
  const int next = fromClick ? ClickedButton(ui::controls.style) : plotStyle % kStyleOff + 1;
  if (next == 0) return;
  ForEachPane(IsDual(), [] { DrawProjectionOverlay(true); });
  const int old = std::clamp<int>(plotStyle, 1, ui::kStyleCount);
  plotStyle = static_cast<int16_t>(next);
  MoveSelection(ui::controls.style, old, next);
  ForEachPane(IsDual(), [] { DrawProjectionOverlay(false); });
}

// The number button whose rows strictly contain the press, 0 when none does.
int ClickedWindow() {
  for (int k = 1; k <= ui::kNumberCount; ++k) {
    const ui::Button& b = ui::controls.number[k];
    if (b.y1 < ui::clickY && ui::clickY < b.y2) return k;
  }
  return 0;
}

void ChangeWindow(int next) {
  if (next == 0) return;
  ForEachPane(IsDual(), EraseRecommendation);
  const int old = std::clamp<int>(engine::projectionWindow, 1, ui::kNumberCount);
  engine::projectionWindow = static_cast<int16_t>(next);
  MoveSelection(ui::controls.number, old, next);
  ForEachPane(true, DrawRecommendation);
}

void ChangeKind(bool fromClick) {
  const int next = fromClick ? ClickedButton(ui::controls.kind) : plotKind % kPlotPe + 1;
  if (next == 0) return;
  MarkSelection(ui::controls.kind, std::clamp<int>(plotKind, 1, ui::kKindCount), next);
  plotKind = static_cast<int16_t>(next);
  plotPane = Pane::kBoth;
  FullRedraw();
}

void ChangeLayout(bool fromClick) {
  const int next = fromClick ? ClickedButton(ui::controls.layout) : (IsDual() ? kLayoutSingle : kLayoutDual);
  if (next == 0) return;
  MarkSelection(ui::controls.layout, std::clamp<int>(plotLayout, 1, ui::kLayoutCount), next);
  plotLayout = static_cast<int16_t>(next);
  plotPane = Pane::kBoth;
  FullRedraw();
}

// ---- paging ----

// Shows a page button pressed until the mouse button is released.
void FlashPageButton(ui::Button& button) {
  button.selected = 1;
  ui::DrawButton(button);
  ui::WaitForRelease();
  button.selected = 0;
  ui::DrawButton(button);
}

void Page(int step) {
  FlashPageButton(step > 0 ? ui::controls.forward : ui::controls.back);
  const int count = std::max<int>(selectedCount, 1);
  int position = selectedPosition + step;
  if (position > count) position = 1;
  if (position < 1) position = count;
  selectedPosition = static_cast<int16_t>(position);
  FullRedraw();
}

// Home and End: the first or the last selected stock, drawn unless it shows already.
void GoTo(int position) {
  if (position < 1 || position == selectedPosition) return;
  selectedPosition = static_cast<int16_t>(position);
  FullRedraw();
}

// ---- input ----

constexpr ui::ScreenKeys kPlotKeys{ui::kKeyF2, true};

// Acts on an extended key or a click command.
void ActOnCommand(uint8_t key) {
  switch (key) {
    case ui::kKeyPgDn: Page(1); break;
    case ui::kKeyPgUp: Page(-1); break;
    case ui::kKeyHome: GoTo(1); break;
    case ui::kKeyEnd: GoTo(selectedCount); break;
    case ui::kKeyUp: ChangeWindow(engine::projectionWindow <= 1 ? ui::kNumberCount : engine::projectionWindow - 1); break;
    case ui::kKeyDown: ChangeWindow(engine::projectionWindow >= ui::kNumberCount ? 1 : engine::projectionWindow + 1); break;
    case ui::kNumberClick: ChangeWindow(ClickedWindow()); break;
    default: break;          // every other key: nothing
  }
}

// Acts on a letter typed or produced by a click on a group.
void ActOnLetter(uint8_t letter, bool fromClick) {
  switch (letter) {
    case 'P': case 'p': ChangeKind(fromClick); break;
    case 'M': case 'm': ChangeLayout(fromClick); break;
    case 'F': case 'f': ChangeMethod(fromClick); break;
    case 'S': case 's':
      if (plotKind == kPlotHilo) ChangeStyle(fromClick);
      break;
    default: break;
  }
}

// One round of the input loop; true when the screen is left.
bool Round() {
  // A click on nothing is used up: the screen keeps waiting.
  const ui::RoundInput input = ui::BeginRound(ui::kWheelPages, [] { return ui::clickMissed == 1; });
  if (input.over) return false;
  const uint8_t key = ui::PendingCommand;
  switch (ui::ActOnScreenKey(key, kPlotKeys)) {
    case ui::SharedKey::stay: return false;
    case ui::SharedKey::leave: return true;
    case ui::SharedKey::notShared: break;
  }
  if (key != 0) {
    ActOnCommand(key);
  } else {
    ActOnLetter(ui::typedChar, input.clicked && !input.keyed);
  }
  return false;
}

}  // namespace

void RedrawPlot() { DrawPanes(); }

void ResetPlotSettings() {
  plotKind = kPlotHilo;
  plotStyle = kStyleLine;
  plotLayout = kLayoutSingle;
  plotPane = Pane::kBoth;
}

void ShowPlotScreen() {
  ui::SetMenuButton(ui::kMenuPlot, 1);
  if (selectedCount < 1) {
    // Nothing to chart: back to the list.
    ui::SetMenuButton(ui::kMenuPlot, 0);
    ui::PendingCommand = ui::kKeyF1;
    return;
  }
  plotPane = Pane::kBoth;
  FullRedraw();
  ui::RunInputLoop(Round);
  ui::SetMenuButton(ui::kMenuPlot, 0);
}

}  // namespace screens
