// Buttons and the filled box: DrawButton with its bevels, the group drawing
// operations, and FillBox. Buttons are drawn on the whole screen without
// clipping; the viewport is set back to the work area afterwards.
#pragma once

#include "ui/controls.h"

namespace ui {

// One four-point polygon (x1,y1)-(x2,y1)-(x2,y2)-(x1,y2), filled in the current
// fill style and outlined in the current colour and line style (viewport coordinates).
void FillBox(int x1, int y1, int x2, int y2);

// Draws one button raised, or pressed when `selected` is exactly 1. Leaves the
// colour, fill style and text settings as the button set them.
void DrawButton(const Button& button);

void DrawNumberColumn();  // number buttons 1..16
void DrawMethodGroup();   // LN LS AV SP
void DrawKindGroup();     // HILO % PE
void DrawStyleGroup();    // LINE CURV OFF
void DrawLayoutGroup();   // SINGLE DUAL

// A menu dialog's page: opens the full frame, then draws buttons 1..count of the
// group (utilities menu, colour-set and port dialogs), labels centred in the 8x8 font.
void DrawMenuPage(const Button* group, int count);

}  // namespace ui
