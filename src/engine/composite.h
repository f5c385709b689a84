// The industry composite: stock row stockCount + 1 holds the quarter-by-quarter
// average of the stocks in the industry selection, with its own range and initial
// figures, so the screens can show it like any stock.
#pragma once

namespace engine {

// Fills row stockCount + 1 from the stocks whose inSelectedIndustry flag is 1:
// each price byte is the rounded mean of that byte, the P/E the rounded mean of the
// P/E ratios above 1; name = industrySelectionTitle cut to 18 characters, symbol
// "IND", industry code of three blanks, quarterCount = that of stock 1.
void BuildIndustryComposite();

}  // namespace engine
