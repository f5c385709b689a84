// The value-to-pixel mapping of the chart being drawn, set by the chart code
// before it draws, and the two conversions that use it.
#pragma once

#include <cstdint>

namespace ui {

struct ChartMapping {
  double xMin = 0;      // value shown at the plot area's left edge
  double yMax = 0;      // value shown at its top edge
  double xScale = 1;    // pixels per x unit
  double yScale = 1;    // pixels per y unit
  int16_t xOrigin = 0;  // pixel column of xMin (the plot area's left margin)
  int16_t yOrigin = 0;  // pixel row of yMax (the plot area's top margin)
  int16_t gridStep = 10;  // value step of the y labels and grid lines (dollars, percent or P/E)
};
// Global: written by the chart code of the plot and statistics screens for
// each chart, read by ToScreenX, ToScreenY and the chart's own drawing.
extern ChartMapping chartMapping;

// round((v - xMin) * xScale) + xOrigin, halves away from zero.
int16_t ToScreenX(double v);
// round((yMax - v) * yScale) + yOrigin; screen rows grow downwards.
int16_t ToScreenY(double v);

}  // namespace ui
