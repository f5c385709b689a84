// The PAGE screen (F5): every stock of the selection list screened with the
// full set of criteria, and the stocks for which either strategy recommends
// buying or selling listed 25 to a page with the rates of return of both
// strategies. A click marks a listed stock, which becomes the current stock of
// the other screens when the page is left.
#pragma once

#include <cstdint>
#include <string_view>

namespace screens {

// The marked stock, a selection position. Global because the screen hands it
// to the other screens through selectedPosition; written only by PAGE.
inline int16_t highlightedPosition = 1;

// Runs the screen. On return PendingCommand holds the key of the next screen
// and selectedPosition = highlightedPosition.
void ShowPageScreen();

// Whether the stock just screened belongs on the page: either strategy says
// BUY or SELL. (ScreenStock leaves "NO ACTION" in both for a stock that fails a
// criterion or whose projection is degenerate.)
bool Qualifies(std::string_view fixedBracketRecommendation, std::string_view fixedReturnRecommendation);

}  // namespace screens
