// The installer's printer settings: defaults, loading and saving VELTRAND.PRT.
#include "installer/settings.h"

#include "installer/installer.h"

namespace installer {

PrinterSettings DefaultInstallerSettings() {
  PrinterSettings settings;
  settings.printerName.Assign("Epson FX - 80            ");
  settings.recordNumber = 58;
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
  SaveInstallerSettings();
}

bool SaveInstallerSettings(std::string* error) {
  return printerfiles::WritePrinterSettingsFile(state.settings, printerfiles::Tail::zeros, error);
}

}  // namespace installer
