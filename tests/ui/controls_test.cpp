// Layout of the buttons and the start-up geometry on EGA and VGA.
#include "ui/controls.h"

#include <gtest/gtest.h>

namespace {

// Lays out the buttons and start-up boxes for a given screen and compares them with worked-out
// pixel positions. The layout functions return nothing here: LayOutControls leaves its result in
// the global ui::controls and ComputeLayout in ui::geometry, so a test has to call the right one
// before it reads. An Expected row ties a button in that global to its corners and to a name for
// failure output.
struct Expected {
  const char* what;
  const ui::Button* button;
  int x1, y1, x2, y2;
};

// EXPECT rather than ASSERT lets one run report every wrong edge of every button, and the name
// tells the rows apart.
void ExpectButtons(const std::vector<Expected>& cases) {
  for (const Expected& e : cases) {
    EXPECT_EQ(e.button->x1, e.x1) << e.what;
    EXPECT_EQ(e.button->y1, e.y1) << e.what;
    EXPECT_EQ(e.button->x2, e.x2) << e.what;
    EXPECT_EQ(e.button->y2, e.y2) << e.what;
  }
}

TEST(Controls, EgaPositions) {
  // The arguments are the highest coordinates, not the sizes: 639 and 349 stand for 640 x 350
  // pixels.
  ui::LayOutControls(639, 349);
  const ui::Controls& c = ui::controls;
  ExpectButtons({
      {"LIST", &c.menu[1], 0, 0, 71, 17},
      {"PLOT", &c.menu[2], 71, 0, 142, 17},
      {"PRNT", &c.menu[8], 497, 0, 568, 17},
      {"UTIL", &c.menu[9], 568, 0, 639, 17},
      {"B", &c.back, 614, 19, 639, 68},
      {"F", &c.forward, 614, 68, 639, 116},
      {"number 1", &c.number[1], 614, 116, 639, 130},
      {"number 16", &c.number[16], 614, 334, 639, 349},
      {"LN", &c.method[1], 559, 18, 585, 36},
      {"SP", &c.method[4], 585, 36, 612, 55},
      {"HILO", &c.kind[1], 386, 36, 426, 55},
      {"PE", &c.kind[3], 466, 36, 506, 55},
      {"LINE", &c.style[1], 386, 18, 426, 36},
      {"SINGLE", &c.layout[1], 505, 18, 559, 36},
      {"tag 1", &c.tagMenu[1], 106, 74, 533, 99},
      {"colour 1", &c.colorMenu[1], 106, 74, 533, 99},
      {"util 1", &c.utilMenu[1], 106, 65, 533, 87},   // six entries in the port menu's rows
      {"util 6", &c.utilMenu[6], 106, 283, 533, 305},
      {"port 1", &c.portMenu[1], 106, 65, 533, 87},
      {"SAVE", &c.criteria[1], 589, 74, 639, 99},
  });
}

TEST(Controls, VgaDiffersOnlyInY) {
  ui::LayOutControls(639, 349);
  // This has to be a copy: the next LayOutControls overwrites ui::controls, and a reference would
  // compare the VGA layout with itself.
  const ui::Controls ega = ui::controls;
  ui::LayOutControls(639, 479);
  const ui::Controls& vga = ui::controls;
  EXPECT_EQ(vga.menu[9].y2, 23);  // the menu bar is 24 rows high on VGA
  EXPECT_EQ(vga.back.y2, 93);     // round(3.5 * 479 / 18) = round(93.14)
  for (int k = 1; k <= ui::kMenuCount; ++k) {
    EXPECT_EQ(vga.menu[k].x1, ega.menu[k].x1);
    EXPECT_EQ(vga.menu[k].x2, ega.menu[k].x2);
  }
  for (int i = 1; i <= ui::kKindCount; ++i) EXPECT_EQ(vga.kind[i].x1, ega.kind[i].x1);
}

TEST(Controls, LabelsAndInitialSelection) {
  ui::LayOutControls(639, 479);
  const ui::Controls& c = ui::controls;
  EXPECT_EQ(c.menu[1].label, "LIST F1");
  EXPECT_EQ(c.menu[9].label, "UTIL F9");
  EXPECT_EQ(c.number[16].label, "16");
  EXPECT_EQ(c.kind[2].label, "%");
  EXPECT_EQ(c.tagMenu[5].label, "");
  EXPECT_EQ(c.colorMenu[2].label, "2. TEXT:WHITE   MENU:BLACK    BACK:BLUE");
  EXPECT_EQ(c.colorMenu[5].label, "5. DONE");
  EXPECT_EQ(c.portMenu[6].label, "6. DONE");
  EXPECT_EQ(c.criteria[4].label, "DFLT");
  // The button arrays are used from index 1, hence the loop from 1 up to and including the count.
  for (int i = 1; i <= ui::kNumberCount; ++i) EXPECT_EQ(c.number[i].selected, 0);
}

TEST(Controls, StartUpGeometry) {
  ui::ComputeLayout(639, 349);
  const ui::Box& box = ui::geometry.messageBoxArea;
  EXPECT_EQ(box.left, 117);
  EXPECT_EQ(box.top, 174);
  EXPECT_EQ(box.right, 521);
  EXPECT_EQ(box.bottom, 244);
  // Sliders stand in two rows of six that share these left edges. Slider 7 gives (7 - 1) % 6 = 0,
  // so it sits at 40 again, but with its top at 194 instead of 35.
  const int lefts[] = {40, 140, 240, 340, 440, 540};
  for (int i = 1; i <= ui::kSliderCount; ++i) {
    const ui::Box& column = ui::geometry.sliderColumns[i];
    EXPECT_EQ(column.left, lefts[(i - 1) % 6]) << i;
    EXPECT_EQ(column.right, column.left + 20) << i;
    EXPECT_EQ(column.top, i <= 6 ? 35 : 194) << i;
    EXPECT_EQ(column.bottom, i <= 6 ? 175 : 334) << i;
  }
}

TEST(Controls, RoundingIsHalfAwayFromZero) {
  EXPECT_EQ(ui::RoundHalfAway(2.5), 3);
  // The negative tie tells this rounding from adding a half and rounding down, which would give
  // -2.
  EXPECT_EQ(ui::RoundHalfAway(-2.5), -3);
  EXPECT_EQ(ui::RoundHalfAway(319.5), 320);
  EXPECT_EQ(ui::RoundHalfAway(2.49), 2);
}

}  // namespace
