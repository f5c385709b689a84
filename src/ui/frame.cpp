// Work-area frames, the menu bar and the title bar.
#include "ui/frame.h"

#include "platform/graph/graph.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/draw.h"

namespace ui {

WorkArea workArea;

namespace {

enum class Area { kFull, kUpper, kLower };

WorkArea AreaOf(Area area) {
  const int X = graph::GetMaxX(), Y = graph::GetMaxY();
  WorkArea a;
  a.left = 0;
  switch (area) {
    case Area::kFull:  // the whole screen below the menu bar
      a.top = static_cast<int16_t>(Y / 20);
      a.right = static_cast<int16_t>(X);
      a.bottom = static_cast<int16_t>(Y);
      break;
    case Area::kUpper:  // upper half, right-hand strip left free
      a.top = static_cast<int16_t>(Y / 20);
      a.right = static_cast<int16_t>(X - X / 26);
      a.bottom = static_cast<int16_t>(static_cast<int16_t>(21 * Y) / 40);
      break;
    case Area::kLower:  // lower half, right-hand strip left free
      a.top = static_cast<int16_t>(static_cast<int16_t>(21 * Y) / 40);
      a.right = static_cast<int16_t>(X - X / 26);
      a.bottom = static_cast<int16_t>(Y);
      break;
  }
  return a;
}

void Select(Area area) {
  workArea = AreaOf(area);
  RestoreWorkAreaViewport();
}

void Open(Area area) {
  Select(area);
  graph::ClearViewPort();
  graph::SetColor(graph::LightBlue);
  graph::SetLineStyle(graph::SolidLn, 0, graph::ThickWidth);
  graph::Rectangle(0, 0, workArea.right - workArea.left, workArea.bottom - workArea.top);
}

}  // namespace

void RestoreWorkAreaViewport() {
  graph::SetViewPort(workArea.left, workArea.top, workArea.right, workArea.bottom, graph::ClipOn);
}

void FullScreenViewport(bool clip) { graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), clip); }

void OpenFullFrame() { Open(Area::kFull); }
void SelectFullArea() { Select(Area::kFull); }
void OpenUpperFrame() { Open(Area::kUpper); }
void SelectUpperArea() { Select(Area::kUpper); }
void OpenLowerFrame() { Open(Area::kLower); }
void SelectLowerArea() { Select(Area::kLower); }

void DrawMenuBar() {
  const Button& list = controls.menu[kMenuList];
  const Button& util = controls.menu[kMenuUtil];
  // The bar's thick outline is its frame along the top, the right edge and
  // the bottom, kept to the bar's own rows so that the work area's border
  // below it stays: the bar looks the same whatever was drawn before it.
  graph::SetViewPort(0, 0, graph::GetMaxX(), util.y2 - 1, graph::ClipOn);
  graph::SetColor(colors.outlineColor);
  graph::SetFillStyle(graph::SolidFill, colors.menuColor);
  graph::SetLineStyle(graph::SolidLn, 0, graph::ThickWidth);
  FillBox(list.x1 - 1, list.y1 - 1, util.x2 + 1, util.y2);
  RestoreWorkAreaViewport();
  for (int k = 1; k <= kMenuCount; ++k) DrawButton(controls.menu[k]);
}

void SetMenuButton(int key, uint8_t selected) {
  controls.menu[key].selected = selected;
  DrawButton(controls.menu[key]);
}

void DrawTitleBar(std::string_view text) {
  const int X = graph::GetMaxX(), Y = graph::GetMaxY();
  workArea = WorkArea{0, static_cast<int16_t>(X), 0, static_cast<int16_t>(Y / 20)};
  RestoreWorkAreaViewport();
  graph::ClearViewPort();
  graph::SetBkColor(colors.backColor);
  graph::SetColor(colors.menuColor);
  // The title strip's lines are of thickness 2, which the graphics layer
  // draws as a normal (one-pixel) line.
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  graph::SetFillStyle(graph::SolidFill, colors.menuColor);
  FillBox(0, 0, X, Y / 20);
  graph::SetColor(graph::LightBlue);
  graph::Rectangle(0, 0, X, Y / 20);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetColor(colors.textColor);
  graph::OutTextXY((workArea.right - workArea.left) / 2, (workArea.bottom - workArea.top) / 2, text);
}

}  // namespace ui
