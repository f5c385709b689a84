// Fuzz target: any 444-byte device record is loaded, every control sequence run and
// a small picture dumped through it, and the page renderer reads which printer it
// describes; nothing may crash, hang, read outside the record or send without
// bound. Bytes after the record choose the dump settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/ports/sim/sim_ports.h"
#include "platform/ports/ports.h"
#include "printdev/record_printer.h"
#include "printdev/patterns.h"
#include "printdev/printdev.h"
#include "printdev/record.h"
#include "pagerender/page.h"

namespace {

constexpr size_t kMaxBytesSent = 8u << 20;  // far above what any record can make here
size_t bytesSent = 0;
uint8_t pictureSeed = 0;

void CountByte(uint8_t) {
  if (++bytesSent > kMaxBytesSent) std::abort();
}

int FuzzPixel(int x, int y) { return ((x * 7 + y * 13 + pictureSeed) % 23) & 15; }

int StopSometimes(int lineIndex, int) { return lineIndex == 40 ? 1 : 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace printdev;
  std::vector<uint8_t> record(kRecordSize, 0);
  for (size_t i = 0; i < size && i < kRecordSize; ++i) record[i] = data[i];
  const uint8_t* extra = size > kRecordSize ? data + kRecordSize : nullptr;
  const size_t extraSize = extra ? size - kRecordSize : 0;
  auto option = [&](size_t i) -> uint8_t { return i < extraSize ? extra[i] : 0; };

  pagerender::Printer printer;
  printdev::PrinterForRecord(record.data(), printer);

  bytesSent = 0;
  pictureSeed = option(0);
  InitPrinterLibrary(FuzzPixel, patternSetDescending, patternSetAscending, "VOVO.PDT");
  ports::ResetSimulation();
  ports::Simulate("LPT1", 0x90);
  UseMemoryTable(record.data(), 1);
  SetOutputFunction(CountByte);
  SetOrientation(option(1) & 1);
  SetScale(100 + option(2) * 4, 100 + option(3) * 4);
  if (option(4) & 1) EnableEnhancement(option(4) >> 4, option(5) & 15);
  if (option(4) & 2) SetPatternTable(screenPatternTable);
  if (option(4) & 4) SetProgressFunction(StopSometimes);
  if (option(4) & 8) SetPlaneCount(option(6));
  if (OpenPrinter("LPT1", 1)) {
    for (int k = 0; k <= 10; ++k) {
      ClearStatus();
      RunSequence(k);
    }
    ClearStatus();
    DumpRegion(option(7) & 7, option(8) & 7, 8 + (option(9) & 31), 8 + (option(10) & 31));
    ClosePrinter(1);
  }
  ports::ResetSimulation();
  return 0;
}
