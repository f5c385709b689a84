// The LIST screen (F1): the stocks of the selection list, sorted by name or by
// symbol, 80 to a page in two columns of 40, with a cursor that picks the
// current stock (selectedPosition) by mouse or arrow keys.
#pragma once

#include <cstdint>

namespace screens {

// LIST settings. Global because they last from one visit of the screen to the
// next; written only by the LIST screen (and ResetListSettings).
inline uint8_t listByName = 1;  // 1 = sorted and shown by name, 0 = by symbol
inline int16_t pageFirst = 0;   // selection position before the page's first entry

// The LIST settings' start-up values: by name, from the first page.
void ResetListSettings();

// Runs the screen. On return PendingCommand holds the key of the next screen:
// 0x3B (LIST itself) after F1 or a page change.
void ShowListScreen();

// Entering the screen: the LIST button pressed, the list sorted with the
// composite last, the page and the cursor drawn. ShowListScreen starts with it.
void DrawListScreen();

// Sorts selectedStocks[1..selectedCount] by name (listByName 1) or by symbol,
// keeping selectedPosition on the same stock unless it is selectedCount + 1.
void SortSelection();

}  // namespace screens
