// Drawing text with the two fonts: the 8 x 8 bitmap font, each dot a size x size
// square, and the stroked simplex font scaled to size / 12 pixels a font unit across
// the line (size 4, the normal size, makes capitals 8 pixels high like the bitmap
// font at size 1) and size / 15 along it: the simplex letters are broad, and the
// screens' texts were laid out for a narrow small font.
// Vertical text is the horizontal text turned a quarter turn to the left, so it
// reads bottom to top. Text is always drawn in solid lines of width 1.
#include "platform/graph/fonts.h"

#include <cstdlib>

#include "platform/graph/font_data.h"
#include "platform/graph/graph_state.h"

namespace fonts {

namespace {

// a / b rounded to the nearest whole number, halves away from zero; b > 0.
int RoundDiv(int a, int b) { return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b)); }

int StrokeSize(int size) { return size <= 0 ? 4 : size; }
int ScaleUnits(int units, int size) { return RoundDiv(units * StrokeSize(size), 12); }
int ScaleAlong(int units, int size) { return RoundDiv(units * StrokeSize(size), 15); }

// A point of the text in its own frame (along the writing direction, down across it)
// to the screen, for either direction.
void PlotText(const Placement& place, int along, int across) {
  if (place.vertical)
    graph::Plot(place.x + across, place.y - along, place.color);
  else
    graph::Plot(place.x + along, place.y + across, place.color);
}

// A straight stroke between two points of the text frame.
void Stroke(const Placement& place, int a1, int c1, int a2, int c2) {
  int da = std::abs(a2 - a1), dc = std::abs(c2 - c1);
  int sa = a1 < a2 ? 1 : -1, sc = c1 < c2 ? 1 : -1;
  int error = da - dc;
  for (;;) {
    PlotText(place, a1, c1);
    if (a1 == a2 && c1 == c2) return;
    int twice = 2 * error;
    if (twice > -dc) error -= dc, a1 += sa;
    if (twice < da) error += da, c1 += sc;
  }
}

const data::StrokeGlyph& StrokedGlyph(unsigned char c) {
  int index = c - data::strokeFirstChar;
  if (index < 0 || index >= 96) index = '?' - data::strokeFirstChar;
  return data::strokeGlyphs[index];
}

}  // namespace

const uint8_t* BitmapGlyph(uint8_t character) { return data::bitmap[character]; }

void DrawBitmapText(std::string_view text, const Placement& place) {
  const int n = place.size;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = BitmapGlyph(static_cast<uint8_t>(text[i]));
    const int start = static_cast<int>(i) * 8 * n;
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) {
        if (!(rows[r] & (0x80 >> c))) continue;
        for (int dy = 0; dy < n; ++dy)
          for (int dx = 0; dx < n; ++dx) PlotText(place, start + c * n + dx, r * n + dy);
      }
    }
  }
}

int StrokedWidth(std::string_view text, int size) {
  int units = 0;
  for (char c : text) {
    const data::StrokeGlyph& g = StrokedGlyph(static_cast<unsigned char>(c));
    units += g.right - g.left;
  }
  return ScaleAlong(units, size);
}

int StrokedHeight(int size) { return ScaleUnits(data::strokeBaseline - data::strokeCapTop, size) + 1; }

void DrawStrokedText(std::string_view text, const Placement& place) {
  int pen = 0;  // font units from the start of the text
  for (char ch : text) {
    const data::StrokeGlyph& g = StrokedGlyph(static_cast<unsigned char>(ch));
    bool penDown = false;
    int lastA = 0, lastC = 0;
    for (unsigned i = 0; i < g.count; ++i) {
      const int8_t* p = data::strokePoints[g.first + i];
      if (p[0] == -128) {
        penDown = false;
        continue;
      }
      int a = ScaleAlong(pen + p[0] - g.left, place.size);
      int c = ScaleUnits(p[1] - data::strokeCapTop, place.size);
      if (penDown) Stroke(place, lastA, lastC, a, c);
      lastA = a, lastC = c;
      penDown = true;
    }
    pen += g.right - g.left;
  }
}

}  // namespace fonts
