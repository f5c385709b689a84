// The TAG screen (F7): the choice of the tag set, the second filter after the
// industry selection. BUY, SELL or criteria tagging evaluates every stock with
// a progress bar, marks the matching ones in inTagSet and rebuilds the
// selection with the composite appended; an empty result falls back to all
// stocks.
#pragma once

namespace screens {

// Runs the screen. On return PendingCommand holds the key of the next screen.
void ShowTagScreen();

// Draws the button of the active tag set raised, makes k (1..4) the tag set
// and draws its button pressed.
void SelectTagSet(int k);

// The progress bar in the place of the tag menu's fifth button.
void DrawTagProgress();
void TickTagProgress();  // the mark for currentStock of stockCount
void EraseTagProgress();

}  // namespace screens
