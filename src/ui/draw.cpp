// Drawing of buttons: a face and four bevels, each a solid-filled polygon
// outlined in the outline colour, and the label centred on the face. Raised
// buttons are lit from the top left, pressed ones look sunk.
#include "ui/draw.h"

#include "platform/graph/graph.h"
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

namespace {

// How a button's caption is drawn: its font and size, and the depth of the
// bevels round the face it sits on.
struct Caption {
  int font = graph::DefaultFont;
  int size = 1;
  int depth = kBevelDepth;
};

int CaptionX(const Button& b) { return (b.x2 - b.x1) / 2 + b.x1; }
int CaptionY(const Button& b) { return (b.y2 - b.y1) / 2 + b.y1 + 1; }

// Whether the caption's box, with a pixel of face round it, lies inside the
// face left by bevels of `depth` (their outlines included).
bool Fits(const Button& b, const Caption& c) {
  graph::SetTextStyle(c.font, graph::HorizDir, c.size);
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  const graph::TextBox box = graph::TextBoxAt(CaptionX(b), CaptionY(b), b.label);
  return box.left >= b.x1 + c.depth + 3 && box.right <= b.x2 - c.depth - 3 && box.top >= b.y1 + c.depth + 2 &&
         box.bottom <= b.y2 - c.depth - 2;
}

// The largest caption, then the deepest bevels, that fit; the 8 x 8 font
// unless the button's group draws its captions in the stroked font.
Caption FitCaption(const Button& b) {
  const bool stroked = b.smallCaption == 1;
  for (int size = stroked ? 4 : 1; size >= (stroked ? 2 : 1); --size) {
    for (int depth = kBevelDepth; depth >= 1; --depth) {
      const Caption c{stroked ? graph::SmallFont : graph::DefaultFont, size, depth};
      if (Fits(b, c)) return c;
    }
  }
  return stroked ? Caption{graph::SmallFont, 2, 1} : Caption{graph::DefaultFont, 1, 1};
}

}  // namespace

void DrawButton(const Button& b) {
  graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), graph::ClipOff);
  graph::SetColor(colors.outlineColor);
  graph::SetLineStyle(graph::SolidLn, 0, graph::NormWidth);
  const bool pressed = b.selected == 1;
  const int face = pressed ? colors.textColor : colors.menuColor;
  const int lit = pressed ? graph::DarkGray : graph::LightGray;      // top and left bevels
  const int shaded = pressed ? graph::LightGray : graph::DarkGray;   // bottom and right bevels
  const int labelColor = pressed ? colors.menuColor : colors.textColor;
  const Caption caption = FitCaption(b);
  const int x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
  const int d = caption.depth, s = caption.depth + 1;  // top and bottom, sides
  FillQuad(face, {x1 + 1, y1 + 1}, {x2 - 1, y1 + 1}, {x2 - 1, y2 - 1}, {x1 + 1, y2 - 1});
  FillQuad(lit, {x1 + 1, y1 + 1}, {x2 - 1, y1 + 1}, {x2 - s, y1 + d}, {x1 + s, y1 + d});
  FillQuad(lit, {x1 + 1, y1 + 1}, {x1 + s, y1 + d}, {x1 + s, y2 - d}, {x1 + 1, y2 - 1});
  FillQuad(shaded, {x1 + 1, y2 - 1}, {x1 + s, y2 - d}, {x2 - s, y2 - d}, {x2 - 1, y2 - 1});
  FillQuad(shaded, {x2 - 1, y2 - 1}, {x2 - s, y2 - d}, {x2 - s, y1 + d}, {x2 - 1, y1 + 1});
  graph::SetTextJustify(graph::CenterText, graph::CenterText);
  graph::SetTextStyle(caption.font, graph::HorizDir, caption.size);
  graph::SetColor(labelColor);
  graph::OutTextXY(CaptionX(b), CaptionY(b), b.label);
  if (caption.font != graph::DefaultFont) graph::SetTextStyle(graph::DefaultFont, graph::HorizDir, 1);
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
