// Drawing helpers of the installer's text screens: the double-line frame,
// texts at a position, the numbered menu lines, the prompt and the key wait.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/machine/text.h"

namespace installer {

// Double-line box of PC characters: corners 0xC9, 0xBB, 0xC8, 0xBC, sides 0xBA, top and bottom 0xCD.
void DrawFrame(int x1, int y1, int x2, int y2);

// Writes `s` starting at column x, row y.
void WriteAt(int x, int y, std::string_view s);

// Menu line i (1..5) at `column`, row 2i + 7.
void MenuLine(int i, std::string_view s, int column = 10);

// "SELECT A NUMBER --> " at (28, 23); the cursor waits after it.
void Prompt();

// The title at (23, 3) and the two lines of the maker's notice at (21, 5) and (23, 6).
void TitleAndNotice(std::string_view title);

// Waits for a key and reads it; an extended key is read whole (its 0, then its scan code).
text::Key AwaitKey();

}  // namespace installer
