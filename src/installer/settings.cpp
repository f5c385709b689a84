// The installer's printer settings: defaults, loading and saving VELTRAND.PRT.
#include "installer/settings.h"

#include "installer/installer.h"
#include "printdev/named_record.h"

namespace installer {

PrinterSettings DefaultInstallerSettings() {
  PrinterSettings settings;
  const std::string name = "Epson FX - 80            ";
  settings.printerName.Assign(name);
  settings.recordNumber = static_cast<int16_t>(printdev::DefaultRecordNumber("VELTRAND.PDT", name));
  settings.portText.Assign("LPT1");
  return settings;
}

void CutAtNul(std::string& name) {
  size_t p = name.find('\0');
  if (p != std::string::npos && p != 0) name.erase(p);
}

void LoadInstallerSettings() {
  const printerfiles::SettingsFileRead read = printerfiles::ReadPrinterSettingsFile();
  if (read.state == printerfiles::SettingsFileState::loaded) {
    state.settings = read.settings;
    return;
  }
  state.settings = DefaultInstallerSettings();
  // A file that is there but cannot be read keeps the user's choice: never replace it.
  if (read.state != printerfiles::SettingsFileState::unreadable) SaveInstallerSettings();
}

bool SaveInstallerSettings(std::string* error) {
  return printerfiles::WritePrinterSettingsFile(state.settings, printerfiles::Tail::zeros, error);
}

}  // namespace installer
