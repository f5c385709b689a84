// Pixels, lines, rectangles, circles, filled polygons and bars. Every primitive
// ends in Plot or PlotSpan, which apply the viewport and clipping.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/graph.h"
#include "platform/graph_state.h"

namespace graph {

void PlotSpan(int x1, int x2, int y, int color) {
  int ay = y + state.view.y1;
  int ax1 = x1 + state.view.x1, ax2 = x2 + state.view.x1;
  int lowX = 0, highX = state.width - 1;
  if (state.view.clip) {
    if (ay < state.view.y1 || ay > state.view.y2) return;
    lowX = std::max(lowX, state.view.x1);
    highX = std::min(highX, state.view.x2);
  }
  if (ay < 0 || ay >= state.height) return;
  ax1 = std::max(ax1, lowX);
  ax2 = std::min(ax2, highX);
  if (ax1 > ax2) return;
  uint8_t* row = &state.pixels[static_cast<size_t>(ay) * ScreenWidth];
  std::fill(row + ax1, row + ax2 + 1, static_cast<uint8_t>(color & 15));
}

void PutPixel(int x, int y, int color) { Plot(x, y, color); }

int GetPixel(int x, int y) {
  x += state.view.x1;
  y += state.view.y1;
  if (x < 0 || y < 0 || x >= state.width || y >= state.height) return 0;
  return state.pixels[static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(x)];
}

namespace {

// One point of a line: the point itself, and for a thick line its two neighbours
// across the line (above and below for a flat line, left and right for a steep one).
void PlotLinePoint(int x, int y, bool steep) {
  Plot(x, y, state.color);
  if (state.thickness != ThickWidth) return;
  if (steep) {
    Plot(x - 1, y, state.color);
    Plot(x + 1, y, state.color);
  } else {
    Plot(x, y - 1, state.color);
    Plot(x, y + 1, state.color);
  }
}

}  // namespace

void Line(int x1, int y1, int x2, int y2) {
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  bool steep = dy > dx;
  int error = dx - dy;
  unsigned bit = 0;  // position in the 16-bit line pattern
  for (;;) {
    if (state.linePattern & (0x8000u >> (bit & 15))) PlotLinePoint(x1, y1, steep);
    ++bit;
    if (x1 == x2 && y1 == y2) break;
    int twice = 2 * error;
    if (twice > -dy) {
      error -= dy;
      x1 += sx;
    }
    if (twice < dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

namespace {

// The eight symmetric points of a circle of `radius` around (cx, cy).
void CircleRing(int cx, int cy, int radius) {
  if (radius < 0) return;
  int x = radius, y = 0, error = 1 - radius;
  while (x >= y) {
    const int points[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto& p : points) Plot(cx + p[0], cy + p[1], state.color);
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
}

// 8 x 8 fill patterns, one byte a row, most significant bit at the left.
// clang-format off
const uint8_t fillPatterns[UserFill + 1][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // EmptyFill
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SolidFill
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // LineFill
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // LtSlashFill
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // SlashFill
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // BkSlashFill
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // LtBkSlashFill
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HatchFill
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHatchFill
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // InterleaveFill
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // WideDotFill
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // CloseDotFill
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // UserFill (solid)
};
// clang-format on

// Fills x1..x2 on row y in the fill style; patterns are aligned to the screen.
void FillSpan(int x1, int x2, int y) {
  if (x1 > x2) std::swap(x1, x2);
  int pattern = state.fillPattern;
  if (pattern == SolidFill || pattern == UserFill) {
    PlotSpan(x1, x2, y, state.fillColor);
    return;
  }
  uint8_t row = fillPatterns[pattern][(y + state.view.y1) & 7];
  for (int x = x1; x <= x2; ++x) {
    bool set = row & (0x80 >> ((x + state.view.x1) & 7));
    Plot(x, y, set ? state.fillColor : 0);
  }
}

}  // namespace

void Circle(int x, int y, int radius) {
  CircleRing(x, y, radius);
  if (state.thickness == ThickWidth) {
    CircleRing(x, y, radius - 1);
    CircleRing(x, y, radius + 1);
  }
}

void Bar(int x1, int y1, int x2, int y2) {
  if (y1 > y2) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y) FillSpan(x1, x2, y);
}

void FillPoly(int count, const Point* points) {
  if (count < 2 || points == nullptr) return;
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  // Rows outside the screen need no filling.
  top = std::max(top, -state.view.y1);
  bottom = std::min(bottom, state.height - 1 - state.view.y1);
  std::vector<int> crossings;
  for (int y = top; y <= bottom; ++y) {
    crossings.clear();
    for (int i = 0; i < count; ++i) {
      Point a = points[i], b = points[(i + 1) % count];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      if (y < a.y || y >= b.y) continue;  // each edge counts from its top row, not its bottom
      // x where the edge crosses row y, rounded to the nearest pixel
      long num = static_cast<long>(y - a.y) * (b.x - a.x);
      long den = b.y - a.y;
      long q = num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
      crossings.push_back(a.x + static_cast<int>(q));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) FillSpan(crossings[i], crossings[i + 1], y);
  }
  for (int i = 0; i < count; ++i) {
    const Point& a = points[i];
    const Point& b = points[(i + 1) % count];
    Line(a.x, a.y, b.x, b.y);
  }
}

}  // namespace graph
