// The terminal host of the text screen: shows the 80 x 25 cells in a terminal
// through ncurses (PC colours, the PC's box-drawing characters as Unicode lines)
// and reads the keyboard as the BIOS would report it.
#pragma once

#include <string>

namespace terminal {

// Takes over the terminal and registers itself as the text screen's host.
// False with the reason in `error` when there is no usable terminal.
bool Start(std::string* error);

// Gives the terminal back. The rows of the last screen that hold text are then
// printed to standard output, so the program's last words stay readable.
void Stop();

// Rings the terminal's bell (the stand-in for the PC speaker).
void Beep();

}  // namespace terminal
