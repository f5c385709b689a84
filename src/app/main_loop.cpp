// The main loop: LIST once, then passes over the screen table until
// exitRequested. A screen that leaves with the code of a later screen in the
// table is entered in the same pass; an earlier one in the next pass.
#include "app/main_loop.h"

#include "app/startup.h"
#include "screens/criteria_screen.h"
#include "screens/industry_screen.h"
#include "screens/list_screen.h"
#include "screens/page_screen.h"
#include "screens/plot_screen.h"
#include "screens/stat_screen.h"
#include "screens/tag_screen.h"
#include "screens/util_screen.h"
#include "ui/command.h"

namespace app {

// clang-format off
const std::array<ScreenEntry, 8> screenTable = {{
  {0x3B, "LIST", screens::ShowList},   // F1
  {0x3C, "PLOT", screens::PlotScreen},  // F2
  {0x3D, "STAT", screens::ShowStatistics},  // F3
  {0x3E, "CRIT", screens::CriteriaScreen},  // F4
  {0x3F, "PAGE", screens::ShowRecommendations},  // F5
  {0x40, "INDS", screens::IndustryScreen},  // F6
  {0x41, "TAG",  screens::TagScreen},  // F7
  {0x43, "UTIL", screens::ShowUtilities},  // F9
}};
// clang-format on

bool RunOnePass() {
  bool ran = false;
  for (const ScreenEntry& entry : screenTable) {
    if (ui::PendingCommand == entry.code) {
      entry.run();
      ran = true;
    }
  }
  return ran;
}

void MainLoop() {
  screens::ShowList();
  do {
    // A code that selects no screen (F8, F10, anything else) could never
    // change again; show the LIST screen instead of testing for ever.
    if (!RunOnePass() && !ui::exitRequested) ui::PendingCommand = ui::kKeyF1;
  } while (ui::exitRequested == 0);
}

}  // namespace app
