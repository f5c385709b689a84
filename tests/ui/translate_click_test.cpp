// TranslateClick: which command or letter a press at each edge gives.
#include <gtest/gtest.h>

#include "ui/command.h"
#include "ui/controls.h"

namespace {

// One press and the state expected after it. A button gives a command and leaves the letter alone,
// a group gives a letter and command 0, and a miss gives command 0 and missed 1.
struct Case {
  const char* what;
  int x, y;
  uint8_t command;  // PendingCommand after the click
  char letter;      // typedChar after the click (the value before was '?')
  uint8_t missed;
};

void RunCases(int maxY, const std::vector<Case>& cases) {
  // The hit areas depend on the screen height, so they are laid out anew for each maxY before any
  // click is translated.
  ui::LayOutControls(639, maxY);
  for (const Case& c : cases) {
    // Starting values that differ from the results: 0x99 is no expected command and 7 is no
    // expected missed value, so both must be written by every click. '?' must survive unless a
    // group was hit.
    ui::PendingCommand = 0x99;
    ui::typedChar = '?';
    ui::clickMissed = 7;
    ui::TranslateClickAt(c.x, c.y);
    EXPECT_EQ(ui::PendingCommand, c.command) << c.what;
    EXPECT_EQ(ui::typedChar, static_cast<uint8_t>(c.letter)) << c.what;
    EXPECT_EQ(ui::clickMissed, c.missed) << c.what;
    // The position is recorded for misses as well as hits.
    EXPECT_EQ(ui::clickX, c.x) << c.what;
    EXPECT_EQ(ui::clickY, c.y) << c.what;
  }
}

// The bar's nine commands run from 0x3B to 0x43, left to right, in steps of 71 pixels: x = 300
// lies in the fifth (0x3F) and x = 500 in the eighth (0x42). The bar ends at row 17 here.
TEST(TranslateClick, EgaEdges) {
  RunCases(349, {
      {"left edge of LIST", 0, 0, 0x3B, '?', 0},
      {"shared edge LIST/PLOT goes to LIST", 71, 5, 0x3B, '?', 0},
      {"just right of the shared edge", 72, 5, 0x3C, '?', 0},
      {"bottom row of the bar", 300, 17, 0x3F, '?', 0},
      {"right end of UTIL", 639, 17, 0x43, '?', 0},
      {"PRNT", 500, 3, 0x42, '?', 0},
      {"top of B", 614, 19, 0x49, '?', 0},
      {"bottom edge of B is PgUp", 620, 68, 0x49, '?', 0},
      {"just below B is PgDn", 620, 69, 0x51, '?', 0},
      {"bottom of F", 639, 116, 0x51, '?', 0},
      {"number column", 614, 117, 0xFD, '?', 0},
      {"last row above number 16's bottom", 639, 348, 0xFD, '?', 0},
      {"number 16's bottom row is no number click", 620, 349, 0, 0, 1},
      {"inside the method group", 570, 30, 0, 'F', 0},
      {"method group's outer edge", 559, 30, 0, 0, 1},
      {"method group's top edge (strict)", 570, 18, 0, 0, 1},
      {"style group", 400, 25, 0, 'S', 0},
      {"layout group", 530, 40, 0, 'M', 0},
      {"kind group", 400, 45, 0, 'P', 0},
      {"kind group's bottom edge", 400, 55, 0, 0, 1},
      {"empty work area", 300, 200, 0, 0, 1},
  });
}

// The same columns on the taller screen: the bar now reaches row 23, and the bottom edge of B
// moves from row 68 to row 93.
TEST(TranslateClick, VgaMenuBarIsTaller) {
  RunCases(479, {
      {"row 23 is still the bar", 10, 23, 0x3B, '?', 0},
      {"row 24 is below it", 10, 24, 0, 0, 1},
      {"bottom edge of B", 620, 93, 0x49, '?', 0},
      {"bottom row of the screen in the number column", 620, 479, 0, 0, 1},
  });
}

}  // namespace
