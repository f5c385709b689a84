// Graphics mode, registration, error texts, viewports, colours and styles.
#include "platform/graph/graph.h"

#include <algorithm>
#include <cstring>

#include "platform/graph/graph_state.h"
#include "platform/host/host.h"
#include "platform/graph/palette.h"

namespace graph {

// Holds the one state object that the drawing code reads: mode, viewport, colours, styles and
// pixels. InitGraph fills it once the display opens, the setters then change single settings, and
// CloseGraph marks it inactive with a size of zero. Calls that can fail leave a code in
// state.result, which GraphResult hands over and clears. Setters store checked or clamped values,
// so drawing code can index tables and pixels with them directly.
GraphState state;

const LinkedDriver EGAVGADriverProc{"EGAVGA"};
const LinkedFont SmallFontProc{"LITT"};

// The address is compared, not the name, so a copy of the driver record is rejected. Success
// leaves an earlier error in state.result untouched.
int RegisterBGIdriver(const LinkedDriver* driver) {
  if (driver != &EGAVGADriverProc) {
    state.result = grInvalidDriver;
    return grInvalidDriver;
  }
  state.driverRegistered = true;
  return EGA;  // the driver number of the EGA/VGA driver is the EGA's
}

int RegisterBGIfont(const LinkedFont* font) {
  if (font != &SmallFontProc) {
    state.result = grInvalidFont;
    return grInvalidFont;
  }
  state.fontRegistered = true;
  return SmallFont;
}

namespace {

// Needs state.width and state.height already set, because the full-screen viewport is computed
// from them.
void ResetSettings() {
  state.view = ViewPortType{0, 0, state.width - 1, state.height - 1, ClipOn};
  state.color = GetMaxColor();
  state.bkColor = Black;
  state.lineStyle = SolidLn;
  state.linePattern = 0xFFFF;
  state.thickness = NormWidth;
  state.fillPattern = SolidFill;
  state.fillColor = GetMaxColor();
  state.text = TextSettingsType{DefaultFont, HorizDir, 1, LeftText, TopText};
}

}  // namespace

void InitGraph(int& driver, int& mode, std::string_view /*path*/) {
  int chosen = driver == Detect ? host::DetectedAdapter() : driver;
  // With Detect the caller's mode is overwritten, so its value on entry does not matter.
  if (driver == Detect) mode = chosen == EGA ? EGAHi : VGAHi;
  bool valid = (chosen == EGA && mode == EGAHi) || (chosen == VGA && mode == VGAHi);
  // Tested before the mode, so an unknown driver reports grNotDetected rather than grInvalidMode.
  if (chosen != EGA && chosen != VGA) {
    state.result = grNotDetected;
    driver = grNotDetected;
    return;
  }
  if (!valid) {
    state.result = grInvalidMode;
    driver = grInvalidMode;
    return;
  }
  int height = chosen == EGA ? 350 : 480;
  // The display opens before any setting changes, so a failure here alters only state.result and
  // the caller's driver.
  if (!host::OpenDisplay(ScreenWidth, height)) {
    state.result = grNotDetected;
    driver = grNotDetected;
    return;
  }
  driver = chosen;
  state.active = true;
  state.driver = chosen;
  state.width = ScreenWidth;
  state.height = height;
  state.pixels.fill(0);
  ResetSettings();
  state.result = grOk;
}

// Reading clears the code, so a caller that needs it twice must keep a copy: after a failed
// SetViewPort the first call gives -11, the second 0.
int GraphResult() {
  int code = state.result;
  state.result = grOk;
  return code;
}

std::string GraphErrorMsg(int code) {
  // clang-format off
  struct Row { int code; const char* text; };
  static const Row rows[] = {
      {grOk,             "No error"},
      {grNoInitGraph,    "(BGI) graphics not installed (use InitGraph)"},
      {grNotDetected,    "Graphics hardware not detected"},
      {grFileNotFound,   "Device driver file not found"},
      {grInvalidDriver,  "Invalid device driver file"},
      {grNoLoadMem,      "Not enough memory to load driver"},
      {grNoScanMem,      "Out of memory in scan fill"},
      {grNoFloodMem,     "Out of memory in flood fill"},
      {grFontNotFound,   "Font file not found"},
      {grNoFontMem,      "Not enough memory to load font"},
      {grInvalidMode,    "Invalid graphics mode for selected driver"},
      {grError,          "Graphics error"},
      {grIOerror,        "Graphics I/O error"},
      {grInvalidFont,    "Invalid font file"},
      {grInvalidFontNum, "Invalid font number"},
      {grInvalidVersion, "Invalid version number"},
  };
  // clang-format on
  for (const Row& row : rows)
    if (row.code == code) return row.text;
  // Codes without a row still give a text: -15 becomes "Graphics error #-15".
  return "Graphics error #" + std::to_string(code);
}

// The host display is closed only when one is open, so a second call is harmless. With the size at
// zero, GetMaxX and GetMaxY return -1 and SetViewPort rejects every rectangle.
void CloseGraph() {
  if (state.active) host::CloseDisplay();
  state.active = false;
  state.width = 0;
  state.height = 0;
}

bool GraphActive() { return state.active; }
int GetMaxX() { return state.width - 1; }
int GetMaxY() { return state.height - 1; }
int GetMaxColor() { return MaxColors - 1; }

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  // Both corners are inclusive: on a 640-pixel-wide screen x2 = 639 passes and 640 fails.
  // ClearViewPort relies on this check to stay inside the pixel array.
  if (x1 < 0 || y1 < 0 || x2 >= state.width || y2 >= state.height || x1 > x2 || y1 > y2) {
    state.result = grError;
    return;
  }
  state.view = ViewPortType{x1, y1, x2, y2, clip};
}

