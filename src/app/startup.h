// The main program: start-up (graphics, memory and mouse checks, the stock
// data, the initial selections, every button, the menu bar) and the main loop
// that runs the screen of PendingCommand until EXIT PROGRAM.
#pragma once

#include <cstdint>

namespace app {

// The whole main program, in the current directory; returns its exit code
// (0 at EXIT PROGRAM or when the window is closed, 1 after a graphics, memory,
// mouse or data-file failure). A short or unreadable data file ends the process through
// the run-time error stop instead.
int RunProgram();

// Start-up steps 1 to 15; a failure ends the program (ui::ProgramEnded).
void StartUp();

// The start-up values of the engine's, the toolkit's and the screens' own state
// (the engine state with LN over 12 quarters, the command state, the colour set,
// the LIST, PLOT and INDS settings), which StartUp sets first, so that a second
// run in the same process (the tests) starts as the first did.
void ResetProgramState();

// LIST once, then the passes over PendingCommand until exitRequested.
void MainLoop();

// The printer work of start-up (printer_startup.cpp): the printer library's
// defaults (before step 1) and VELTRAND.PRT (step 10).
void StartPrinterLibrary();
void LoadPrinterSettingsFile();

}  // namespace app
