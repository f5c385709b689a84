// The CRIT screen: drawing the twelve scales, the markers drawn and removed
// with a colour shift of 6, the mouse and keyboard editing of the limits, and
// the SAVE / REST / ZERO / DFLT radio group.
//
// The scales are the slider columns laid out at start-up. A marker row is
// (value - scale start) * height div 100, 0 at the top of the scale.
#include "screens/criteria_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "data/selection.h"
#include "data/vocabulary.h"
#include "platform/graph/graph.h"
#include "screens/criteria_message.h"
#include "screens/criteria_parts.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/draw.h"
#include "ui/format.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/message.h"
#include "ui/round.h"
#include "ui/shift.h"

namespace screens {

namespace crit {

Scale ScaleOf(int c) {
  const ui::Box& b = ui::geometry.sliderColumns[c];
  return {b.left, b.top, b.right - b.left, b.bottom - b.top};
}

bool IsSingleValue(int c) { return c == vocab::kFixedBracket || c == vocab::kTaxAndCommission || c == vocab::kFixedRor; }

void DrawCaption(int c, bool highlighted) {
  const Scale s = ScaleOf(c);
  graph::SetViewPort(s.x1, s.y1, s.x1 + s.w, s.y1 + s.h, graph::ClipOff);
  graph::SetTextStyle(graph::DefaultFont, graph::VertDir, 1);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  const std::string_view name = vocab::criterionName[c];
  const int x = -s.w - s.w / 5, y = s.h / 2;
  const int halfAcross = graph::TextHeight(name) / 2 + 1, halfAlong = graph::TextWidth(name) / 2 + 1;
  graph::SetFillStyle(graph::SolidFill, highlighted ? ui::colors.textColor : graph::Black);
  graph::Bar(x - halfAcross, y - halfAlong, x + halfAcross - 1, y + halfAlong - 1);
  graph::SetColor(highlighted ? ui::colors.menuColor : ui::colors.textColor);
  graph::OutTextXY(x, y, name);
  ui::RestoreWorkAreaViewport();
}

void DrawBottomRow(std::string_view prompt) {
  const int X = graph::GetMaxX(), Y = graph::GetMaxY();
  const int y = Y - 5;  // one pixel clear of the lowest scale labels and of the border, in EGA too
  ui::FullScreenViewport(graph::ClipOff);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::SetFillStyle(graph::SolidFill, graph::Black);
  graph::Bar(3, y - 4, X - 3, y + 3);
  graph::SetColor(graph::White);
  if (prompt.empty()) {
    graph::OutTextXY(X / 4, y, vocab::tagSetTitle[selection::tagSet]);
    graph::OutTextXY(X * 3 / 4, y, selection::industrySelectionTitle);
  } else {
    graph::OutTextXY(X / 2, y, prompt);
  }
  ui::RestoreWorkAreaViewport();
}

}  // namespace crit

namespace {

using crit::IsSingleValue;
using crit::Scale;
using crit::ScaleOf;

constexpr int kMarkerDelta = 6;  // colour shift of the markers
constexpr int kTickCount = 10;   // tick intervals on a scale

// Button numbers of the radio group.
enum CriteriaAction { kSave = 1, kRestore, kZero, kDefault };

int RowOf(int c, int value) { return (value - vocab::criterionScaleStart[c]) * ScaleOf(c).h / criteriafile::kScaleSpan; }

void ScaleViewport(int c) {
  const Scale s = ScaleOf(c);
  graph::SetViewPort(s.x1, s.y1, s.x1 + s.w, s.y1 + s.h, graph::ClipOff);
}

void SmallLabel(int x, int y, int value, int color) {
  graph::SetTextStyle(graph::SmallFont, graph::HorizDir, 4);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::SetColor(color);
  graph::OutTextXY(x, y, ui::FormatInteger(value));
}

// A limit's label, centred at (-w div 2, y) of the scale's viewport. It is
// clipped one pixel short of the scale, so that removing it (drawing it again
// in the background colour) never touches the scale's outline.
void LimitLabel(int c, int y, int value, int color) {
  const Scale s = ScaleOf(c);
  const int left = std::max(0, s.x1 - 2 * s.w), top = std::max(0, s.y1 - 2 * s.w);
  const int bottom = std::min(graph::GetMaxY(), s.y1 + s.h + 2 * s.w);
  graph::SetViewPort(left, top, s.x1 - 1, bottom, graph::ClipOn);
  SmallLabel(s.x1 - left - s.w / 2, s.y1 - top + y, value, color);
  ScaleViewport(c);
}

// One limit: a line across the scale, the tick that points into the band
// (up from the upper limit, down from the lower one) for a band, and its label.
void DrawLimit(int c, int value, int tick, int delta, int labelColor) {
  const int w = ScaleOf(c).w;
  const int y = RowOf(c, value);
  ui::ShiftLine(delta, 0, y, w, y);
  if (tick != 0) ui::ShiftLine(delta, w / 2, y, w / 2, y + tick);
  LimitLabel(c, y, value, labelColor);
}

void ForEachCriterionMarkers(bool erase) {
  const int16_t cursor = criterionCursor;
  for (int c = 1; c <= vocab::kCriteria; ++c) {
    criterionCursor = static_cast<int16_t>(c);
    DrawCriterionMarkers(erase);
  }
  criterionCursor = cursor;
}

void DrawScale(int c) {
  const Scale s = ScaleOf(c);
  ScaleViewport(c);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  graph::SetFillStyle(graph::SolidFill, ui::colors.menuColor);
  graph::SetColor(graph::LightRed);
  ui::FillBox(0, 0, s.w, s.h);
  criterionCursor = static_cast<int16_t>(c);
  DrawCriterionMarkers(false);
  ScaleViewport(c);
  for (int i = 0; i <= kTickCount; ++i) {
    const int y = i * s.h / kTickCount;
    graph::SetColor(graph::White);
    graph::Line(s.w, y, s.w + s.w / 5, y);
    SmallLabel(s.w + ui::RoundHalfAway(s.w / 1.4), y, vocab::criterionScaleStart[c] + 10 * i, graph::White);
  }
  crit::DrawCaption(c, false);
}

void DrawScreen() {
  ui::OpenFullFrame();
  crit::DrawBottomRow("");
  for (int c = 1; c <= vocab::kCriteria; ++c) DrawScale(c);
  ui::FullScreenViewport(graph::ClipOff);
  for (int k = 1; k <= ui::kCriteriaButtonCount; ++k) ui::DrawButton(ui::controls.criteria[k]);
}

// The radio group: the previous choice raised, button k pressed, then its action.
void ChooseAction(int k) {
  for (int i = 1; i <= ui::kCriteriaButtonCount; ++i) {
    ui::Button& b = ui::controls.criteria[i];
    if (i != k && b.selected == 1) {
      b.selected = 0;
      ui::DrawButton(b);
    }
  }
  ui::controls.criteria[k].selected = 1;
  ui::DrawButton(ui::controls.criteria[k]);
  switch (k) {
    case kSave: SaveCriteria(); break;
    case kRestore: RestoreCriteria(); break;
    case kZero: ZeroCriteria(); break;
    case kDefault: DefaultCriteria(); break;
    default: break;
  }
}

int ScaleAt(int x, int y) {
  for (int c = 1; c <= vocab::kCriteria; ++c) {
    const Scale s = ScaleOf(c);
    if (s.x1 <= x && x <= s.x1 + s.w && s.y1 <= y && y <= s.y1 + s.h) return c;
  }
  return 0;
}

// Sets the upper (or lower) limit of the scale under (x, y), if any.
void SetLimitAt(int x, int y, bool upper) {
  const int c = ScaleAt(x, y);
  if (c == 0) return;
  criterionCursor = static_cast<int16_t>(c);
  DrawCriterionMarkers(true);
  (upper ? vocab::criterionMax : vocab::criterionMin)[c] = CriterionValueAt(c, y);
  DrawCriterionMarkers(false);
}

void LeftPressBelowBar() {
  for (int k = 1; k <= ui::kCriteriaButtonCount; ++k) {
    if (ui::Contains(ui::controls.criteria[k], ui::clickX, ui::clickY)) {
      ChooseAction(k);
      return;
    }
  }
  SetLimitAt(ui::clickX, ui::clickY, true);
}

// A message box of this screen. A right-button press that closes it must not
// also set a lower limit where the box was.
void ShowScreenMessage(std::string_view line1, std::string_view line2) {
  ui::ShowMessageWaitAny(line1, line2);
  ui::WaitUntil([] { return !ui::LeftButtonDown() && !ui::RightButtonDown(); });
}

void TypedKey(uint8_t ch) {
  switch (ch) {
    case 'S': case 's': ChooseAction(kSave); break;
    case 'R': case 'r': ChooseAction(kRestore); break;
    case 'Z': case 'z': ChooseAction(kZero); break;
    case 'D': case 'd': ChooseAction(kDefault); break;
    case 'T': case 't': ui::PendingCommand = crit::EditFromKeyboard(false); break;
    case 'B': case 'b': ui::PendingCommand = crit::EditFromKeyboard(true); break;
    default: break;
  }
}

constexpr ui::ScreenKeys kCriteriaKeys{ui::kKeyF4, true};

// A left press below the menu bar is the screen's own (the bar's goes through
// TranslateClick); either way the round goes on only when it is released.
bool OwnClick() {
  if (ui::clickY > ui::controls.menu[ui::kMenuUtil].y2) LeftPressBelowBar();
  ui::WaitForRelease();
  return false;
}

// A right press below the menu bar sets a lower limit.
void RightPress() {
  const int x = ui::RightPressX(), y = ui::RightPressY();
  if (y > ui::controls.menu[ui::kMenuUtil].y2) SetLimitAt(x, y, false);
  ui::WaitUntil([] { return !ui::RightButtonDown(); });
}

// One round of the input loop; true when the screen is left.
bool Round() {
  const ui::RoundInput input = ui::BeginRound({ui::ClickTranslation::menuBarOnly, RightPress}, OwnClick);
  if (input.keyed && ui::typedChar != 0) TypedKey(ui::typedChar);
  return ui::ActOnScreenKey(ui::PendingCommand, kCriteriaKeys) == ui::SharedKey::leave;
}

}  // namespace

int16_t CriterionValueAt(int c, int y) {
  const Scale s = ScaleOf(c);
  return static_cast<int16_t>((y - s.y1) * criteriafile::kScaleSpan / s.h + vocab::criterionScaleStart[c]);
}

void DrawCriterionMarkers(bool erase) {
  const int c = criterionCursor;
  if (c < 1 || c > vocab::kCriteria) return;
  const int delta = erase ? -kMarkerDelta : kMarkerDelta;
  const int labelColor = erase ? ui::colors.backColor : graph::White;
  ScaleViewport(c);
  if (IsSingleValue(c)) {
    DrawLimit(c, vocab::criterionMax[c], 0, delta, labelColor);
  } else {
    DrawLimit(c, vocab::criterionMax[c], -5, delta, labelColor);
    DrawLimit(c, vocab::criterionMin[c], 5, delta, labelColor);
  }
  ui::RestoreWorkAreaViewport();
}

void SaveCriteria() {
  std::string reason;
  if (!criteriafile::SaveCriteriaFile(&reason)) ShowScreenMessage("UNABLE TO SAVE VELTRAND.CRI.", "THE SAVED SETTING IS UNCHANGED.");
}

void RestoreCriteria() {
  const criteriafile::CriteriaFileResult result = criteriafile::LoadCriteriaFile();
  if (result.problem != criteriafile::CriteriaFileProblem::none) {
    const std::array<std::string, 2> lines = CriteriaFileMessage(result);
    ShowScreenMessage(lines[0], lines[1]);
    return;
  }
  ForEachCriterionMarkers(true);
  criteriafile::ApplyCriteria(result.limits);
  ForEachCriterionMarkers(false);
}

void ZeroCriteria() {
  ForEachCriterionMarkers(true);
  for (int c = 1; c <= vocab::kCriteria; ++c) {
    if (IsSingleValue(c)) continue;
    vocab::criterionMin[c] = 0;
    vocab::criterionMax[c] = 0;
  }
  ForEachCriterionMarkers(false);
}

void DefaultCriteria() {
  ForEachCriterionMarkers(true);
  vocab::SetDefaultCriteria();
  ForEachCriterionMarkers(false);
}

void ShowCriteriaScreen() {
  ui::SetMenuButton(ui::kMenuCrit, 1);
  DrawScreen();
  ui::RunInputLoop(Round, ui::AfterRound::leftAlone);
  ui::SetMenuButton(ui::kMenuCrit, 0);
  vocab::fixedBracketPercent = vocab::criterionMax[vocab::kFixedBracket];
  vocab::fixedReturnPercent = vocab::criterionMax[vocab::kFixedRor];
}

}  // namespace screens