void GetViewSettings(ViewPortType& viewport) { viewport = state.view; }

void ClearViewPort() {
  if (!state.active) return;
  const ViewPortType& v = state.view;
  size_t width = static_cast<size_t>(v.x2 - v.x1 + 1);
  if (width == ScreenWidth) {  // whole rows lie next to each other: one fill
    // Rows are ScreenWidth bytes apart. For rows 10 to 19 the fill starts at byte 6400 and covers
    // 640 * 10 = 6400 bytes.
    std::memset(&state.pixels[static_cast<size_t>(v.y1) * ScreenWidth], 0, width * static_cast<size_t>(v.y2 - v.y1 + 1));
    return;
  }
  for (int y = v.y1; y <= v.y2; ++y)
    std::memset(&state.pixels[static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(v.x1)], 0, width);
}

void ClearDevice() {
  // The clip flag carries over; only the rectangle is reset, and it must be set before
  // ClearViewPort reads it.
  state.view = ViewPortType{0, 0, state.width - 1, state.height - 1, state.view.clip};
  ClearViewPort();
}

// Out-of-range colours are clamped, not wrapped: 20 becomes 15 and -1 becomes 0.
void SetColor(int color) { state.color = std::clamp(color, 0, GetMaxColor()); }
int GetColor() { return state.color; }
void SetBkColor(int color) { state.bkColor = std::clamp(color, 0, GetMaxColor()); }
int GetBkColor() { return state.bkColor; }

void SetLineStyle(int style, unsigned pattern, int thickness) {
  if (style < SolidLn || style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth)) {
    state.result = grError;
    return;
  }
  // clang-format off
  static const uint16_t patterns[] = {
      0xFFFF,  // SolidLn
      0xCCCC,  // DottedLn
      0xF8F8,  // CenterLn
      0xF0F0,  // DashedLn
  };
  // clang-format on
  state.lineStyle = style;
  // The table has no entry for UserBitLn, so the style is tested before indexing. A user pattern
  // keeps its low 16 bits: 0x1F0F0 becomes 0xF0F0.
  state.linePattern = style == UserBitLn ? static_cast<uint16_t>(pattern) : patterns[style];
  state.thickness = thickness;
}

void SetFillStyle(int pattern, int color) {
  if (pattern < EmptyFill || pattern > UserFill) {
    state.result = grError;
    return;
  }
  state.fillPattern = pattern;
  state.fillColor = std::clamp(color, 0, GetMaxColor());
}

void GetTextSettings(TextSettingsType& settings) { settings = state.text; }

const uint8_t* FramebufferPixels() { return state.pixels.data(); }
int FramebufferWidth() { return state.width; }
int FramebufferHeight() { return state.height; }

uint32_t PaletteRGB(int color) { return kEgaPalette[static_cast<size_t>(color & 15)]; }

// Only colour 0 is redirected, so changing the background recolours those pixels without touching
// the framebuffer. With bkColor 1, colour 0 shows palette entry 1; colour 16 is masked to 0 and
// does the same.
uint32_t DisplayRGB(int color) { return PaletteRGB((color & 15) == 0 ? state.bkColor : color); }

}  // namespace graph
