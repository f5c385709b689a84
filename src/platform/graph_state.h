// The state of the graphics layer: the framebuffer and the drawing settings.
// One global, as the BGI kept it; written only by the graph calls.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graph.h"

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

// The one pixel writer: viewport coordinates, clipped to the viewport when clipping
// is on and always to the screen.
inline void Plot(int x, int y, int color) {
  x += state.view.x1;
  y += state.view.y1;
  if (state.view.clip && (x > state.view.x2 || y > state.view.y2 || x < state.view.x1 || y < state.view.y1)) return;
  if (x < 0 || y < 0 || x >= state.width || y >= state.height) return;
  state.pixels[static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(x)] = static_cast<uint8_t>(color & 15);
}

// A horizontal run of pixels from x1 to x2 (viewport coordinates, x1 <= x2), clipped.
void PlotSpan(int x1, int x2, int y, int color);

}  // namespace graph
