// The installer's printer settings: its defaults, and VELTRAND.PRT read at its
// start and written after each choice of the printer setup (the file's codec is in
// the data layer; the installer writes zeros past each text).
#pragma once

#include <string>

#include "data/printer_settings.h"

namespace installer {

using printerfiles::PrinterSettings;

// The installer's defaults: "Epson FX - 80" padded with blanks to 25
// characters, the number of the record that holds that printer in the
// VELTRAND.PDT being installed (the current directory's; 1 when none does),
// port "LPT1".
PrinterSettings DefaultInstallerSettings();

// Cuts `name` at its first NUL character: when there is one and it is not the
// first character, the NUL and everything after it go.
void CutAtNul(std::string& name);

// Reads VELTRAND.PRT of the current directory into the installer's settings.
// When it is missing or too short to hold settings, the defaults are taken and
// written at once.
void LoadInstallerSettings();

// Writes the installer's settings to VELTRAND.PRT in the current directory,
// replacing the file completely or not at all. False with the reason in `error`.
bool SaveInstallerSettings(std::string* error = nullptr);

}  // namespace installer
