// Drawing of buttons: a face and four bevels, each a solid-filled polygon
// outlined in the outline colour, and the label centred on the face. Raised
// buttons are lit from the top left, pressed ones look sunk.
#include "ui/draw.h"

#include "platform/graph.h"
#include "ui/colors.h"
#include "ui/frame.h"

namespace ui {

namespace {

void FillQuad(int color, graph::Point a, graph::Point b, graph::Point c, graph::Point d) {
  graph::SetFillStyle(graph::SolidFill, color);
  const graph::Point points[4] = {a, b, c, d};
  graph::FillPoly(4, points);
}

template <std::size_t N> void DrawGroup(const std::array<Button, N>& group) {
  for (std::size_t i = 1; i < N; ++i) DrawButton(group[i]);
}

}  // namespace

void FillBox(int x1, int y1, int x2, int y2) {
  const graph::Point points[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  graph::FillPoly(4, points);
}

void DrawButton(const Button& b) {
  FullScreenViewport(graph::ClipOff);
  graph::SetColor(colors.outlineColor);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  const bool pressed = b.selected == 1;
  const int face = pressed ? colors.textColor : colors.menuColor;
  const int lit = pressed ? graph::DarkGray : graph::LightGray;      // top and left bevels
  const int shaded = pressed ? graph::LightGray : graph::DarkGray;   // bottom and right bevels
  const int labelColor = pressed ? colors.menuColor : colors.textColor;
  const int x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
  FillQuad(face, {x1 + 1, y1 + 1}, {x2 - 1, y1 + 1}, {x2 - 1, y2 - 1}, {x1 + 1, y2 - 1});
  FillQuad(lit, {x1 + 1, y1 + 1}, {x2 - 1, y1 + 1}, {x2 - 5, y1 + 4}, {x1 + 5, y1 + 4});
  FillQuad(lit, {x1 + 1, y1 + 1}, {x1 + 5, y1 + 4}, {x1 + 5, y2 - 4}, {x1 + 1, y2 - 1});
  FillQuad(shaded, {x1 + 1, y2 - 1}, {x1 + 5, y2 - 4}, {x2 - 5, y2 - 4}, {x2 - 1, y2 - 1});
  FillQuad(shaded, {x2 - 1, y2 - 1}, {x2 - 5, y2 - 4}, {x2 - 5, y1 + 4}, {x2 - 1, y1 + 1});
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetColor(labelColor);
  graph::OutTextXY((x2 - x1) / 2 + x1, (y2 - y1) / 2 + y1 + 1, b.label);
  RestoreWorkAreaViewport();
}

void DrawNumberColumn() { DrawGroup(controls.number); }
void DrawMethodGroup() { DrawGroup(controls.method); }
void DrawKindGroup() { DrawGroup(controls.kind); }
void DrawStyleGroup() { DrawGroup(controls.style); }
void DrawLayoutGroup() { DrawGroup(controls.layout); }

void DrawMenuPage(const Button* group, int count) {
  OpenFullFrame();
  FullScreenViewport(graph::ClipOn);
  graph::SetColor(colors.textColor);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  graph::SetFillStyle(graph::SolidFill, colors.menuColor);
  for (int i = 1; i <= count; ++i) DrawButton(group[i]);
}

}  // namespace ui
