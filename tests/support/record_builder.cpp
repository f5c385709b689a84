// Test helpers of record_builder.h.
#include "tests/support/record_builder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/ports/sim/sim_ports.h"
#include "platform/ports/ports.h"
#include "printdev/patterns.h"
#include "printdev/record.h"

namespace printdev_test {

using namespace printdev;

// Builds printer records byte by byte and opens the library on them, with globals as its input and
// output. A test fills `picture`, passes records from BuildRecord to StartWithRecords and calls
// the library, which gets colours from PicturePixel and hands its bytes to CaptureByte, so the
// result collects in `sent`.
Picture picture;
std::vector<uint8_t> sent;

// Low byte first: 216 is stored as D8 00.
void SetWord(std::vector<uint8_t>& record, size_t offset, uint16_t value) {
  record[offset] = static_cast<uint8_t>(value & 0xFF);
  record[offset + 1] = static_cast<uint8_t>(value >> 8);
}

std::vector<uint8_t> BuildRecord(const RecordSpec& spec) {
  std::vector<uint8_t> r(kRecordSize, 0);
  for (size_t i = 0; i < spec.name.size() && i < kNameSize; ++i) r[i] = static_cast<uint8_t>(spec.name[i]);
  // Computed from the bytes already in the record, so the name has to be written before this.
  r[field::recordCheck] = NameCheck(r.data());
  r[field::reverseBits] = spec.reverseBits;
  r[field::shiftLeft] = spec.shiftLeft;
  r[field::orMask] = spec.orMask;
  r[field::addValue] = spec.addValue;
  r[field::doubledByte] = spec.doubledByte;
  r[field::graphicsMode] = spec.mode;
  r[field::bitsPerByte] = spec.bitsPerByte;
  r[field::pinsPerPass] = spec.pinsPerPass;
  r[field::headBits] = spec.headBits;
  SetWord(r, field::horizontalDpi, static_cast<uint16_t>(spec.horizontalDpi));
  SetWord(r, field::verticalDpi, static_cast<uint16_t>(spec.verticalDpi));
  SetWord(r, field::horizontalUnits, static_cast<uint16_t>(spec.horizontalUnits));
  SetWord(r, field::verticalUnits, static_cast<uint16_t>(spec.verticalUnits));
  size_t at = 0;
  for (int k = 0; k < kSequenceCount; ++k) {
    const std::string& s = spec.sequences[k];
    // The extra byte is the end mark, which an empty sequence needs too; three empty ones at the
    // start get offsets 0, 1 and 2.
    if (at + s.size() + 1 > kSequenceAreaSize) throw std::runtime_error("sequences too long for a record");
    SetWord(r, field::sequenceOffsets + 2 * k, static_cast<uint16_t>(at));
    for (char c : s) r[field::sequenceArea + at++] = static_cast<uint8_t>(c);
    r[field::sequenceArea + at++] = kSequenceEnd;
  }
  return r;
}

void Picture::Reset(int w, int h, uint8_t background) {
  width = w;
  height = h;
  colours.assign(static_cast<size_t>(w) * h, background);
}

// Both corners are included, so Fill(0, 0, 3, 1) sets 8 dots. Set does not check bounds, so the
// rectangle must lie within the picture.
void Picture::Fill(int x1, int y1, int x2, int y2, uint8_t colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) Set(x, y, colour);
}

int PicturePixel(int x, int y) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 0;
  return picture.colours[static_cast<size_t>(y) * picture.width + x];
}

void CaptureByte(uint8_t byte) { sent.push_back(byte); }

void StartWithRecords(const std::vector<uint8_t>& records) {
  // Static, so the bytes behind the pointer given to UseMemoryTable outlive this call; the next
  // call replaces them.
  static std::vector<uint8_t> table;
  table = records;
  InitPrinterLibrary(PicturePixel, patternSetDescending, patternSetAscending, "VOVO.PDT");
  ports::ResetSimulation();
  ports::Simulate("LPT1", 0x90);
  UseMemoryTable(table.data(), static_cast<uint16_t>(table.size() / kRecordSize));
  SetOutputFunction(CaptureByte);
  sent.clear();
  if (!OpenPrinter("LPT1", 1)) throw std::runtime_error("test printer did not open");
  // Drops whatever opening the printer sent, so a test sees just the output of its own calls.
  sent.clear();
}

}  // namespace printdev_test
