// The printer names of the device table VELTRAND.PDT, as the printer dialogs of the
// main program and the installer list them: the first 24 bytes of each of the first
// six 444-byte records. The rest of a record is read by the printer device library.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace printerfiles {

inline constexpr std::string_view kDeviceTableName = "VELTRAND.PDT";
inline constexpr size_t kDeviceRecordSize = 444;  // bytes of one device record
inline constexpr size_t kPrinterNameSize = 24;    // name bytes at the start of a record
inline constexpr int kListedPrinters = 6;         // printers the dialogs offer

// The names of records 1..6 at [0..5]: each its record's 24 name bytes as they are
// (NUL bytes included); empty for a record the table does not hold whole.
using PrinterNames = std::array<std::string, kListedPrinters>;

// The names held by the bytes of a table; a cut last record is no printer.
PrinterNames PrinterNamesOf(const uint8_t* bytes, size_t size);

// The names of VELTRAND.PDT in the current directory (only the six records are
// read); nothing when it is missing or cannot be read.
std::optional<PrinterNames> ReadPrinterNames();

}  // namespace printerfiles
