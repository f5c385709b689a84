// The state of the graphics layer: the framebuffer and the drawing settings.
// One global, as the BGI kept it; written only by the graph calls.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/graph/graph.h"

namespace graph {

struct GraphState {
  bool active = false;           // between InitGraph and CloseGraph
  int result = grOk;             // last GraphResult code
  int driver = VGA;              // graph::EGA or graph::VGA while active
  int width = 0;                 // framebuffer width in pixels (640 while active)
  int height = 0;                // framebuffer height in pixels (350 or 480 while active)
  std::array<uint8_t, ScreenWidth * MaxScreenHeight> pixels{};  // colour numbers 0..15
  ViewPortType view;             // screen pixels, inclusive
  int color = White;             // drawing colour 0..15
  int bkColor = Black;           // palette entry colour 0 shows as, 0..15
  int lineStyle = SolidLn;       // SolidLn..UserBitLn
  uint16_t linePattern = 0xFFFF; // bits of the line, most significant first
  int thickness = NormWidth;     // NormWidth or ThickWidth
  int fillPattern = SolidFill;   // EmptyFill..UserFill
  int fillColor = White;         // 0..15
  TextSettingsType text;         // font, direction, size, justification
  bool driverRegistered = false; // RegisterBGIdriver was called
  bool fontRegistered = false;   // RegisterBGIfont was called
};

extern GraphState state;

// Where drawing may put pixels: the clip rectangle (the viewport when clipping is
// on, and never beyond the screen) and where it lies in the framebuffer. A
// primitive takes one copy before it starts, so its loop keeps these in registers
// instead of reading the global state back after every pixel it writes.
struct PixelTarget {
  uint8_t* corner = nullptr;  // framebuffer byte of the clip rectangle's top left pixel
  int left = 0, top = 0;      // that pixel in viewport coordinates
  size_t columns = 0;         // clip rectangle's width in pixels; 0 when nothing shows
  size_t rows = 0;            // and its height

  // A position counted from the clip rectangle's corner, unsigned so that one
  // comparison an axis drops everything outside it however far out, with its
  // framebuffer offset alongside so that stepping costs an add, not a multiply.
  struct Cursor {
    size_t u = 0, v = 0;  // column and row from the corner, modulo 2^64
    size_t offset = 0;    // v * ScreenWidth + u, modulo 2^64
    void MoveX(ptrdiff_t step) {
      u += static_cast<size_t>(step);
      offset += static_cast<size_t>(step);
    }
    void MoveY(ptrdiff_t step) {
      v += static_cast<size_t>(step);
      offset += static_cast<size_t>(step * ScreenWidth);
    }
  };

  // The cursor at (x, y) in viewport coordinates.
  Cursor At(int x, int y) const {
    const ptrdiff_t u = static_cast<ptrdiff_t>(x) - left, v = static_cast<ptrdiff_t>(y) - top;
    return Cursor{static_cast<size_t>(u), static_cast<size_t>(v), static_cast<size_t>(v * ScreenWidth + u)};
  }

  // The one pixel writer: drops the pixel outside the clip rectangle. color 0..15.
  // Both comparisons are made and joined with `&`, not `&&`, so that a pixel costs
  // one branch instead of two: a line's points are limited by branches.
  void Put(const Cursor& c, uint8_t color) const {
    if ((c.u < columns) & (c.v < rows)) corner[c.offset] = color;
  }
  // (x, y) in viewport coordinates.
  void Put(int x, int y, int color) const { Put(At(x, y), static_cast<uint8_t>(color & 15)); }
  // The block of pixels from column u0 to u1 and row v0 to v1 (inclusive, counted
  // from the corner as a Cursor counts but signed, u0 <= u1 and v0 <= v1): clipped
  // once, then filled a row at a time. Straight lines, spans and bars end here.
  void PutBlock(ptrdiff_t u0, ptrdiff_t u1, ptrdiff_t v0, ptrdiff_t v1, uint8_t color) const {
    u0 = std::max<ptrdiff_t>(u0, 0), v0 = std::max<ptrdiff_t>(v0, 0);
    u1 = std::min(u1, static_cast<ptrdiff_t>(columns) - 1), v1 = std::min(v1, static_cast<ptrdiff_t>(rows) - 1);
    if (u0 > u1 || v0 > v1) return;
    const size_t width = static_cast<size_t>(u1 - u0 + 1);
    uint8_t* row = corner + v0 * ScreenWidth + u0;
    uint8_t* const end = row + (v1 - v0 + 1) * ScreenWidth;
    if (width <= 3) {  // a column, thin or thick: a call per row would cost more than its stores
      for (; row != end; row += ScreenWidth) {
        row[0] = row[width - 1] = color;
        row[width / 2] = color;
      }
      return;
    }
    for (; row != end; row += ScreenWidth) std::memset(row, color, width);
  }
  // The pixel at c and its two neighbours across a line through it: left and
  // right when `sideways`, above and below otherwise. One test when all three lie
  // inside the clip rectangle, as nearly all points of a thick line do; at its
  // edges each of the three is clipped on its own.
  template <bool sideways>
  void PutAcross(const Cursor& c, uint8_t color) const {
    const size_t along = sideways ? c.v : c.u, across = sideways ? c.u : c.v;
    const size_t alongLimit = sideways ? rows : columns, acrossLimit = sideways ? columns : rows;
    constexpr ptrdiff_t step = sideways ? 1 : ScreenWidth;
    const size_t innerLimit = acrossLimit > 2 ? acrossLimit - 2 : 0;  // room for both neighbours
    if ((along < alongLimit) & (across - 1 < innerLimit)) {
      uint8_t* pixel = corner + c.offset;
      pixel[-step] = pixel[0] = pixel[step] = color;
      return;
    }
    Cursor before = c, after = c;
    sideways ? before.MoveX(-1) : before.MoveY(-1);
    sideways ? after.MoveX(1) : after.MoveY(1);
    Put(before, color);
    Put(c, color);
    Put(after, color);
  }
};

// The target as the state stands now.
inline PixelTarget CurrentTarget() {
  const ViewPortType& v = state.view;
  const int lowX = v.clip ? std::max(0, v.x1) : 0, lowY = v.clip ? std::max(0, v.y1) : 0;
  const int highX = v.clip ? std::min(state.width - 1, v.x2) : state.width - 1;
  const int highY = v.clip ? std::min(state.height - 1, v.y2) : state.height - 1;
  PixelTarget t;
  t.corner = state.pixels.data() + static_cast<size_t>(lowY) * ScreenWidth + static_cast<size_t>(lowX);
  t.left = lowX - v.x1;
  t.top = lowY - v.y1;
  t.columns = static_cast<size_t>(std::max(0, highX - lowX + 1));
  t.rows = static_cast<size_t>(std::max(0, highY - lowY + 1));
  return t;
}

// One pixel through the current target, for callers that write few of them.
inline void Plot(int x, int y, int color) { CurrentTarget().Put(x, y, color); }

// The closed outline of a polygon in the current colour and line style: a line
// from each point to the next, and from the last back to the first. Rectangle
// draws one, and FillPoly draws one round its fill.
void Outline(int count, const Point* points);

// A horizontal run of pixels from x1 to x2 (viewport coordinates, x1 <= x2), clipped
// to the same rectangle as Put.
void PlotSpan(int x1, int x2, int y, int color);

}  // namespace graph
