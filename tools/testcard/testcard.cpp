// The test card: colour bars, lines thin and thick in every style, rectangles,
// circles, filled polygons and bars, both fonts at every size the screens use in
// both directions, the nine justifications, clipped and unclipped viewports, and a
// rectangle saved with GetImage and put back with PutImage.
#include "tools/testcard/testcard.h"

#include <string>
#include <vector>

#include "platform/graph/graph.h"

namespace testcard {

namespace {

using namespace graph;

// A small cross marking a text's reference point.
void Marker(int x, int y, int color) {
  // The arms sit two pixels out and leave a gap, so the exact reference point stays visible under
  // text.
  PutPixel(x, y, color);
  PutPixel(x - 2, y, color);
  PutPixel(x + 2, y, color);
  PutPixel(x, y - 2, color);
  PutPixel(x, y + 2, color);
}

void ColourBars(int top, int height) {
  // The division rounds down: 640 columns and 16 colours give bars 40 wide, and columns left over
  // at the right edge stay unpainted.
  int w = (GetMaxX() + 1) / MaxColors;
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(CenterText, CenterText);
  for (int c = 0; c < MaxColors; ++c) {
    SetFillStyle(SolidFill, c);
    Bar(c * w, top, c * w + w - 1, top + height - 1);
    // The number is black on these four light colours and white elsewhere, so that it stands out
    // from its bar.
    SetColor(c == White || c == Yellow || c == LightCyan || c == LightGreen ? Black : White);
    OutTextXY(c * w + w / 2, top + height / 2, std::to_string(c));
  }
}

void Lines(int x, int y, int h) {
  SetColor(White);
  const int styles[] = {SolidLn, DottedLn, CenterLn, DashedLn};
  // One row per style, 6 pixels apart, thin on the left and thick on the right; the last row lies
  // at y + 18, clear of the patterned line at y + 26.
  for (int i = 0; i < 4; ++i) {
    SetLineStyle(styles[i], 0, NormWidth);
    Line(x, y + i * 6, x + 90, y + i * 6);
    SetLineStyle(styles[i], 0, ThickWidth);
    Line(x + 100, y + i * 6, x + 190, y + i * 6);
  }
  // The pattern argument matters for UserBitLn; 0xAAAA has every second bit set.
  SetLineStyle(UserBitLn, 0xAAAA, NormWidth);
  Line(x, y + 26, x + 190, y + 26);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(LightGreen);
  // Lines run from one corner through all slopes between upright and level: k = 0 ends 48 above
  // the corner, k = 4 ends 48 across and 24 up, k = 8 ends 96 across.
  for (int k = 0; k <= 8; ++k) Line(x, y + h, x + 12 * k, y + h - 12 * (8 - k) / 2);  // a fan, thin
  SetLineStyle(SolidLn, 0, ThickWidth);
  SetColor(LightRed);
  for (int k = 0; k <= 8; ++k) Line(x + 190, y + h, x + 190 - 12 * k, y + h - 12 * (8 - k) / 2);
  // The line style is shared drawing state, so thin solid is restored for whatever is drawn next.
  SetLineStyle(SolidLn, 0, NormWidth);
}

void Shapes(int x, int y) {
  SetColor(Yellow);
  Rectangle(x, y, x + 60, y + 40);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Rectangle(x + 70, y, x + 130, y + 40);
  Circle(x + 175, y + 20, 18);
  SetLineStyle(SolidLn, 0, NormWidth);
  Circle(x + 175, y + 20, 9);
  // Radius 0 is the edge case of the circle call, placed at the centre of the other two.
  Circle(x + 175, y + 20, 0);

  const Point triangle[] = {{x, y + 100}, {x + 30, y + 50}, {x + 60, y + 100}};
  SetFillStyle(SolidFill, Blue);
  SetColor(LightCyan);
  FillPoly(3, triangle);
  // The tips are listed so that the edges cross, which tests the filling of a polygon that
  // intersects itself.
  const Point star[] = {{x + 100, y + 50}, {x + 112, y + 100}, {x + 70, y + 68}, {x + 130, y + 68}, {x + 88, y + 100}};
  SetFillStyle(SolidFill, Magenta);
  SetLineStyle(SolidLn, 0, ThickWidth);
  SetColor(White);
  FillPoly(5, star);
  SetLineStyle(SolidLn, 0, NormWidth);
  const Point box[] = {{x + 145, y + 55}, {x + 205, y + 55}, {x + 205, y + 100}, {x + 145, y + 100}};
  SetFillStyle(EmptyFill, Red);
  SetColor(LightRed);
  FillPoly(4, box);
  // Counting through the patterns needs their constants to be consecutive. The colour stays within
  // 1 to 15, so it is never 0, and bars 19 wide at steps of 21 leave 2 columns between them.
  for (int p = LineFill; p <= CloseDotFill; ++p) {
    SetFillStyle(p, 1 + p % 15);
    int bx = x + (p - LineFill) * 21;
    Bar(bx, y + 108, bx + 18, y + 126);
  }
}

void Texts(int x, int y) {
  SetTextJustify(LeftText, TopText);
  SetColor(White);
  int yy = y;
  for (int size = 1; size <= 3; ++size) {
    SetTextStyle(DefaultFont, HorizDir, size);
    OutTextXY(x, yy, "8X8 SIZE " + std::to_string(size));
    // TextHeight measures the current font, so the step must follow SetTextStyle; yy then carries
    // on into the small font's lines.
    yy += TextHeight("H") + 2;
  }
  SetColor(LightCyan);
  for (int size : {0, 4, 5, 6, 8, 16}) {
    SetTextStyle(SmallFont, HorizDir, size);
    OutTextXY(x, yy, "SMALL " + std::to_string(size) + (size < 16 ? " $12.50 Agj" : " Agj"));
    yy += TextHeight("H") + 3;
  }
}

void VerticalTexts(int x, int bottom) {
  SetTextJustify(LeftText, TopText);
  SetColor(Yellow);
  SetTextStyle(DefaultFont, VertDir, 1);
  OutTextXY(x, bottom, "VERTICAL 8X8");
  SetTextStyle(DefaultFont, VertDir, 2);
  OutTextXY(x + 12, bottom, "SIZE 2");
  SetTextStyle(SmallFont, VertDir, 4);
  OutTextXY(x + 32, bottom, "PRICE IN $$.$$");
  SetTextStyle(SmallFont, VertDir, 6);
  OutTextXY(x + 44, bottom, "SMALL 6");
}

// The loop counters are passed directly as justification values, so both name tables must keep the
// order of those values. For h = 2 and v = 0 the label is "RBJUST", at x + 2 * step in the top
// row.
void Justifications(int x, int y, int font, int size, int step) {
  const char* names[] = {"L", "C", "R"};
  const char* vnames[] = {"B", "C", "T"};
  SetTextStyle(font, HorizDir, size);
  for (int v = 0; v < 3; ++v) {
    for (int h = 0; h < 3; ++h) {
      int px = x + h * step, py = y + v * 20;
      Marker(px, py, LightRed);
      SetColor(White);
      SetTextJustify(h, v);
      OutTextXY(px, py, std::string(names[h]) + vnames[v] + "JUST");
    }
  }
  SetTextJustify(LeftText, TopText);
}

void Viewports(int x, int y) {
  // Clipped: a circle and a text that run past the edges stop there.
  SetColor(White);
  // The frame lies one pixel outside the 80 by 50 viewport, so clipped drawing cannot touch it.
  Rectangle(x - 1, y - 1, x + 80, y + 50);
  SetViewPort(x, y, x + 79, y + 49, ClipOn);
  SetColor(LightGreen);
  // Coordinates now count from the viewport's corner: this circle spans rows -10 to 60, while the
  // viewport has rows 0 to 49.
  Circle(40, 25, 35);
  SetTextStyle(DefaultFont, HorizDir, 2);
  OutTextXY(-6, 4, "CLIPPED");
  // The full screen must be restored first, because the next frame is given in screen coordinates.
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
  // Unclipped: the same drawing runs past the frame.
  SetColor(White);
  Rectangle(x + 109, y - 1, x + 190, y + 50);
  SetViewPort(x + 110, y, x + 189, y + 49, ClipOff);
  SetColor(LightMagenta);
  Circle(40, 25, 35);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(-6, 4, "NOT CLIPPED");
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
}

void SavedRectangle(int x, int y) {
  // Draw something, save it, cover it with a box, then put it back and put a copy
  // beside it: both must look alike.
  SetFillStyle(SolidFill, Green);
  Bar(x, y, x + 40, y + 30);
  SetColor(Yellow);
  Line(x, y, x + 40, y + 30);
  Circle(x + 20, y + 15, 10);
  // The corners are inclusive, so the area is 41 by 31 pixels; ImageSize and GetImage must be
  // given the same corners for the buffer to fit.
  std::vector<unsigned char> saved(ImageSize(x, y, x + 40, y + 30));
  GetImage(x, y, x + 40, y + 30, saved.data());
  SetFillStyle(SolidFill, Red);
  // The box reaches 4 pixels past the saved area, so a red rim remains around the restored
  // picture, and it ends at x + 44, short of the copy at x + 50.
  Bar(x - 4, y - 4, x + 44, y + 34);
  PutImage(x, y, saved.data(), NormalPut);
  PutImage(x + 50, y, saved.data(), NormalPut);
  // XOR with the cleared black ground, colour 0, leaves the colours unchanged, so this copy should
  // match the others too.
  PutImage(x + 100, y, saved.data(), XORPut);
}

}  // namespace

void DrawTestCard() {
  SetBkColor(Black);
  // ClearViewPort clears just the current viewport, so the full screen is selected first.
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
  ClearViewPort();
  int maxX = GetMaxX(), maxY = GetMaxY();
  SetColor(LightGray);
  Rectangle(0, 0, maxX, maxY);
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetTextJustify(CenterText, TopText);
  SetColor(White);
  OutTextXY(maxX / 2, 4, "VELTRAND TEST CARD");
  int barsTop = 24, barsHeight = maxY / 24;
  ColourBars(barsTop, barsHeight);
  // On a 480-line screen maxY is 479, so the bars are 19 high and this row starts at 24 + 19 + 8 =
  // 51.
  int row1 = barsTop + barsHeight + 8;
  Lines(8, row1, 70);
  Shapes(220, row1);
  Viewports(440, row1 + 4);
  SavedRectangle(440, row1 + 80);
  // With the same 480 lines this gives 51 + 159 + 8 = 218.
  int row2 = row1 + maxY / 3 + 8;
  Texts(8, row2);
  VerticalTexts(330, maxY - 8);
  Justifications(420, row2 + 10, DefaultFont, 1, 80);
  Justifications(420, row2 + 80, SmallFont, 4, 80);
  SetTextJustify(LeftText, TopText);
  SetTextStyle(DefaultFont, HorizDir, 1);
}

}  // namespace testcard
