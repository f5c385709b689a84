// Fuzz target for VELTRAND.PRT: the main program's and the installer's
// readers. Settings taken from a file must write back as its first 33 bytes
// (the main program keeps every byte; the installer keeps the texts), and the
// port text must map to a port or to a file name without harm.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/require.h"
#include "installer/settings.h"
#include "printdev/printdev.h"
#include "printing/printing.h"

using fuzzdata::Require;

namespace {

int NoPixel(int, int) { return 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const printdev::PatternTable none{};
  printdev::InitPrinterLibrary(NoPixel, none, none, "VELTRAND.PDT");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<printing::PrinterSettings> main = printing::DecodePrinterSettings(size ? data : nullptr, size);
  Require(main.has_value() == (size >= printing::kSettingsFileSize));
  if (main) {
    const std::vector<uint8_t> image = printing::EncodePrinterSettings(*main);
    Require(image.size() == printing::kSettingsFileSize && std::memcmp(image.data(), data, image.size()) == 0);
    Require(main->printerName.Text().size() <= static_cast<size_t>(printing::kPrinterNameMax));
    const std::string port = main->portText.Text();
    Require(port.size() <= static_cast<size_t>(printing::kPortTextMax));
    printdev::SetPortFromName(port);
    Require(printdev::GetPortType() >= 0 && printdev::GetPortType() <= 2);
  }

  const std::vector<uint8_t> bytes(data, data + size);
  const std::optional<installer::PrinterSettings> inst = installer::DecodeSettings(bytes);
  Require(inst.has_value() == (size >= installer::kSettingsFileSize));
  if (inst) {
    Require(inst->printerName.size() <= installer::kPrinterNameMax && inst->portText.size() <= installer::kPortMax);
    const auto image = installer::EncodeSettings(*inst);
    Require(installer::DecodeSettings(std::vector<uint8_t>(image.begin(), image.end()))->printerName ==
            inst->printerName);
    std::string name = inst->printerName;
    installer::CutAtNul(name);
    Require(name.size() <= inst->printerName.size());
  }
  return 0;
}
