// The print bracket of the table tool over the printer device library.
#include "tools/pdt/pdt_print.h"

#include "printdev/patterns.h"
#include "printdev/printdev.h"

namespace pdt {

namespace {

const Image* printed = nullptr;  // the picture being printed

int ImagePixel(int x, int y) {
  if (x < 0 || y < 0 || x >= printed->width || y >= printed->height) return 0;
  return printed->colours[static_cast<size_t>(y) * printed->width + x];
}

int Failure(std::string* message) {
  const int code = printdev::GetStatus();
  if (message) *message = std::string(printdev::StatusMessage());
  return code;
}

}  // namespace

int PrintImage(const std::string& table, int record, const Image& image, const std::string& port,
               std::string* message) {
  using namespace printdev;
  printed = &image;
  InitPrinterLibrary(ImagePixel, patternSetDescending, patternSetAscending, "VOVO.PDT");
  if (!SetDeviceTableName(table)) return Failure(message);
  if (!OpenPrinter(port, record)) {
    const int code = Failure(message);
    if (PrinterIsOpen()) ClosePrinter(0);  // its initialisation failed after the open
    return code;
  }
  SetPatternTable(screenPatternTable);
  ClearStatus();
  const uint8_t newLine[] = {0x0D, 0x0A};
  SendBytes(newLine, 2);
  const bool dumped = DumpRegion(0, 0, image.width - 1, image.height - 1);
  const int dumpCode = GetStatus();
  std::string dumpMessage(StatusMessage());
  ClearStatus();
  ClosePrinter(1);
  if (dumpCode != 0 || !dumped) {
    if (message) *message = dumpMessage;
    return dumpCode != 0 ? dumpCode : ValueNotUsable;
  }
  if (GetStatus() != 0) return Failure(message);
  return 0;
}

}  // namespace pdt
