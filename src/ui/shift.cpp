// Colour-shift drawing over GetPixel and PutPixel, and its stepping line.
#include "ui/shift.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graph/graph.h"

namespace ui {

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

void ShiftPixel(int delta, int x, int y) {
  // Colours are 0..15; a negative sum wraps to the top (e.g. 3 - 10 gives 9).
  int shifted = ((graph::GetPixel(x, y) + delta) % 16 + 16) % 16;
  graph::PutPixel(x, y, shifted);
}

// Takes the ends in either order and includes both, so equal ends shift one pixel. Each pixel must
// be visited once, because a second visit would add delta again.
void ShiftVLine(int delta, int x, int ya, int yb) {
  for (int y = std::min(ya, yb); y <= std::max(ya, yb); ++y) ShiftPixel(delta, x, y);
}

void ShiftHLine(int delta, int xa, int xb, int y) {
  for (int x = std::min(xa, xb); x <= std::max(xa, xb); ++x) ShiftPixel(delta, x, y);
}

void ShiftRect(int delta, int x1, int y1, int x2, int y2) {
  // A corner moves by twice delta: with delta 3, colour 2 becomes 5 on the sides but 8 at the
  // corners, and with delta 8 the corners keep their colour.
  ShiftVLine(delta, x1, y1, y2);
  ShiftVLine(delta, x2, y1, y2);
  ShiftHLine(delta, x1, x2, y1);
  ShiftHLine(delta, x1, x2, y2);
}

void ForEachLinePoint(int x1, int y1, int x2, int y2,
                      const std::function<void(int x, int y, bool mostlyHorizontal)>& plot) {
  const int dx = x2 - x1, dy = y2 - y1;
  const int sx = Sign(dx), sy = Sign(dy);
  const int adx = std::abs(dx), ady = std::abs(dy);
  int errX = 0, errY = 0;
  int x = x1, y = y1;
  if (adx >= ady) {
    for (int step = 0; step < adx; ++step) {
      // From (0,0) to (4,2), errY runs 2, 4 (back to 0), 2, 4 (back to 0), which plots (0,0),
      // (1,1), (2,1), (3,2).
      errY += ady;
      if (errY >= adx) {
        errY -= adx;
        y += sy;
      }
      plot(x, y, true);
      x += sx;
    }
  } else {
    for (int step = 0; step < ady; ++step) {
      errX += adx;
      if (errX >= ady) {
        errX -= ady;
        x += sx;
      }
      plot(x, y, false);
      y += sy;
    }
  }
}

void ShiftLine(int delta, int x1, int y1, int x2, int y2) {
  // Undoing needs the ends in the same order, since swapped ends leave out the other end point.
  ForEachLinePoint(x1, y1, x2, y2, [delta](int x, int y, bool) { ShiftPixel(delta, x, y); });
}

void ShiftThickLine(int delta, int x1, int y1, int x2, int y2) {
  ForEachLinePoint(x1, y1, x2, y2, [delta](int x, int y, bool mostlyHorizontal) {
    ShiftPixel(delta, x, y);
    if (mostlyHorizontal) {
      // The major coordinate changes at every step, so these triples never overlap and no pixel is
      // shifted twice.
      ShiftPixel(delta, x, y - 1);
      ShiftPixel(delta, x, y + 1);
    } else {
      ShiftPixel(delta, x - 1, y);
      ShiftPixel(delta, x + 1, y);
    }
  });
}

}  // namespace ui
