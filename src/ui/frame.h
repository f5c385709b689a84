// The screen frame: the work area below the menu bar (full, upper or lower),
// the menu bar itself, and the title strip drawn in its place by dialogs.
#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

// The current screen area in absolute pixels. Screens draw in a clipped
// viewport equal to it, with coordinates relative to (left, top). Global
// because the toolkit's full-screen drawing restores it afterwards.
struct WorkArea {
  int16_t left = 0;    // absolute x of the area's first column
  int16_t right = 0;   // absolute x of its last column
  int16_t top = 0;     // absolute y of its first row
  int16_t bottom = 0;  // absolute y of its last row
};
extern WorkArea workArea;

// Sets the viewport back to the work area with clipping on.
void RestoreWorkAreaViewport();

// Makes the whole screen the viewport, clipped (graph::ClipOn) or not.
void FullScreenViewport(bool clip);

// Frames: set the work area and make it the clipped viewport; the Open forms
// also clear it and draw its light-blue border.
void OpenFullFrame();     // 0, Y/20 .. X, Y
void SelectFullArea();
void OpenUpperFrame();    // 0, Y/20 .. X - X/26, 21Y/40
void SelectUpperArea();
void OpenLowerFrame();    // 0, 21Y/40 .. X - X/26, Y
void SelectLowerArea();

// Draws the menu bar and its nine buttons (the selected one pressed).
void DrawMenuBar();

// Shows menu button `key` (kMenuList..kMenuUtil) pressed (1) or raised (0) and
// redraws it: a screen presses its own button on entry and raises it on leaving.
void SetMenuButton(int key, uint8_t selected);

// Draws a title strip with `text` in the place of the menu bar; the work area
// is the strip afterwards.
void DrawTitleBar(std::string_view text);

}  // namespace ui
