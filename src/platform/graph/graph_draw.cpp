// Pixels, lines, rectangles, circles, filled polygons and bars. Every primitive
// ends in PixelTarget's writer (Put, PutAcross for a point of a thick line, or
// PutBlock for a solid straight line, a span or a solid bar), which applies the
// viewport and clipping.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"

namespace graph {

namespace {

// The block from (x1, y1) to (x2, y2) in viewport coordinates (x1 <= x2, y1 <= y2),
// widened so that no subtraction overflows.
void PutViewBlock(const PixelTarget& t, ptrdiff_t x1, ptrdiff_t x2, ptrdiff_t y1, ptrdiff_t y2, uint8_t color) {
  t.PutBlock(x1 - t.left, x2 - t.left, y1 - t.top, y2 - t.top, color);
}

}  // namespace

void PlotSpan(int x1, int x2, int y, int color) {
  PutViewBlock(CurrentTarget(), x1, x2, y, y, static_cast<uint8_t>(color & 15));
}

void PutPixel(int x, int y, int color) { Plot(x, y, color); }

int GetPixel(int x, int y) {
  x += state.view.x1;
  y += state.view.y1;
  if (x < 0 || y < 0 || x >= state.width || y >= state.height) return 0;
  return state.pixels[static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(x)];
}

namespace {

// Bresenham's line from the cursor: `major` steps along its longer axis and
// `minor` along the other, one point a step, towards the right or left and down or
// up. The longer axis advances every step, the other when the error says so. Each
// point is drawn where its bit of the 16-bit line pattern is set (every point when
// the pattern is solid). A thick line adds each point's two neighbours across the
// line: above and below a flat line, left and right of a steep one. Every choice
// is a template parameter, so that the loop holds no step in a register.
template <bool steep, bool thick, bool solid, bool right, bool down>
void TraceLine(const PixelTarget t, PixelTarget::Cursor c, long major, long minor, uint8_t color, uint16_t pattern) {
  constexpr ptrdiff_t stepX = right ? 1 : -1, stepY = down ? 1 : -1;
  auto moveAlong = [](PixelTarget::Cursor& p) { steep ? p.MoveY(stepY) : p.MoveX(stepX); };
  auto moveAside = [](PixelTarget::Cursor& p) { steep ? p.MoveX(stepX) : p.MoveY(stepY); };
  // The error, doubled and less `major`: the other axis advances when it is
  // negative, and the loop needs neither the error doubled nor `major` itself.
  long error = major - 2 * minor;
  const long twiceMajor = 2 * major, twiceMinor = 2 * minor;
  for (long steps = major;; --steps) {
    if (solid || (pattern & 0x8000u)) {
      if constexpr (thick) {
        t.PutAcross<steep>(c, color);
      } else {
        t.Put(c, color);
      }
    }
    if constexpr (!solid) pattern = static_cast<uint16_t>(pattern << 1 | pattern >> 15);
    if (steps == 0) break;
    const bool aside = error < 0;
    error -= twiceMinor;
    moveAlong(c);
    if (aside) {
      error += twiceMajor;
      moveAside(c);
    }
  }
}

using Tracer = void (*)(PixelTarget, PixelTarget::Cursor, long, long, uint8_t, uint16_t);

// Every instance of TraceLine, indexed by its choices as the bits of a number
// (steep 16, thick 8, solid 4, right 2, down 1): picking one for a line costs a
// look-up, not a branch on each choice that a polygon's edges would mispredict.
template <size_t... index>
constexpr std::array<Tracer, sizeof...(index)> TracerTable(std::index_sequence<index...>) {
  return {&TraceLine<(index & 16) != 0, (index & 8) != 0, (index & 4) != 0, (index & 2) != 0, (index & 1) != 0>...};
}
constexpr std::array<Tracer, 32> tracers = TracerTable(std::make_index_sequence<32>());

// What lines are drawn with: the target, colour, thickness and pattern as the
// state stands when a primitive starts, taken once for all of its lines.
struct Pen {
  PixelTarget target;
  uint8_t color = 0;
  bool thick = false;
  uint16_t pattern = 0xFFFF;
};

Pen CurrentPen() {
  return Pen{CurrentTarget(), static_cast<uint8_t>(state.color & 15), state.thickness == ThickWidth,
             state.linePattern};
}

// A solid line along an axis with the pen: one block, a thick line's neighbours
// across it included (above and below a flat line or a point, left and right of a
// steep one), the same pixels as its points one by one.
void StraightStroke(const Pen& pen, ptrdiff_t x1, ptrdiff_t y1, ptrdiff_t x2, ptrdiff_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const bool flat = y2 - y1 <= x2 - x1;
  const ptrdiff_t aside = pen.thick ? 1 : 0;
  if (flat) {
    PutViewBlock(pen.target, x1, x2, y1 - aside, y2 + aside, pen.color);
  } else {
    PutViewBlock(pen.target, x1 - aside, x2 + aside, y1, y2, pen.color);
  }
}

// One line with the pen; the pattern starts again at its first bit.
void Stroke(const Pen& pen, int x1, int y1, int x2, int y2) {
  if (pen.pattern == 0xFFFF && (x1 == x2 || y1 == y2)) return StraightStroke(pen, x1, y1, x2, y2);
  const long dx = std::labs(static_cast<long>(x2) - x1), dy = std::labs(static_cast<long>(y2) - y1);
  const bool steep = dy > dx;
  const size_t choice = size_t{steep} << 4 | size_t{pen.thick} << 3 | size_t{pen.pattern == 0xFFFF} << 2 |
                       size_t{x1 < x2} << 1 | size_t{y1 < y2};
  tracers[choice](pen.target, pen.target.At(x1, y1), steep ? dy : dx, steep ? dx : dy, pen.color, pen.pattern);
}

}  // namespace

void Outline(int count, const Point* points) {
  if (count < 1 || points == nullptr) return;
  const Pen pen = CurrentPen();
  for (int i = 0; i + 1 < count; ++i) Stroke(pen, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  Stroke(pen, points[count - 1].x, points[count - 1].y, points[0].x, points[0].y);
}

void Line(int x1, int y1, int x2, int y2) { Stroke(CurrentPen(), x1, y1, x2, y2); }

void Rectangle(int x1, int y1, int x2, int y2) {
  const Point corners[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  Outline(4, corners);
}

namespace {

// The eight symmetric points of a circle of `radius` around (cx, cy).
void CircleRing(int cx, int cy, int radius) {
  if (radius < 0) return;
  const PixelTarget t = CurrentTarget();
  const int color = state.color;
  int x = radius, y = 0, error = 1 - radius;
  while (x >= y) {
    const int points[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto& p : points) t.Put(cx + p[0], cy + p[1], color);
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
  const PixelTarget t = CurrentTarget();
  const int color = state.fillColor, originX = state.view.x1;
  const uint8_t row = fillPatterns[pattern][(y + state.view.y1) & 7];
  for (int x = x1; x <= x2; ++x) {
    const bool set = row & (0x80 >> ((x + originX) & 7));
    t.Put(x, y, set ? color : 0);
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
  if (state.fillPattern == SolidFill || state.fillPattern == UserFill) {
    if (x1 > x2) std::swap(x1, x2);
    return PutViewBlock(CurrentTarget(), x1, x2, y1, y2, static_cast<uint8_t>(state.fillColor & 15));
  }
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
  Outline(count, points);
}

}  // namespace graph
