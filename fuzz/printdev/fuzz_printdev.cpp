// Fuzz target for VELTRAND.PDT records. The input is a table of 444-byte
// records (a shorter input is one record padded with zeros). Every record is
// loaded from memory; for each one the library accepts, the printer is opened
// on a simulated port with a memory sink, every control sequence 0..10 runs,
// and a small picture taken from the input is dumped. A sequence may not send
// more than kSequenceBound bytes, nor a dump more than kDumpBound. The same
// bytes as a table file: the default printer's record is looked up by the
// first record's name, which must find that record (or none, for an empty name).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/require.h"
#include "platform/ports/sim/sim_ports.h"
#include "platform/ports/ports.h"
#include "printdev/named_record.h"
#include "printdev/patterns.h"
#include "printdev/printdev.h"
#include "printdev/record.h"

using fuzzdata::Require;

namespace {

// Bounds on the bytes sent: 256 nested sequence runs of a full sequence area,
// each escape sending at most twice the bytes it takes in the record.
constexpr size_t kSequenceBound = 256 * printdev::kSequenceAreaSize * 2;
constexpr size_t kDumpBound = 4 * 1024 * 1024;
constexpr int kMaxRecords = 4;   // records of one input that are tried
constexpr int kPictureSize = 16; // pixels on each side of the dumped picture

size_t sent = 0;                 // bytes the sink has received since the last reset
std::vector<uint8_t> picture;    // kPictureSize x kPictureSize colours 0..15

void Sink(uint8_t) { ++sent; }

int Pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kPictureSize || y >= kPictureSize) return 0;
  return picture[static_cast<size_t>(y * kPictureSize + x)] & 15;
}

void TryRecord(int n) {
  printdev::ClearStatus();
  if (!printdev::LoadDeviceRecord(n)) {
    Require(printdev::GetStatus() != printdev::StatusOkay && !printdev::StatusMessage().empty());
    return;
  }
  Require(printdev::RecordFault(printdev::CurrentRecord()) == nullptr);
  ports::ResetSimulation();
  ports::Simulate("LPT1", 0x90);
  printdev::ResetOptions();
  printdev::SetOutputFunction(Sink);
  if (!printdev::OpenPrinter("LPT1", n)) return;
  for (int k = 0; k < printdev::kSequenceCount; ++k) {
    sent = 0;
    printdev::ClearStatus();
    printdev::RunSequence(k);
    Require(sent <= kSequenceBound);
  }
  sent = 0;
  printdev::ClearStatus();
  printdev::DumpRegion(0, 0, kPictureSize - 1, kPictureSize - 1);
  Require(sent <= kDumpBound);
  printdev::ClearStatus();
  printdev::ClosePrinter(0);
  printdev::RestoreOutputFunction();
}

std::string tableFile;  // the input as a table file, in a scratch directory

// Looks up the first record's name in the input written as a table file.
void TryNamedRecord(const uint8_t* data, size_t size) {
  if (tableFile.empty()) return;
  std::ofstream(tableFile, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
  const size_t records = size / printdev::kRecordSize;
  std::string name(reinterpret_cast<const char*>(data), std::min(size, printdev::kNameSize));
  const int found = printdev::FindRecordNamed(tableFile, name);
  Require(found >= 0 && static_cast<size_t>(found) <= records);
  name = name.substr(0, name.find('\0'));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (records >= 1 && !name.empty()) Require(found == 1);
  Require(printdev::DefaultRecordNumber(tableFile, name) >= 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string dir = "/tmp/fuzz_printdev-XXXXXX";
  if (::mkdtemp(dir.data()) != nullptr) {
    tableFile = dir + "/TABLE.PDT";
    static const std::string made = dir;
    std::atexit([] {
      std::remove(tableFile.c_str());
      ::rmdir(made.c_str());
    });
  }
  printdev::InitPrinterLibrary(Pixel, printdev::patternSetDescending, printdev::patternSetAscending, "VOVO.PDT");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> table(data, data + size);
  if (table.size() < printdev::kRecordSize) table.resize(printdev::kRecordSize, 0);
  const int count = static_cast<int>(std::min<size_t>(table.size() / printdev::kRecordSize, kMaxRecords));
  picture.assign(kPictureSize * kPictureSize, 0);
  for (size_t i = 0; i < picture.size() && i < size; ++i) picture[i] = data[size - 1 - i];
  printdev::UseMemoryTable(table.data(), static_cast<uint16_t>(count));
  for (int n = 1; n <= count; ++n) TryRecord(n);
  printdev::ClearStatus();
  Require(!printdev::LoadDeviceRecord(count + 1));
  printdev::UseFileTable();
  TryNamedRecord(data, size);
  return 0;
}
