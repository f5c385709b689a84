// VELTRAND.PRT, the printer settings file: 26 bytes of printer name (length
// byte and 25 characters), the record number (16-bit little-endian) and 5 bytes
// of port text (length byte and 4 characters). One reader, one writer.
#include <algorithm>
#include <cstring>

#include "data/runtime_error.h"
#include "platform/dos.h"
#include "printing/printing.h"
#include "ui/message.h"

namespace printing {

namespace {

constexpr size_t kRecordOffset = 26;  // after the name field
constexpr size_t kPortOffset = 28;    // after the record number

}  // namespace

PrinterSettings DefaultPrinterSettings() {
  PrinterSettings settings;  // every byte 0: the bytes past the texts are written as zeros
  settings.printerName.Assign("Epson FX - 80");
  settings.recordNumber = 1;
  settings.portText.Assign("LPT1");
  return settings;
}

std::vector<uint8_t> EncodePrinterSettings(const PrinterSettings& settings) {
  std::vector<uint8_t> out(kSettingsFileSize, 0);
  std::copy(settings.printerName.bytes.begin(), settings.printerName.bytes.end(), out.begin());
  const auto record = static_cast<uint16_t>(settings.recordNumber);
  out[kRecordOffset] = static_cast<uint8_t>(record & 0xFF);
  out[kRecordOffset + 1] = static_cast<uint8_t>(record >> 8);
  std::copy(settings.portText.bytes.begin(), settings.portText.bytes.end(), out.begin() + kPortOffset);
  return out;
}

std::optional<PrinterSettings> DecodePrinterSettings(const uint8_t* bytes, size_t size) {
  if (bytes == nullptr || size < kSettingsFileSize) return std::nullopt;
  PrinterSettings settings;
  std::memcpy(settings.printerName.bytes.data(), bytes, settings.printerName.bytes.size());
  settings.recordNumber = static_cast<int16_t>(bytes[kRecordOffset] | (bytes[kRecordOffset + 1] << 8));
  std::memcpy(settings.portText.bytes.data(), bytes + kPortOffset, settings.portText.bytes.size());
  return settings;
}

void LoadPrinterSettings() {
  const std::optional<std::vector<uint8_t>> bytes = dos::ReadFileStart(kSettingsFileName, kSettingsFileSize);
  if (bytes) {
    if (auto loaded = DecodePrinterSettings(bytes->data(), bytes->size())) {
      state.settings = *loaded;
      return;
    }
    // A short file would stop every start; say so and start again from the defaults.
    ui::ShowMessageWaitAny("VELTRAND.PRT IS DAMAGED.", "DEFAULT PRINTER SETTINGS ARE USED.");
  }
  state.settings = DefaultPrinterSettings();
  SavePrinterSettings();
}

void SavePrinterSettings() {
  if (!dos::WriteWholeFile(kSettingsFileName, EncodePrinterSettings(state.settings))) {
    rtl::RunTimeError(rtl::kDiskWriteError, kSettingsFileName);
  }
}

}  // namespace printing
