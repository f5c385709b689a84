// The installer: the main menu, the destination path menu, the copying of the
// six delivered files and the printer setup, on the 80 x 25 text screen with
// number keys. Drives are host directories (drives.h); files are copied by the
// installer itself (copyfile.h); the printer and port go to VELTRAND.PRT.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "data/printer_names.h"
#include "installer/drives.h"
#include "installer/settings.h"

namespace installer {

// The installer's state. Global like the rest of the system's state: the
// menus read and change it with few arguments; RunInstaller sets it up.
struct State {
  std::string destPath = "C:\\VELTRAND";       // at most 11 characters, "C:\VELTRAND" .. "G:\VELTRAND"
  std::string sourceDrive;                     // 2 characters ("C:"), taken on the main menu's first pass
  bool sourceTaken = false;                    // sourceDrive has been taken
  char currentDrive = 'C';                     // the current drive letter, A..Z
  std::filesystem::path startDirectory;        // where the installer was started
  DriveMap drives;                             // drive letters to host directories
  PrinterSettings settings;                    // the printer and port being recorded
  printerfiles::PrinterNames setupNames;       // names of the first six table records, 24 bytes each
  int cursorRow = 5;                           // row of the highlighted name, 5..10
  std::vector<std::string> failures;           // what went wrong, one line each, for the last screen
  bool completed = false;                      // the last screen said INSTALLATION COMPLETE
};
extern State state;

// Runs the installer from start to end in the current directory and returns
// its exit code: 0 after INSTALLATION COMPLETE, 1 otherwise (INSTALLATION
// INCOMPLETE, or not enough memory). The text screen's host must be registered.
int RunInstaller();

// The menus and steps, as RunInstaller calls them.
void InstallerMainMenu();
void PathMenu();
bool InstallFiles();  // false when a file could not be copied
// The host directory of destPath (its drive's directory and VELTRAND in it, in
// any case); empty when the drive is not there.
std::filesystem::path DestinationDirectory();
void PrinterSetupMenu();
void PrinterList();
void PortList();

// Free memory below this many bytes stops the installer at once.
constexpr uint32_t kMemoryNeeded = 100000;

}  // namespace installer
