// The stock selection list: the stocks of the chosen industries and tag set, in
// ascending order, optionally followed by the industry composite (stock number
// stockCount + 1) as the last entry. The screens walk this list, never the whole
// store. The industry screen writes inSelectedIndustry and industrySelected, the
// tagging screen writes inTagSet and tagSet; the list is changed only through the
// operations below (and the list screen's sort).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/stockstore.h"
#include "data/vocabulary.h"

namespace selection {

// Byte flags; a flag counts as set only when it is exactly 1. Entry 0 unused.
inline stock::PerStock<uint8_t> inSelectedIndustry{};                      // stock is in the industry selection
inline stock::PerStock<uint8_t> inTagSet{};                                // stock is tagged in the current tag set
inline int16_t tagSet = vocab::kTagAll;                                     // active tag set, 1..4
inline std::array<uint8_t, vocab::kIndustries + 1> industrySelected{};      // industry table entry chosen; 28 = all
inline std::string industrySelectionTitle = "ALL INDUSTRIES";              // up to 40 characters

inline stock::PerStock<int16_t> selectedStocks{};  // entries 1..selectedCount: stock numbers
inline int16_t selectedCount = 0;                  // valid entries, 0..135
inline int16_t previousSelectedCount = 0;          // selectedCount before the last rebuild
inline int16_t selectedPosition = 1;               // position shown by the screens, 1..selectedCount

// Start-up's initial selection: every stock 1..stockCount selected and tagged,
// tag set 4, only ALL INDUSTRIES chosen, title "ALL INDUSTRIES", position 1,
// previousSelectedCount 0. The composite is not in the list.
void SelectAllStocks();

// previousSelectedCount := selectedCount; the list becomes every stock 1..stockCount
// with both flags set, in ascending order; selectedPosition := 1. Never adds the
// composite.
void RebuildSelection();

// Appends the composite (stockCount + 1) as the last entry, without looking for
// one already there. Does nothing when the list already holds 135 entries.
void AppendCompositeToSelection();

// Removes the last entry when it is the composite; otherwise nothing changes.
void DropCompositeFromSelection();

// The industry screen's rule on leaving: inSelectedIndustry[s] := 1 for every stock
// when ALL INDUSTRIES is chosen, otherwise for the stocks whose industry code
// equals the code of a chosen industry 1..27; 0 for the rest.
void ApplyIndustrySelection();

}  // namespace selection
