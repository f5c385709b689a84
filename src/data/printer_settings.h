// The printer settings file VELTRAND.PRT, read and written by the main program and
// the installer: 33 bytes, the printer name (a length byte and 25 characters), the
// record number of the printer in VELTRAND.PDT (16-bit little-endian) and the port
// text (a length byte and 4 characters). Each program keeps its own defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/shortstring.h"

namespace printerfiles {

inline constexpr std::string_view kSettingsFileName = "VELTRAND.PRT";
inline constexpr int kPrinterNameMax = 25;  // characters of the printer name
inline constexpr int kPortTextMax = 4;      // characters of the port text

using PrinterName = shortstr::ShortString<kPrinterNameMax>;
using PortText = shortstr::ShortString<kPortTextMax>;

inline constexpr size_t kSettingsFileSize = PrinterName::kFieldSize + 2 + PortText::kFieldSize;  // 33

// The printer and port a program prints on.
struct PrinterSettings {
  PrinterName printerName;   // as the printer dialog took it from the table
  int16_t recordNumber = 1;  // 1-based DeviceRecord in VELTRAND.PDT
  PortText portText;         // "LPT1" .. "LPT3", "COM1", "COM2"
};

// What is written past each text's length: the characters as held (the main
// program, like the DOS original, writes its memory as it is) or zeros (the installer).
enum class Tail { asHeld, zeros };

// The 33 bytes of the file for `settings`.
std::vector<uint8_t> EncodePrinterSettings(const PrinterSettings& settings, Tail tail = Tail::asHeld);

// The settings held by the first 33 bytes of a file; nothing when there are fewer,
// or when the port text (which names the device or file printed to) holds anything
// but printable characters. A length byte past its field's size counts as the full field.
std::optional<PrinterSettings> DecodePrinterSettings(const uint8_t* bytes, size_t size);

enum class SettingsFileState {
  loaded,   // the settings were read
  missing,     // no VELTRAND.PRT in the current directory
  unreadable,  // there, but it cannot be read: it must not be replaced by defaults
  damaged,     // shorter than 33 bytes, or a port text that is no text
};

struct SettingsFileRead {
  SettingsFileState state = SettingsFileState::missing;
  PrinterSettings settings;  // meaningful only when loaded
  std::string reason;        // unreadable: why, in capitals ("PERMISSION DENIED")
};

// Reads VELTRAND.PRT of the current directory (only the bytes its layout needs).
SettingsFileRead ReadPrinterSettingsFile();

// Replaces VELTRAND.PRT of the current directory completely or not at all; false
// with the reason in `error` when it could not.
bool WritePrinterSettingsFile(const PrinterSettings& settings, Tail tail, std::string* error = nullptr);

}  // namespace printerfiles
