// The installer's start, its main menu, the destination path menu and the last
// screen. Every menu is driven by number keys; other keys are ignored.
#include <system_error>

#include "installer/installer.h"
#include "installer/printlib.h"
#include "installer/screen.h"
#include "platform/machine/bios.h"
#include "platform/machine/text.h"

namespace installer {

// Carries one installation through the shared global state: RunInstaller fills it with the drive
// map and printer settings, then hands control to the main menu. Choosing a path changes the
// destination and current drive there, and the main menu is redrawn from them. Beginning the
// install copies the files, enters the printer setup only if every copy went well, and ends on a
// last screen. Failures gathered in the state during these steps decide which last screen appears
// and the exit code.
State state;

namespace {

// clang-format off
// The destination paths of the path menu, keys "1" to "5".
constexpr std::array<std::string_view, 5> kDestinations{
    "C:\\VELTRAND",  // 1
    "D:\\VELTRAND",  // 2
    "E:\\VELTRAND",  // 3
    "F:\\VELTRAND",  // 4
    "G:\\VELTRAND",  // 5
};
// clang-format on

bool EnoughMemory() {
  if (bios::FreeMemory() >= kMemoryNeeded) return true;
  bios::Sound(880);
  bios::Delay(40);
  bios::NoSound();
  text::ClrScr();
  text::WriteLn("NOT ENOUGH MEMORY TO LOAD STOCK DATA AND RUN PROGRAM.");
  text::WriteLn("YOU NEED AT LEAST 100K.");
  text::WaitForKey();
  text::ClrScr();
  text::Present();
  return false;
}

// The last screen: the line on black, and below it whatever went wrong.
void LastScreen(std::string_view line) {
  text::TextBackground(0);
  text::TextColor(7);
  text::ClrScr();
  WriteAt(21, 12, line);
  int row = 14;
  for (const std::string& failure : state.failures) {
    // On 25 rows, rows 14 to 25 take twelve failures and later ones are dropped. Cut to 76
    // characters from column 3, a line ends at column 78.
    if (row > text::kRows) break;
    WriteAt(3, row++, failure.substr(0, 76));
  }
  text::Present();
}

void DrawMainMenu() {
  text::ClrScr();
  TitleAndNotice("\"VELTRAND\"  INSTALL PROGRAM");
  MenuLine(1, " 1 : SELECT PATH            SET FOR --> " + state.destPath);
  MenuLine(2, " 2 : BEGIN INSTALL");
  MenuLine(3, " 3 : EXIT INSTALL");
  DrawFrame(1, 1, 79, 25);
  Prompt();
}

void DrawPathMenu() {
  text::ClrScr();
  WriteAt(23, 3, "\"VELTRAND\" INSTALL PROGRAM");
  WriteAt(23, 5, "   DESTINATION PATH SELECTION");
  for (size_t i = 0; i < kDestinations.size(); ++i) {
    MenuLine(static_cast<int>(i) + 1, std::to_string(i + 1) + " --> " + std::string(kDestinations[i]), 30);
  }
  DrawFrame(1, 1, 79, 25);
  Prompt();
}

}  // namespace

int RunInstaller() {
  text::InitText();
  InitInstallerPrinterLibrary();
  state = State{};
  std::error_code error;
  state.startDirectory = std::filesystem::current_path(error);
  state.drives = ReadDriveMap(state.startDirectory);
  state.currentDrive = state.drives.startDrive;
  // Must come before the settings are loaded, because loading can write a default VELTRAND.PRT; a
  // start refused here leaves that file alone.
  if (!EnoughMemory()) return 1;
  LoadInstallerSettings();
  InstallerMainMenu();
  return state.completed ? 0 : 1;
}

void InstallerMainMenu() {
  for (;;) {
    text::TextColor(7);
    text::TextBackground(1);
    // Taken once, before PathMenu can change currentDrive: started on C: with E: chosen as
    // destination, the files still come from C:.
    if (!state.sourceTaken) {
      state.sourceDrive = std::string(1, state.currentDrive) + ":";
      state.sourceTaken = true;
    }
    DrawMainMenu();
    for (;;) {
      text::Key key = AwaitKey();
      if (key.ascii == '1') {
        PathMenu();
        break;
      }
      if (key.ascii == '2') {
        bool copied = InstallFiles();
        if (copied) PrinterSetupMenu();
        // Asked again instead of reusing `copied`, since the printer setup can add failures of its
        // own after a clean copy.
        state.completed = state.failures.empty();
        if (state.completed) {
          LastScreen("\"VELTRAND\" INSTALLATION COMPLETE");
        } else {
          LastScreen("\"VELTRAND\"  INSTALLATION INCOMPLETE");
        }
        return;
      }
      if (key.ascii == '3') {
        LastScreen("\"VELTRAND\"  INSTALLATION INCOMPLETE");
        return;
      }
    }
  }
}

void PathMenu() {
  DrawPathMenu();
  for (;;) {
    text::Key key = AwaitKey();
    if (key.ascii < '1' || key.ascii > '5') continue;
    // Key '3' gives index 2, E:\VELTRAND. The path is stored before its drive is checked, but the
    // loop ends only on a drive that exists, so the main menu never sees a missing one.
    state.destPath = std::string(kDestinations[static_cast<size_t>(key.ascii - '1')]);
    char letter = state.destPath[0];
    if (DriveDirectory(state.drives, letter)) {
      state.currentDrive = letter;
      return;
    }
    WriteAt(20, 16, "CAN NOT FIND " + state.destPath.substr(0, 2) + " DRIVE, MAKE ANOTHER SELECTION");
    Prompt();
  }
}

}  // namespace installer
