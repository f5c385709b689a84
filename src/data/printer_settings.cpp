// VELTRAND.PRT: the one reader and writer of the printer settings file.
#include "data/printer_settings.h"

#include "data/little_endian.h"
#include "platform/dos/dos.h"

namespace printerfiles {

namespace {

// Converts the printer settings to and from the fixed layout of their file. Encoding and decoding
// share the offsets below, 26 for the record number and 28 for the port text, so both directions
// change together. The file functions wrap these two: a read ends in one of four states, and a
// write builds the complete image before handing it over.
constexpr size_t kRecordOffset = PrinterName::kFieldSize;  // after the name field
constexpr size_t kPortOffset = kRecordOffset + 2;          // after the record number

template <int Max>
void StoreText(const shortstr::ShortString<Max>& text, Tail tail, uint8_t* out) {
  if (tail == Tail::asHeld) {
    text.Store(out);
    return;
  }
  // Assign zero-fills a fresh copy before setting the text, so old characters past the length
  // don't reach the file and the caller's string stays unchanged.
  shortstr::ShortString<Max> clean;
  clean.Assign(text.View());
  clean.Store(out);
}

}  // namespace

std::vector<uint8_t> EncodePrinterSettings(const PrinterSettings& settings, Tail tail) {
  std::vector<uint8_t> out(kSettingsFileSize, 0);
  StoreText(settings.printerName, tail, out.data());
  le::PutInt16(out.data() + kRecordOffset, settings.recordNumber);
  StoreText(settings.portText, tail, out.data() + kPortOffset);
  return out;
}

std::optional<PrinterSettings> DecodePrinterSettings(const uint8_t* bytes, size_t size) {
  if (bytes == nullptr || size < kSettingsFileSize) return std::nullopt;
  PrinterSettings settings;
  settings.portText = PortText::Load(bytes + kPortOffset);
  // Only the characters in use are checked, not the tail. Bytes from 0x80 up are refused whether
  // char is signed, when they are negative, or unsigned, when they exceed 0x7E.
  for (char c : settings.portText.View()) {
    if (c < 0x20 || c > 0x7E) return std::nullopt;
  }
  settings.printerName = PrinterName::Load(bytes);
  settings.recordNumber = le::Int16At(bytes + kRecordOffset);
  return settings;
}

SettingsFileRead ReadPrinterSettingsFile() {
  SettingsFileRead read;
  const dos::FileHead file = dos::ReadFileHead(kSettingsFileName, kSettingsFileSize);
  if (file.found == dos::FileHead::Found::unreadable) {
    read.state = SettingsFileState::unreadable;
    read.reason = file.reason;
  }
  // A missing file needs no assignment, because missing is the state a SettingsFileRead starts
  // with.
  if (file.found != dos::FileHead::Found::read) return read;
  const std::optional<PrinterSettings> settings = DecodePrinterSettings(file.bytes.data(), file.bytes.size());
  read.state = settings ? SettingsFileState::loaded : SettingsFileState::damaged;
  if (settings) read.settings = *settings;
  return read;
}

bool WritePrinterSettingsFile(const PrinterSettings& settings, Tail tail, std::string* error) {
  return dos::WriteWholeFile(kSettingsFileName, EncodePrinterSettings(settings, tail), error);
}

}  // namespace printerfiles
