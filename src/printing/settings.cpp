// The main program's printer settings: its defaults, and VELTRAND.PRT loaded at
// start-up and saved after each dialog (the file's codec is in the data layer).
#include <unistd.h>

#include "data/runtime_error.h"
#include "printdev/named_record.h"
#include "printing/printing.h"
#include "ui/message.h"

namespace printing {

namespace {

constexpr std::string_view kDefaultPrinterName = "Epson FX - 80";

}  // namespace

PrinterSettings DefaultPrinterSettings() {
  PrinterSettings settings;  // every byte 0: the bytes past the texts are written as zeros
  settings.printerName.Assign(kDefaultPrinterName);
  settings.recordNumber = static_cast<int16_t>(
      printdev::DefaultRecordNumber(std::string(kDeviceTableName), kDefaultPrinterName));
  settings.portText.Assign("LPT1");
  return settings;
}

void LoadPrinterSettings() {
  const printerfiles::SettingsFileRead read = printerfiles::ReadPrinterSettingsFile();
  if (read.state == printerfiles::SettingsFileState::loaded) {
    state.settings = read.settings;
    return;
  }
  state.settings = DefaultPrinterSettings();
  if (read.state == printerfiles::SettingsFileState::unreadable) {
    // The user's choice is in there: this run uses the defaults, the file stays.
    ui::ShowMessageWaitAny("VELTRAND.PRT CANNOT BE READ: " + read.reason + ".", "DEFAULT PRINTER SETTINGS ARE USED.");
    return;
  }
  // A short file would stop every start; say so and start again from the defaults.
  if (read.state == printerfiles::SettingsFileState::damaged)
    ui::ShowMessageWaitAny("VELTRAND.PRT IS DAMAGED.", "DEFAULT PRINTER SETTINGS ARE USED.");
  SavePrinterSettings();
}

void SavePrinterSettings() {
  if (state.settingsInMemory) return;
  if (printerfiles::WritePrinterSettingsFile(state.settings, printerfiles::Tail::asHeld)) return;
  if (::access(".", W_OK) != 0) {
    // A folder of the installed files, say: the program runs on, and says once
    // that its choices end with it.
    state.settingsInMemory = true;
    ui::ShowMessageWaitAny("FOLDER NOT WRITABLE: SETTINGS ARE NOT KEPT.", "VELTRAND --HOME KEEPS THEM.");
    return;
  }
  // The error stop follows; first the user learns what to fix.
  ui::ShowMessageWaitAny("UNABLE TO SAVE VELTRAND.PRT.", "THE DISK MAY BE FULL.");
  rtl::RunTimeError(rtl::kDiskWriteError, printerfiles::kSettingsFileName);
}

}  // namespace printing
