// The current colour set and the loading of one of the four sets.
#include "ui/colors.h"

namespace ui {

ColorSet colors;

void LoadColorSet(int k) {
  if (k < 1 || k > 4) return;
  const ColorSetEntry& set = kColorSets[k];
  colors.backColor = set.backColor;
  colors.menuColor = set.menuColor;
  colors.textColor = set.textColor;
  colors.outlineColor = set.outlineColor;
  colors.colorSetIndex = static_cast<int16_t>(k);
}

}  // namespace ui
