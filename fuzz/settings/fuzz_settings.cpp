// Fuzz target for VELTRAND.PRT: settings taken from a file must write back as its
// first 33 bytes as held (the main program) and keep their texts when written with
// zeros past them (the installer); the port text must map to a port or to a file
// name without harm, and a port text with anything but printable characters makes
// the reader refuse the file. The same bytes as a device table give at most six names.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/require.h"
#include "data/printer_names.h"
#include "data/printer_settings.h"
#include "installer/settings.h"
#include "printdev/printdev.h"

using fuzzdata::Require;

namespace {

int NoPixel(int, int) { return 0; }

// The port text of a file's bytes is printable characters only.
bool PrintablePort(const uint8_t* data) {
  const int length = data[28] > printerfiles::kPortTextMax ? printerfiles::kPortTextMax : data[28];
  for (int i = 1; i <= length; ++i) {
    if (data[28 + i] < 0x20 || data[28 + i] > 0x7E) return false;
  }
  return true;
}

void CheckSettings(const printerfiles::PrinterSettings& settings, const uint8_t* data) {
  const std::vector<uint8_t> image = printerfiles::EncodePrinterSettings(settings);
  Require(image.size() == printerfiles::kSettingsFileSize && std::memcmp(image.data(), data, image.size()) == 0);
  const std::vector<uint8_t> zeroed = printerfiles::EncodePrinterSettings(settings, printerfiles::Tail::zeros);
  const auto back = printerfiles::DecodePrinterSettings(zeroed.data(), zeroed.size());
  Require(back && back->printerName.View() == settings.printerName.View() &&
          back->portText.View() == settings.portText.View() && back->recordNumber == settings.recordNumber);
  Require(settings.printerName.View().size() <= static_cast<size_t>(printerfiles::kPrinterNameMax));
  const std::string port = settings.portText.Text();
  Require(port.size() <= static_cast<size_t>(printerfiles::kPortTextMax));
  printdev::SetPortFromName(port);
  Require(printdev::GetPortType() >= 0 && printdev::GetPortType() <= 2);
  std::string name = settings.printerName.Text();
  installer::CutAtNul(name);
  Require(name.size() <= settings.printerName.View().size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const printdev::PatternTable none{};
  printdev::InitPrinterLibrary(NoPixel, none, none, "VELTRAND.PDT");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto settings = printerfiles::DecodePrinterSettings(size ? data : nullptr, size);
  Require(settings.has_value() == (size >= printerfiles::kSettingsFileSize && PrintablePort(data)));
  if (settings) CheckSettings(*settings, data);

  const printerfiles::PrinterNames names = printerfiles::PrinterNamesOf(size ? data : nullptr, size);
  for (size_t i = 0; i < names.size(); ++i) {
    const bool whole = (i + 1) * printerfiles::kDeviceRecordSize <= size;
    Require(names[i].size() == (whole ? printerfiles::kPrinterNameSize : 0));
  }
  return 0;
}
