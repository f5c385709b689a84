// Colour sets: the four colours every button, bar and text is drawn in, and
// the table of the four sets the colour-set dialog offers.
#pragma once

#include <array>
#include <cstdint>

namespace ui {

// The current colours, BGI colour numbers 0..15. Global because every drawing
// routine of the toolkit and the screens reads them; written by InitLayout,
// InitControls and LoadColorSet only.
struct ColorSet {
  int16_t backColor = 1;     // screen background (palette entry 0)
  int16_t menuColor = 5;     // raised button faces, menu bar, title bars; pressed labels
  int16_t textColor = 14;    // screen texts, raised labels; pressed faces
  int16_t outlineColor = 4;  // outline of every button and of the menu bar
  int16_t colorSetIndex = 1; // 1..4, the set last chosen
};
extern ColorSet colors;

struct ColorSetEntry {
  const char* label;  // text of the dialog button that chooses the set
  int16_t backColor, menuColor, textColor, outlineColor;
};

// clang-format off
inline constexpr std::array<ColorSetEntry, 5> kColorSets = {{
  {"", 0, 0, 0, 0},  // index 0 unused: sets are numbered 1..4
  {"1. TEXT:YELLOW  MENU:MAGENTA  BACK:BLUE", 1, 5, 14, 6},  // set 1
  {"2. TEXT:WHITE   MENU:BLACK    BACK:BLUE", 1, 8, 15, 6},  // set 2 (menu is dark gray)
  {"3. TEXT:WHITE   MENU:BROWN    BACK:GRAY", 7, 6, 15, 1},  // set 3
  {"4. TEXT:YELLOW  MENU:BLUE     BACK:BLACK", 0, 1, 14, 4}, // set 4
}};
// clang-format on

// Loads set k (1..4) into `colors` and makes it the colorSetIndex; other k
// change nothing.
void LoadColorSet(int k);

}  // namespace ui
