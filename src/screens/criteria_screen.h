// The CRIT screen (F4): the twelve criteria as vertical scales whose markers
// show each band (or single value), set with the left (upper limit) and right
// (lower limit) mouse buttons or edited from the keyboard, and the SAVE, REST,
// ZERO and DFLT buttons that save the table to VELTRAND.CRI, restore it, zero
// the bands or bring back the defaults.
#pragma once

#include <cstdint>

namespace screens {

// The criterion whose markers are drawn or being edited, 0..12 (0: none yet).
// Global because it lasts from one visit of the screen to the next; written
// only by the CRIT screen.
inline int16_t criterionCursor = 0;

// Runs the screen. On return PendingCommand holds the key of the next screen,
// and the engine's working copies fixedBracketPercent and fixedReturnPercent
// hold criterionMax of FIXED BRACKET and of FIXED ROR.
void ShowCriteriaScreen();

// Draws (erase false) or removes (erase true) the markers and limit labels of
// criterion criterionCursor with the additive line, so removing them restores
// the scale exactly.
void DrawCriterionMarkers(bool erase);

// The operations of the four buttons, markers included. SaveCriteria and
// RestoreCriteria report a file that cannot be written or used in a message
// box and leave the table unchanged.
void SaveCriteria();
void RestoreCriteria();
void ZeroCriteria();
void DefaultCriteria();

// The value of criterion c (1..12) at screen row y of its scale:
// (y - top) * 100 div height + scale start.
int16_t CriterionValueAt(int c, int y);

}  // namespace screens
