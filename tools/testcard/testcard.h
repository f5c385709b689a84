// The test card: one picture that uses every drawing call of the graphics layer.
#pragma once

namespace testcard {

// Draws the test card on the whole screen (graphics mode must be active). Positions
// follow GetMaxX and GetMaxY, so it fits VGA and EGA.
void DrawTestCard();

}  // namespace testcard
