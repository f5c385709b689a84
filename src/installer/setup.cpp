// The installer's printer setup: the setup menu, the list of the first six
// printers of VELTRAND.PDT with the highlight moved by Up and Down, and the
// port list. Each choice is written to VELTRAND.PRT in the destination at once.
#include <system_error>

#include "installer/installer.h"
#include "installer/screen.h"
#include "platform/machine/text.h"

namespace installer {

namespace {

constexpr uint8_t kScanUp = 0x48;
constexpr uint8_t kScanDown = 0x50;
constexpr uint8_t kEnter = 13;

// clang-format off
// The ports of the port list, keys "1" to "5".
constexpr std::array<std::string_view, 5> kPorts{
    "LPT1",  // 1 parallel port 1
    "LPT2",  // 2 parallel port 2
    "LPT3",  // 3 parallel port 3
    "COM1",  // 4 serial port 1
    "COM2",  // 5 serial port 2
};
// clang-format on

const std::string kBlanks24(24, ' ');
const std::string kBlanks23(23, ' ');

// Saves the settings in the destination; a failure is kept for the last screen.
void SaveChoice() {
  std::string reason;
  if (!SaveInstallerSettings(&reason)) state.failures.push_back("VELTRAND.PRT NOT WRITTEN: " + reason);
}

// Changes into the destination directory; false (with the failure kept) when it cannot.
bool EnterDestination() {
  std::error_code error;
  std::filesystem::path destination = DestinationDirectory();
  if (!destination.empty()) std::filesystem::current_path(destination, error);
  if (destination.empty() || error) {
    state.failures.push_back("CAN NOT CHANGE TO " + state.destPath + ": " +
                             (error ? error.message() : std::string("drive not found")));
    return false;
  }
  return true;
}

// Names of the first six records of VELTRAND.PDT in the current directory;
// false when the table cannot be opened (the names then stay as they were).
bool ReadSetupNames() {
  const std::optional<printerfiles::PrinterNames> names = printerfiles::ReadPrinterNames();
  if (names) state.setupNames = *names;
  return names.has_value();
}

const std::string& HighlightedName() { return state.setupNames[static_cast<size_t>(state.cursorRow - 5)]; }

void Highlight() {
  text::TextColor(0);
  text::TextBackground(7);
  WriteAt(15, state.cursorRow, kBlanks23);
  WriteAt(15, state.cursorRow, HighlightedName());
  text::TextColor(7);
  text::TextBackground(1);
}

void RemoveHighlight() {
  text::TextColor(7);
  text::TextBackground(1);
  WriteAt(15, state.cursorRow, kBlanks24);
  WriteAt(15, state.cursorRow, HighlightedName());
}

void DrawPrinterList() {
  text::ClrScr();
  DrawFrame(1, 1, 79, 25);
  WriteAt(25, 3, "\"VELTRAND\" PRINTER SELECTION");
  WriteAt(46, 9, "USE UP AND DOWN ARROW");
  WriteAt(46, 10, "KEYS TO HIGHLIGHT PRINTER.");
  WriteAt(46, 15, "USE ENTER TO MAKE SELECTION.");
  state.cursorRow = 5;
  for (int i = 1; i <= 6; ++i) {
    std::string& name = state.setupNames[static_cast<size_t>(i - 1)];
    CutAtNul(name);
    WriteAt(15, i + 4, kBlanks24);
    WriteAt(15, i + 4, name);
  }
  for (int row = 12; row <= 24; ++row) WriteAt(15, row, kBlanks24);
  Highlight();
}

void DrawSetupMenu() {
  text::ClrScr();
  TitleAndNotice("\"VELTRAND\"  PRINTER SETUP");
  std::string name = state.settings.printerName.Text();
  CutAtNul(name);
  state.settings.printerName.Assign(name);
  MenuLine(1, " 1 : SELECT PRINTER         SET FOR --> " + name);
  MenuLine(2, " 2 : SELECT PRINTER PORT    SET FOR --> " + state.settings.portText.Text());
  MenuLine(3, " 3 : EXIT SETUP");
  DrawFrame(1, 1, 79, 25);
  Prompt();
}

}  // namespace

void PrinterSetupMenu() {
  text::TextBackground(1);
  for (;;) {
    if (!EnterDestination()) return;
    DrawSetupMenu();
    for (;;) {
      text::Key key = AwaitKey();
      if (key.ascii == '1') {
        WriteAt(28, 23, std::string(20, ' '));
        WriteAt(20, 23, "READING PRINTER DEFINITION TABLE.");
        PrinterList();
        break;
      }
      if (key.ascii == '2') {
        PortList();
        break;
      }
      if (key.ascii == '3') return;
    }
  }
}

void PrinterList() {
  text::TextBackground(1);
  int selection = 1;
  if (!ReadSetupNames()) {
    text::Write("UNABLE TO FIND VELTRAND.PDT IN CURRENT DIRECTORY. ");
    text::WriteLn();
  }
  DrawPrinterList();
  for (;;) {
    text::Key key = AwaitKey();
    if (key.ascii == kEnter) {
      state.settings.printerName.Assign(state.setupNames[static_cast<size_t>(selection - 1)]);
      state.settings.recordNumber = static_cast<int16_t>(selection);
      SaveChoice();
      return;
    }
    if (key.ascii != 0 || (key.scan != kScanUp && key.scan != kScanDown)) continue;
    RemoveHighlight();
    if (key.scan == kScanUp) {
      state.cursorRow = state.cursorRow == 5 ? 10 : state.cursorRow - 1;
    } else {
      state.cursorRow = state.cursorRow == 10 ? 5 : state.cursorRow + 1;
    }
    selection = state.cursorRow - 4;
    Highlight();
  }
}

void PortList() {
  text::ClrScr();
  WriteAt(23, 3, "\"VELTRAND\" INSTALL PROGRAM");
  WriteAt(23, 5, "     PRINTER PORT SELECTION");
  for (size_t i = 0; i < kPorts.size(); ++i) {
    MenuLine(static_cast<int>(i) + 1, " " + std::to_string(i + 1) + " --> " + std::string(kPorts[i]), 33);
  }
  DrawFrame(1, 1, 79, 25);
  Prompt();
  for (;;) {
    text::Key key = AwaitKey();
    if (key.ascii < '1' || key.ascii > '5') continue;
    state.settings.portText.Assign(kPorts[static_cast<size_t>(key.ascii - '1')]);
    SaveChoice();
    return;
  }
}

}  // namespace installer
