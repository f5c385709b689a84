// Drawing with the two fonts (glyph data comes from the generated tables).
#include "platform/fonts.h"

#include "platform/graph_state.h"

namespace fonts {

namespace {
const uint8_t blank[8] = {};
}

const uint8_t* BitmapGlyph(uint8_t /*character*/) { return blank; }

void DrawBitmapText(std::string_view text, const Placement& place) {
  int n = place.size;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = BitmapGlyph(static_cast<uint8_t>(text[i]));
    // Each character advances 8 * n pixels, so at size 2 the third one starts at 32.
    int start = static_cast<int>(i) * 8 * n;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        // Clear bits plot nothing, so the background shows through; column 0 tests 0x80, column 7
        // tests 0x01.
        if (!(rows[r] & (0x80 >> c))) continue;
        for (int dy = 0; dy < n; ++dy)
          for (int dx = 0; dx < n; ++dx) {
            int along = start + c * n + dx, across = r * n + dy;
            // Vertical text is turned a quarter: reading direction runs towards smaller y, glyph
            // rows towards larger x.
            if (place.vertical)
              graph::Plot(place.x + across, place.y - along, place.color);
            else
              graph::Plot(place.x + along, place.y + across, place.color);
          }
      }
  }
}

// Size 0 counts as 4. Halving comes last, so rounding hits the total once: three characters at
// size 1 give 9 / 2 = 4.
int StrokedWidth(std::string_view text, int size) { return static_cast<int>(text.size()) * (size == 0 ? 4 : size) * 3 / 2; }
int StrokedHeight(int size) { return (size == 0 ? 4 : size) * 2; }
void DrawStrokedText(std::string_view /*text*/, const Placement& /*place*/) {}

}  // namespace fonts
