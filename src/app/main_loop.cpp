// The main loop: LIST once, then passes over the screen table until
// exitRequested. A screen that leaves with the code of a later screen in the
// table is entered in the same pass; an earlier one in the next pass.
#include "app/main_loop.h"

#include "app/startup.h"
#include "platform/ports/ports.h"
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
  {ui::kKeyF1, screens::ShowListScreen,     "LIST"},
  {ui::kKeyF2, screens::ShowPlotScreen,     "PLOT"},
  {ui::kKeyF3, screens::ShowStatScreen,     "STAT"},
  {ui::kKeyF4, screens::ShowCriteriaScreen, "CRIT"},
  {ui::kKeyF5, screens::ShowPageScreen,     "PAGE"},
  {ui::kKeyF6, screens::ShowIndustryScreen, "INDS"},
  {ui::kKeyF7, screens::ShowTagScreen,      "TAG"},
  {ui::kKeyF9, screens::ShowUtilScreen,     "UTIL"},
}};
// clang-format on

namespace {

// Runs a screen; a job sent to a print queue from it carries its name.
void Enter(const ScreenEntry& entry) {
  ports::SetJobTitle(entry.name);
  entry.run();
}

}  // namespace

bool RunOnePass() {
  bool ran = false;
  for (const ScreenEntry& entry : screenTable) {
    if (ui::PendingCommand == entry.code) {
      Enter(entry);
      ran = true;
    }
  }
  return ran;
}

void MainLoop() {
  Enter(screenTable[0]);
  do {
    // A code that selects no screen (F8, F10, anything else) could never
    // change again; show the LIST screen instead of testing for ever.
    if (!RunOnePass() && !ui::exitRequested) ui::PendingCommand = ui::kKeyF1;
  } while (ui::exitRequested == 0);
}

}  // namespace app
