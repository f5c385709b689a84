// The INDS screen (F6): 28 industry boxes from which the user chooses one
// industry, several, or ALL INDUSTRIES. Leaving it restricts the selection
// list to the stocks of the chosen industries (within the current tag set)
// and rebuilds the industry composite, appended as the list's last entry.
#pragma once

#include <cstdint>

#include "data/vocabulary.h"

namespace screens {

// The industry box the keyboard works from, 1..28. Global because the choice
// lasts from one visit to the next; written only by the INDS screen (and
// ResetIndustrySettings).
inline int16_t currentIndustry = vocab::kAllIndustries;

// The INDS setting's start-up value: the keyboard on ALL INDUSTRIES.
void ResetIndustrySettings();

// Screen rectangle of industry box k (1..28), edges inclusive, on a screen
// whose last pixel is (maxX, maxY).
struct IndustryBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
IndustryBox IndustryBoxOf(int k, int maxX, int maxY);

// Runs the screen. Returns when a function key other than F6 and F8 was
// accepted, with that key as PendingCommand; never with an empty selection.
void ShowIndustryScreen();

// A click on box currentIndustry: ALL INDUSTRIES clears every other choice,
// any other box flips and clears ALL INDUSTRIES; the title follows (the one
// industry's name, "MULTI INDUSTRIAL", or "ALL INDUSTRIES" when nothing is
// left chosen). Changed boxes are drawn again.
void ToggleIndustry();

}  // namespace screens
