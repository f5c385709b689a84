// The two fonts of the graphics layer: the 8 x 8 bitmap font (from the console
// font data of the console-setup-linux package) and the small stroked font (from the Hershey
// simplex font), both turned into tables at build time.
#pragma once

#include <cstdint>
#include <string_view>

namespace fonts {

// Where and how a text is drawn: the corner where the text starts (its top left for
// horizontal text; its bottom left, seen upright, for vertical text), viewport pixels.
struct Placement {
  int x = 0, y = 0;
  bool vertical = false;  // reads bottom to top
  int size = 1;           // bitmap: dot size; stroked: 0..16
  int color = 15;         // 0..15
};

// The 8 rows of the bitmap glyph of `character`, most significant bit at the left.
const uint8_t* BitmapGlyph(uint8_t character);
void DrawBitmapText(std::string_view text, const Placement& place);

// Stroked font extent at a size: width of a text and height of a line, pixels.
int StrokedWidth(std::string_view text, int size);
int StrokedHeight(int size);
void DrawStrokedText(std::string_view text, const Placement& place);

}  // namespace fonts
