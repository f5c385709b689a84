// The UTIL screen (F9): the utilities menu of six entries (printer, printer
// port, about screen, colours, end of the program, the ACCURACY screen) and the
// colour-set dialog.
#pragma once

#include <string>

namespace screens {

// Runs the menu. On return PendingCommand holds the key of the next screen,
// or exitRequested is set.
void ShowUtilScreen();

// The colour-set dialog; returns when DONE is chosen, after redrawing the menu
// bar in the chosen colours.
void ChooseColorSet();

// The printer name as the menu shows it: everything after its first NUL removed.
std::string UtilityPrinterName(const std::string& name);

}  // namespace screens
