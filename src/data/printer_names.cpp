// The one reader of the printer names in VELTRAND.PDT.
#include "data/printer_names.h"

#include <algorithm>
#include <vector>

#include "platform/dos/dos.h"

namespace printerfiles {

// Cuts the printer names out of the fixed-size records of the device table, taken from memory or
// from the start of the file.
PrinterNames PrinterNamesOf(const uint8_t* bytes, size_t size) {
  PrinterNames names;
  if (bytes == nullptr) return names;
  // Integer division drops a cut record: 1000 bytes hold 1000 / 444 = 2 whole ones, so the other
  // four names stay empty.
  const size_t records = std::min<size_t>(size / kDeviceRecordSize, kListedPrinters);
  for (size_t i = 0; i < records; ++i)
    names[i].assign(reinterpret_cast<const char*>(bytes + i * kDeviceRecordSize), kPrinterNameSize);
  return names;
}

std::optional<PrinterNames> ReadPrinterNames() {
  const std::optional<std::vector<uint8_t>> table =
      dos::ReadFileStart(kDeviceTableName, kListedPrinters * kDeviceRecordSize);
  // A short table still returns names, some of them empty; only a failed read returns nothing.
  if (!table) return std::nullopt;
  return PrinterNamesOf(table->data(), table->size());
}

}  // namespace printerfiles
