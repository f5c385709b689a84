// The title (about) screen: the product name, subtitles, notice and the
// maker's name, drawn over whatever is on the screen in three short steps.
#pragma once

namespace ui {

// Draws the title screen without clearing and without waiting for input; the
// three build-up steps pause 150 ms each. Leaves the text justified centre/centre.
void ShowAboutScreen();

}  // namespace ui
