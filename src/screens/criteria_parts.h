// The pieces of the CRIT screen shared by its drawing (criteria_screen.cpp)
// and its keyboard editing (criteria_keyboard.cpp).
#pragma once

#include <cstdint>
#include <string_view>

namespace screens::crit {

// The scale rectangle of a criterion, absolute pixels.
struct Scale {
  int x1, y1;  // top left corner
  int w, h;    // width and height: the rectangle is (x1, y1)-(x1 + w, y1 + h)
};
Scale ScaleOf(int c);

// FIXED BRACKET, EST. TAX & COMM. and FIXED ROR: only their maximum is shown.
bool IsSingleValue(int c);

// The vertical caption of scale c, plain or highlighted (drawn like the face
// and label of a pressed button) while a keyboard edit is about it.
void DrawCaption(int c, bool highlighted);

// The bottom text row: the tag-set and industry titles when `prompt` is
// empty, else the row cleared and `prompt` centred on it.
void DrawBottomRow(std::string_view prompt);

// Keyboard editing after "T" (upper row) or "B" (lower row). Esc cancels it at
// any step and leaves the criteria as they were; a function key cancels it and
// is returned (0 otherwise); a mouse press cancels it and is left for the
// screen's input loop, the button still down.
uint8_t EditFromKeyboard(bool lowerRow);

}  // namespace screens::crit
