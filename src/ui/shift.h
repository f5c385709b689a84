// Colour-shift drawing: movable highlights and cursors drawn by adding an
// offset to the colours already on the screen, and removed by drawing the same
// figure with the negated offset, so nothing under them needs saving.
// All coordinates are in the current viewport.
#pragma once

#include <cstdint>
#include <functional>

namespace ui {

// Shifts one pixel: new colour = (old colour + delta) modulo 16.
void ShiftPixel(int delta, int x, int y);

void ShiftVLine(int delta, int x, int ya, int yb);  // (x, min..max of ya, yb)
void ShiftHLine(int delta, int xa, int xb, int y);  // (min..max of xa, xb, y)
// Both verticals, then both horizontals: the corners are shifted twice.
void ShiftRect(int delta, int x1, int y1, int x2, int y2);
// The stepping line below, one pixel wide.
void ShiftLine(int delta, int x1, int y1, int x2, int y2);
// The same line with the two neighbours across it at every step.
void ShiftThickLine(int delta, int x1, int y1, int x2, int y2);

// The integer stepping line of the shift operations: one point per step
// along the major axis, from the start up to one before the end; a line of
// zero length has no points. `mostlyHorizontal` tells the callback which way
// "across the line" is.
void ForEachLinePoint(int x1, int y1, int x2, int y2,
                      const std::function<void(int x, int y, bool mostlyHorizontal)>& plot);

}  // namespace ui
