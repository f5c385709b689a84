// The INDS screen: the 28 industry boxes with their shadows, the toggling
// rules and the title, the mouse and the paging keys, and leaving it, which
// rebuilds the selection list and the industry composite or refuses a choice
// that leaves no stock selected.
//
// The boxes are drawn in screen coordinates on the whole screen. A click that
// hits no box toggles nothing. Every round that began with a press waits for
// its release, so that a held button acts once.
#include "screens/industry_screen.h"

#include <string>

#include "engine/composite.h"
#include "data/selection.h"
#include "data/stockstore.h"
#include "data/vocabulary.h"
#include "platform/graph/graph.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/round.h"

namespace screens {

namespace {

using selection::industrySelected;
constexpr int kAll = vocab::kAllIndustries;

enum class Look { kRaised, kRaisedWithShadow, kSelected };

void DrawIndustryBox(int k, Look look) {
  const IndustryBox b = IndustryBoxOf(k, graph::GetMaxX(), graph::GetMaxY());
  ui::FullScreenViewport(graph::ClipOn);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  if (look == Look::kRaisedWithShadow) {
    graph::SetColor(ui::colors.backColor == graph::LightGray ? graph::LightBlue : graph::LightGray);
    graph::Rectangle(b.x1 + 2, b.y1 + 2, b.x2 + 2, b.y2 + 2);
  }
  const bool selected = look == Look::kSelected;
  graph::SetFillStyle(graph::SolidFill, selected ? ui::colors.textColor : ui::colors.menuColor);
  graph::SetColor(graph::LightRed);
  ui::FillBox(b.x1, b.y1, b.x2, b.y2);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::SetColor(selected ? ui::colors.menuColor : ui::colors.textColor);
  graph::OutTextXY((b.x2 - b.x1) / 2 + b.x1, (b.y2 - b.y1) / 2 + b.y1, vocab::IndustryTable[k].industryName);
}

void DrawAsFlagged(int k) { DrawIndustryBox(k, industrySelected[k] == 1 ? Look::kSelected : Look::kRaised); }

void Select(int k, uint8_t flag) {
  industrySelected[k] = flag;
  DrawAsFlagged(k);
}

void UpdateTitle() {
  int count = 0;
  for (int i = 1; i <= vocab::kRealIndustries; ++i) {
    if (industrySelected[i] != 1) continue;
    ++count;
    selection::industrySelectionTitle = std::string(vocab::IndustryTable[i].industryName);
  }
  if (count == 0) {
    Select(kAll, 1);
    selection::industrySelectionTitle = "ALL INDUSTRIES";
  } else if (count > 1) {
    selection::industrySelectionTitle = "MULTI INDUSTRIAL";
  }
}

// The box under (x, y), 0 when there is none.
int BoxAt(int x, int y) {
  int hit = 0;
  for (int k = 1; k <= vocab::kIndustries; ++k) {
    const IndustryBox b = IndustryBoxOf(k, graph::GetMaxX(), graph::GetMaxY());
    if (b.x1 <= x && x <= b.x2 && b.y1 <= y && y <= b.y2) hit = k;
  }
  return hit;
}

int Neighbour(int k, int step) {
  k += step;
  if (k < 1) return vocab::kIndustries;
  if (k > vocab::kIndustries) return 1;
  return k;
}

// PgUp / PgDn: the current box is clicked and the choice moves on to its
// neighbour, which ends chosen.
void MoveToNeighbour(int step) {
  const int next = Neighbour(currentIndustry, step);
  industrySelected[next] = 1;  // holds off ALL INDUSTRIES while the current box flips
  ToggleIndustry();
  currentIndustry = static_cast<int16_t>(next);
  industrySelected[next] = 0;
  ToggleIndustry();
}

// Ctrl+PgUp / Ctrl+PgDn: the neighbour is chosen as well.
void AddNeighbour(int step) {
  currentIndustry = static_cast<int16_t>(Neighbour(currentIndustry, step));
  industrySelected[currentIndustry] = 0;
  ToggleIndustry();
}

void DrawScreen() {
  ui::OpenFullFrame();
  for (int k = 1; k <= vocab::kIndustries; ++k) DrawIndustryBox(k, Look::kRaisedWithShadow);
  for (int k = 1; k <= vocab::kIndustries; ++k)
    if (industrySelected[k] == 1) DrawIndustryBox(k, Look::kSelected);
  ui::FullScreenViewport(graph::ClipOn);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::SetColor(graph::White);
  graph::OutTextXY(graph::GetMaxX() / 4, graph::GetMaxY() - 6, vocab::tagSetTitle[selection::tagSet]);
}

// The selection list of the chosen industries; false (and the previous list
// in force again) when no stock would be left. A store without any stock can
// never give a selection, so that is no reason to hold the user here.
bool ApplyChoice() {
  selection::ApplyIndustrySelection();
  selection::RebuildSelection();
  if (selection::selectedCount == 0 && stock::stockCount > 0) {
    ui::ShowMessageWaitAny("NO STOCKS WERE SELECTED. CHANGE THE", "INDUSTRY TYPE AND TRY AGAIN.");
    selection::selectedCount = selection::previousSelectedCount;
    return false;
  }
  engine::BuildIndustryComposite();
  selection::AppendCompositeToSelection();
  return true;
}

void ClickOnBoxes() {
  const int X = graph::GetMaxX();
  if (ui::clickY <= ui::controls.menu[ui::kMenuUtil].y2 || ui::clickX >= X * 25 / 26) return;
  const int k = BoxAt(ui::clickX, ui::clickY);
  if (k == 0) return;
  currentIndustry = static_cast<int16_t>(k);
  ToggleIndustry();
}

constexpr ui::ScreenKeys kIndustryKeys{ui::kKeyF6, false};

// One round of the input loop; true when the screen is left.
bool Round() {
  ui::BeginRound({}, [] {
    ClickOnBoxes();
    return false;
  });
  const uint8_t key = ui::PendingCommand;
  switch (ui::ActOnScreenKey(key, kIndustryKeys)) {
    case ui::SharedKey::stay: return false;
    case ui::SharedKey::leave: return ApplyChoice();
    case ui::SharedKey::notShared: break;
  }
  if (key == ui::kKeyPgUp || key == ui::kKeyPgDn) {
    MoveToNeighbour(key == ui::kKeyPgUp ? -1 : +1);
  } else if (key == ui::kKeyCtrlPgUp || key == ui::kKeyCtrlPgDn) {
    AddNeighbour(key == ui::kKeyCtrlPgUp ? -1 : +1);
  }
  return false;
}

}  // namespace

void ResetIndustrySettings() { currentIndustry = kAll; }

IndustryBox IndustryBoxOf(int k, int X, int Y) {
  const int h = X / 40;
  IndustryBox b;
  if (k <= 9) {
    b = {X / 19, Y * 2 * k / 25, X * 6 / 19, 0};
  } else if (k <= 18) {
    b = {X * 7 / 19, Y * 2 * (k - 9) / 25, X * 12 / 19, 0};
  } else if (k <= 27) {
    b = {X * 13 / 19, Y * 2 * (k - 18) / 25, X * 18 / 19, 0};
  } else {
    b = {X / 19, Y * 21 / 25, X * 18 / 19, 0};
  }
  b.y2 = b.y1 + h;
  return b;
}

void ToggleIndustry() {
  const int k = currentIndustry;
  if (k < 1 || k > vocab::kIndustries) return;
  if (k == kAll) {
    Select(kAll, 1);
    for (int i = 1; i <= vocab::kRealIndustries; ++i)
      if (industrySelected[i] == 1) Select(i, 0);
  } else {
    if (industrySelected[kAll] == 1) Select(kAll, 0);
    Select(k, industrySelected[k] == 1 ? 0 : 1);
  }
  UpdateTitle();
}

void ShowIndustryScreen() {
  ui::SetMenuButton(ui::kMenuInds, 1);
  selection::DropCompositeFromSelection();
  if (currentIndustry < 1 || currentIndustry > vocab::kIndustries) currentIndustry = kAll;
  DrawScreen();
  ui::RunInputLoop(Round);
  ui::SetMenuButton(ui::kMenuInds, 0);
}

}  // namespace screens
