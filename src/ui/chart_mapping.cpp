// ToScreenX and ToScreenY. Results are clamped to the 16-bit range so a value
// far off the chart gives a far-off pixel instead of an undefined conversion.
#include "ui/chart_mapping.h"

#include <cmath>

namespace ui {

ChartMapping chartMapping;

namespace {

int16_t ToPixel(double offset, int16_t origin) {
  double v = std::round(offset) + origin;  // std::round rounds halves away from zero
  if (!(v > -32768.0)) return -32768;      // also catches NaN
  if (v > 32767.0) return 32767;
  return static_cast<int16_t>(v);
}

}  // namespace

int16_t ToScreenX(double v) { return ToPixel((v - chartMapping.xMin) * chartMapping.xScale, chartMapping.xOrigin); }

int16_t ToScreenY(double v) { return ToPixel((chartMapping.yMax - v) * chartMapping.yScale, chartMapping.yOrigin); }

}  // namespace ui
