// Printing and the printer settings of the main program: the print-screen
// command (F8) with its progress counter and stop prompt, the settings file
// VELTRAND.PRT, the list of printer names from VELTRAND.PDT and the printer and
// printer-port dialogs of the utilities menu.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/printer_names.h"
#include "data/printer_settings.h"
#include "printdev/printdev.h"

namespace printing {

using printerfiles::kDeviceTableName;
using printerfiles::kListedPrinters;
using printerfiles::PrinterSettings;

// State of printing. Global because the design keeps it so: start-up loads
// the settings, the dialogs change them and the print command reads them.
struct State {
  PrinterSettings settings;                              // the current printer and port
  std::array<std::string, kListedPrinters + 1> printerNames;  // 1..6, 24-byte names from the table
  bool tableFound = false;                               // the last LoadPrinterNames found the table
  int16_t portChoice = 1;                                // port menu entry shown pressed, 1..5
  int16_t printPortType = 0;                             // 1 parallel, 2 serial (CheckPrinterPort)
  int16_t printPortNumber = 0;                           // 1..3 parallel, 1..2 serial
  double printedLines = 0;                               // lines of the dump printed so far
  double totalLines = 0;                                 // lines of the whole dump
  bool printStopped = false;                             // stopped while the printer took no data
  bool settingsInMemory = false;                         // the folder cannot be written: nothing is saved
};
extern State state;

// Back to the values before start-up (tests).
void ResetPrintingState();

// ---- VELTRAND.PRT (settings.cpp) ----
// The defaults of a first start: "Epson FX - 80", the number of its record in
// VELTRAND.PDT of the current directory (1 when no record holds it), "LPT1".
PrinterSettings DefaultPrinterSettings();
// Start-up: reads VELTRAND.PRT; a missing file gets the defaults, written out;
// a short one is reported, then the same.
void LoadPrinterSettings();
// Writes VELTRAND.PRT (replaced completely or left as it was). In a folder that
// cannot be written the settings live in memory only: the first save says so
// (and that veltrand --home keeps them), later ones do nothing. Any other
// failure ends the program through the input/output error stop.
void SavePrinterSettings();

// ---- print-screen command (print_screen.cpp) ----
// The pattern table the screen is printed with.
extern const printdev::PatternTable& screenPatternTable;
// Starts the printer device library with the program's pixel source, and
// makes PrintScreen the command of F8 on the screens that print.
void StartPrinterLibrary();
// F8 on a printable screen: the whole screen to the printer of the settings.
void PrintScreen();
// The progress routine of the dump: the counter, errors and the Esc prompt; 1 stops.
int PrintProgress(int lineIndex, int lineCount);
// Maps the port text to printPortType/printPortNumber and reports a bad port state.
void CheckPrinterPort();
// Shows the library's message for its current code with a full stop, then clears it.
void ShowLibraryError();

// ---- printer names and dialogs (dialogs.cpp) ----
void LoadPrinterNames();
void PrinterDialog();
void PortDialog();

}  // namespace printing
