// The PLOT screen's test fixture: a small VELTRAND.DAT of stocks chosen to show
// the chart rules (scale tops, flat ranges, P/E caps, a short history), the
// real start-up on the headless host, and runs of the screen on queued input.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "tests/support/fresh_program.h"
#include "tests/support/program_fixture.h"
#include "ui/controls.h"

namespace plottest {

// Rows of the fixture file.
// clang-format off
enum FixtureStock {
  kWavy     = 1,  // waves and a rising trend, highest high 47
  kFifty    = 2,  // highest high exactly 50 dollars
  kFlat     = 3,  // high = low = price = 49 in every quarter
  kPe195    = 4,  // P/E peak 195
  kPe250    = 5,  // one P/E of 250
  kShort    = 6,  // ten quarters of history
  kZero     = 7,  // highs below one dollar
  kStockCount = 7,
};
// clang-format on

// Writes the fixture file into the current directory: first quarter at
// `firstDate`, latest at `lastDate` (0: 40 quarters later, firstDate + 9.75).
void WriteFixtureData(double firstDate, double lastDate = 0.0);

// Every pixel of the screen, row by row (colour numbers).
std::vector<uint8_t> ScreenPixels();
// Every pixel as the RGB it shows (background colour applied).
std::vector<uint32_t> ScreenColors();

// Whether a text drawn is a button's caption: that button's label at the
// caption's place, whatever font it was drawn in.
bool IsCaption(const graph::TextRecord& text);

// The centre of a button, in screen pixels.
void Centre(const ui::Button& b, int& x, int& y);

class PlotTest : public support::FreshProgram {
 protected:
  // Start-up of a fresh program in `adapter` on the fixture file, which leaves
  // the PLOT settings and the engine settings at their start-up values.
  void StartProgram(int adapter, double firstDate = 1982.0, double lastDate = 0.0);
  // Runs the screen until it is left (true) or the queued input is used up (false).
  bool RunPlot();
  // Sets the selection position so that the screen shows stock row `s`.
  void ShowStock(int s);
  // PLOT and engine settings (method LN, window 12 unless given) with the
  // buttons of the chosen values pressed, as start-up leaves them.
  void UseSettings(int16_t kind, int16_t style, int16_t layout, int16_t method = 1, int16_t window = 12);
  // Queues `keys`: ordinary characters, and '\x01' + scan code for an extended key.
  void QueueKeys(const std::string& keys);
  // Screen pixel rows of the top and bottom panes in DUAL.
  int PaneTop(bool bottom) const;

  support::ScratchDirectory dir_;
};

}  // namespace plottest
