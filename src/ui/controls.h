// Every button of the program, laid out once at start-up from the screen size,
// and the other start-up geometry: the message-box area and the criteria
// sliders. Screens only draw the buttons, change `selected` and, where their
// screen says so, change labels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ui {

// Depth in pixels of a button's top and bottom bevels; the side bevels are one
// pixel deeper. A button too small for its caption gets shallower bevels.
inline constexpr int kBevelDepth = 4;

// A clickable rectangle with a centred label. All four edges are inclusive.
struct Button {
  int16_t x1 = 0;         // left edge, absolute screen pixel
  int16_t y1 = 0;         // top edge
  int16_t x2 = 0;         // right edge
  int16_t y2 = 0;         // bottom edge
  uint8_t selected = 0;   // 1 = drawn pressed; any other value = raised
  std::string label;      // up to 255 characters, drawn centred
  uint8_t smallCaption = 0;  // 1: drawn in the stroked font, since its group's captions do not all fit the 8x8 font
};

// Inclusive hit test of a button.
bool Contains(const Button& b, int x, int y);

struct Box {
  int16_t left = 0, top = 0, right = 0, bottom = 0;  // absolute pixels, inclusive
};

// Sizes of the button groups; every array is indexed from 1 (element 0 unused).
inline constexpr int kMenuCount = 9;
inline constexpr int kNumberCount = 16;
inline constexpr int kMethodCount = 4;
inline constexpr int kKindCount = 3;
inline constexpr int kStyleCount = 3;
inline constexpr int kLayoutCount = 2;
inline constexpr int kTagMenuCount = 5;
inline constexpr int kColorMenuCount = 5;
inline constexpr int kPortMenuCount = 6;
inline constexpr int kUtilMenuCount = 6;
inline constexpr int kAccuracyMeasureCount = 3;
inline constexpr int kCriteriaButtonCount = 4;
inline constexpr int kSliderCount = 12;

// Menu-bar positions 1..9 (LIST F1 .. UTIL F9).
enum MenuKey { kMenuList = 1, kMenuPlot, kMenuStat, kMenuCrit, kMenuPage, kMenuInds, kMenuTag, kMenuPrnt, kMenuUtil };

// All buttons of the program. Global: laid out by InitControls, drawn and
// selected by the screens.
struct Controls {
  std::array<Button, kMenuCount + 1> menu;            // menu bar, F1..F9
  Button back;                                         // "B", previous page
  Button forward;                                      // "F", next page
  std::array<Button, kNumberCount + 1> number;        // number column "1".."16"
  std::array<Button, kMethodCount + 1> method;        // LN LS AV SP
  std::array<Button, kKindCount + 1> kind;            // HILO % PE
  std::array<Button, kStyleCount + 1> style;          // LINE CURV OFF
  std::array<Button, kLayoutCount + 1> layout;        // SINGLE DUAL
  std::array<Button, kTagMenuCount + 1> tagMenu;      // tagging screen
  std::array<Button, kColorMenuCount + 1> colorMenu;  // colour-set dialog
  std::array<Button, kPortMenuCount + 1> portMenu;    // printer-port dialog
  std::array<Button, kUtilMenuCount + 1> utilMenu;    // utilities menu
  std::array<Button, kAccuracyMeasureCount + 1> accuracyMeasure;  // ACCURACY screen: MAPE HIGH, MAPE LOW, AGAINST NAIVE
  std::array<Button, kCriteriaButtonCount + 1> criteria;  // SAVE REST ZERO DFLT
};
extern Controls controls;

// Start-up geometry besides the buttons (InitLayout).
struct Layout {
  Box messageBoxArea;                          // where message boxes are drawn
  std::array<Box, kSliderCount + 1> sliderColumns;  // criteria sliders 1..12
};
extern Layout geometry;

// Fills `controls` for a screen whose last pixel is (maxX, maxY): positions,
// labels, every `selected` 0. Pure arithmetic, no graphics needed.
void LayOutControls(int maxX, int maxY);

// Fills `geometry` for a screen whose last pixel is (maxX, maxY).
void ComputeLayout(int maxX, int maxY);

// Start-up: message-box area, sliders, grid step and the start-up colours
// (outline blue until InitControls), from GetMaxX and GetMaxY.
void InitLayout();

// Start-up: outline red, every button laid out from GetMaxX and GetMaxY, then
// number button 12 selected.
void InitControls();

// Rounds to the nearest integer, halves away from zero.
int16_t RoundHalfAway(double v);

}  // namespace ui
