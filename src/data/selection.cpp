// The stock selection list operations.
#include "data/selection.h"

namespace selection {

void SelectAllStocks() {
  selectedPosition = 1;
  selectedCount = stock::stockCount;
  previousSelectedCount = 0;
  tagSet = vocab::kTagAll;
  inSelectedIndustry.fill(0);
  inTagSet.fill(0);
  selectedStocks.fill(0);
  // List and flags are filled together, so a RebuildSelection right after this gives the same
  // list.
  for (int16_t i = 1; i <= stock::stockCount; ++i) {
    selectedStocks[i] = i;
    inSelectedIndustry[i] = 1;
    inTagSet[i] = 1;
  }
  industrySelected.fill(0);
  industrySelected[vocab::kAllIndustries] = 1;
  industrySelectionTitle = "ALL INDUSTRIES";
}

void RebuildSelection() {
  // The old count must be saved before the next line clears it, as the loop below counts up from
  // zero. With only stocks 2 and 5 flagged in both arrays, the list becomes 2, 5 and the count 2.
  previousSelectedCount = selectedCount;
  selectedCount = 0;
  for (int16_t s = 1; s <= stock::stockCount; ++s)
    if (inSelectedIndustry[s] == 1 && inTagSet[s] == 1) selectedStocks[++selectedCount] = s;
  selectedPosition = 1;
}

void AppendCompositeToSelection() {
  if (selectedCount < 0) selectedCount = 0;
  // Entries start at 1, so the last one that can be filled is kStockRows itself.
  if (selectedCount >= stock::kStockRows) return;  // no room: the list is full
  selectedStocks[++selectedCount] = static_cast<int16_t>(stock::stockCount + 1);
}

void DropCompositeFromSelection() {
  // The count is checked first because it is the index used on the next line.
  if (selectedCount < 1 || selectedCount > stock::kStockRows) return;
  if (selectedStocks[selectedCount] == stock::stockCount + 1) --selectedCount;
}

// Only the flags change here; the list follows when RebuildSelection runs.
void ApplyIndustrySelection() {
  inSelectedIndustry.fill(0);
  bool all = industrySelected[vocab::kAllIndustries] == 1;
  for (int s = 1; s <= stock::stockCount; ++s) {
    bool chosen = all;
    // The search ends at the first chosen industry whose code matches, and is skipped entirely
    // when all is set.
    for (int i = 1; i <= vocab::kRealIndustries && !chosen; ++i)
      chosen = industrySelected[i] == 1 && stock::stockStore.industryCode[s].View() == vocab::IndustryTable[i].industryCode;
    inSelectedIndustry[s] = chosen ? 1 : 0;
  }
}

}  // namespace selection
