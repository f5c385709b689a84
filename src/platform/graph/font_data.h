// The font tables generated at build time from the Debian font data (see fontgen).
#pragma once

#include <cstdint>

namespace fonts::data {

// 8 x 8 glyphs by character code in the PC's order; one byte a row, top row first,
// most significant bit at the left. Characters without a glyph are blank.
extern const uint8_t bitmap[256][8];

// A stroked glyph of the Hershey simplex font, in font units: x from left to right
// is its advance; y runs down, capitals from -12 to the baseline at 9.
struct StrokeGlyph {
  int left;        // left bound, font units
  int right;       // right bound, font units
  unsigned first;  // index of its first point in strokePoints
  unsigned count;  // number of points; a point (-128, -128) lifts the pen
};
constexpr int strokeFirstChar = 32;  // strokeGlyphs[0] is the space
constexpr int strokeCapTop = -12;    // top of the capitals, font units
constexpr int strokeBaseline = 9;    // baseline, font units
extern const StrokeGlyph strokeGlyphs[96];
extern const int8_t strokePoints[][2];

}  // namespace fonts::data
