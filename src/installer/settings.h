// The printer settings file VELTRAND.PRT as the installer reads and writes it:
// 33 bytes, the printer name (a length byte and 25 characters), the record
// number of the printer in VELTRAND.PDT (16-bit little-endian) and the port
// (a length byte and 4 characters). The installer has its own defaults.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

constexpr size_t kSettingsFileSize = 33;  // bytes of VELTRAND.PRT
constexpr size_t kPrinterNameMax = 25;    // characters of the printer name
constexpr size_t kPortMax = 4;            // characters of the port text

// Installer PrinterSettings: the same three fields as the main program's.
struct PrinterSettings {
  std::string printerName;    // at most 25 characters, NUL bytes included as read
  uint16_t recordNumber = 0;  // 1-based record of the printer in VELTRAND.PDT
  std::string portText;       // at most 4 characters: "LPT1" .. "LPT3", "COM1", "COM2"
};

// The installer's defaults: "Epson FX - 80" padded with blanks to 25
// characters, record 58, port "LPT1".
PrinterSettings DefaultInstallerSettings();

// The 33 bytes of the file. Texts longer than their field are cut; the bytes
// past a text's length are zero.
std::array<uint8_t, kSettingsFileSize> EncodeSettings(const PrinterSettings& settings);

// The settings held in the first 33 bytes of `bytes`; nothing when there are
// fewer. A length byte past its field's size counts as the full field.
std::optional<PrinterSettings> DecodeSettings(const std::vector<uint8_t>& bytes);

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
