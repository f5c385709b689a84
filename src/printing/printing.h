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

#include "printdev/printdev.h"

namespace printing {

inline constexpr std::string_view kSettingsFileName = "VELTRAND.PRT";
inline constexpr std::string_view kDeviceTableName = "VELTRAND.PDT";
inline constexpr size_t kSettingsFileSize = 33;  // 26 name + 2 record + 5 port
inline constexpr int kPrinterNameMax = 25;       // characters of the printer name
inline constexpr int kPortTextMax = 4;           // characters of the port text
inline constexpr int kTableNameLength = 24;      // name bytes of a device record
inline constexpr int kListedPrinters = 6;        // printers the dialog offers

// A text with a length byte and a fixed number of character bytes, as the
// settings file stores it. Assigning a text writes the length and its
// characters only: the bytes past it keep what they held, as the file does.
template <int Max>
struct PascalText {
  std::array<uint8_t, Max + 1> bytes{};  // [0] length 0..Max, then Max characters

  // The characters in use; a length byte above Max counts as Max.
  std::string Text() const {
    const int length = bytes[0] > Max ? Max : bytes[0];
    return std::string(bytes.begin() + 1, bytes.begin() + 1 + length);
  }
  void Assign(std::string_view text) {
    const size_t length = text.size() > Max ? Max : text.size();
    bytes[0] = static_cast<uint8_t>(length);
    for (size_t i = 0; i < length; ++i) bytes[1 + i] = static_cast<uint8_t>(text[i]);
  }
};

// The printer and port the main program prints on (VELTRAND.PRT).
struct PrinterSettings {
  PascalText<kPrinterNameMax> printerName;  // as the printer dialog took it from the table
  int16_t recordNumber = 1;                 // 1-based DeviceRecord in VELTRAND.PDT
  PascalText<kPortTextMax> portText;        // "LPT1" .. "LPT3", "COM1", "COM2"
};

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
};
extern State state;

// Back to the values before start-up (tests).
void ResetPrintingState();

// ---- VELTRAND.PRT (settings.cpp) ----
// The defaults of a first start: "Epson FX - 80", record 1, "LPT1".
PrinterSettings DefaultPrinterSettings();
// The 33 bytes of the file for `settings`.
std::vector<uint8_t> EncodePrinterSettings(const PrinterSettings& settings);
// The settings held by a file's bytes; nothing when there are fewer than 33
// (bytes past the 33rd are ignored).
std::optional<PrinterSettings> DecodePrinterSettings(const uint8_t* bytes, size_t size);
// Start-up: reads VELTRAND.PRT; a missing file gets the defaults, written out;
// a short one is reported, then the same.
void LoadPrinterSettings();
// Writes VELTRAND.PRT (replaced completely or left as it was); a failure ends
// the program through the input/output error stop.
void SavePrinterSettings();

// ---- print-screen command (print_screen.cpp) ----
// The pattern table the screen is printed with.
extern const printdev::PatternTable& screenPatternTable;
// Starts the printer device library with the program's pixel source.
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
