// VELTRAND.PRT for the installer: encoding, decoding, loading with the
// installer's defaults, and saving.
#include "installer/settings.h"

#include <algorithm>

#include "installer/installer.h"
#include "platform/dos.h"

namespace installer {

namespace {

constexpr std::string_view kFileName = "VELTRAND.PRT";

// A length byte and `size` character bytes, zero past the text.
void PutText(std::array<uint8_t, kSettingsFileSize>& out, size_t at, size_t size, std::string_view text) {
  size_t length = std::min(text.size(), size);
  out[at] = static_cast<uint8_t>(length);
  for (size_t i = 0; i < length; ++i) out[at + 1 + i] = static_cast<uint8_t>(text[i]);
}

std::string GetText(const std::vector<uint8_t>& bytes, size_t at, size_t size) {
  size_t length = std::min<size_t>(bytes[at], size);
  return std::string(bytes.begin() + static_cast<long>(at) + 1, bytes.begin() + static_cast<long>(at + 1 + length));
}

}  // namespace

PrinterSettings DefaultInstallerSettings() {
  return PrinterSettings{"Epson FX - 80            ", 58, "LPT1"};
}

std::array<uint8_t, kSettingsFileSize> EncodeSettings(const PrinterSettings& settings) {
  std::array<uint8_t, kSettingsFileSize> out{};
  PutText(out, 0, kPrinterNameMax, settings.printerName);
  out[26] = static_cast<uint8_t>(settings.recordNumber & 0xFF);
  out[27] = static_cast<uint8_t>(settings.recordNumber >> 8);
  PutText(out, 28, kPortMax, settings.portText);
  return out;
}

std::optional<PrinterSettings> DecodeSettings(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kSettingsFileSize) return std::nullopt;
  PrinterSettings settings;
  settings.printerName = GetText(bytes, 0, kPrinterNameMax);
  settings.recordNumber = static_cast<uint16_t>(bytes[26] | (bytes[27] << 8));
  settings.portText = GetText(bytes, 28, kPortMax);
  return settings;
}

void CutAtNul(std::string& name) {
  size_t p = name.find('\0');
  if (p != std::string::npos && p != 0) name.erase(p);
}

void LoadInstallerSettings() {
  std::optional<std::vector<uint8_t>> bytes = dos::ReadFileStart(kFileName, kSettingsFileSize);
  std::optional<PrinterSettings> loaded;
  if (bytes) loaded = DecodeSettings(*bytes);
  if (loaded) {
    state.settings = *loaded;
    return;
  }
  state.settings = DefaultInstallerSettings();
  SaveInstallerSettings();
}

bool SaveInstallerSettings(std::string* error) {
  std::array<uint8_t, kSettingsFileSize> bytes = EncodeSettings(state.settings);
  return dos::WriteWholeFile(kFileName, std::vector<uint8_t>(bytes.begin(), bytes.end()), error);
}

}  // namespace installer
