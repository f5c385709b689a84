// The table of screens the main loop dispatches to, in the order of its pass.
#pragma once

#include <array>
#include <cstdint>

namespace app {

using ScreenEntryPoint = void (*)();

struct ScreenEntry {
  uint8_t code;          // PendingCommand value that runs the screen
  ScreenEntryPoint run;  // the screen
  const char* name;      // its menu caption, the title of what it prints
};

// F1 LIST, F2 PLOT, F3 STAT, F4 CRIT, F5 PAGE, F6 INDS, F7 TAG, F9 UTIL.
extern const std::array<ScreenEntry, 8> screenTable;

// One pass of the eight tests, each reading PendingCommand afresh; returns
// whether a screen ran.
bool RunOnePass();

}  // namespace app
