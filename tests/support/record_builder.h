// Test helpers: device records built from readable fields, a picture to dump and a
// memory sink for the library's output.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "printdev/printdev.h"

namespace printdev_test {

struct RecordSpec {
  std::string name = "TEST PRINTER";
  uint8_t mode = 'E';  // graphicsMode
  uint8_t bitsPerByte = 8, pinsPerPass = 8, headBits = 8;
  int16_t horizontalDpi = 120, verticalDpi = 72, horizontalUnits = 120, verticalUnits = 216;
  uint8_t reverseBits = 0, shiftLeft = 0, orMask = 0, addValue = 0, doubledByte = 0;
  std::array<std::string, 11> sequences{};  // without the closing 0xFF
};

// The 444 bytes of the record, sequences laid out in order, recordCheck computed.
std::vector<uint8_t> BuildRecord(const RecordSpec& spec);
void SetWord(std::vector<uint8_t>& record, size_t offset, uint16_t value);

// The picture the tests dump: width x height colours, all `background` at first.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> colours;
  void Reset(int w, int h, uint8_t background);
  void Set(int x, int y, uint8_t colour) { colours[static_cast<size_t>(y) * width + x] = colour; }
  void Fill(int x1, int y1, int x2, int y2, uint8_t colour);
};
extern Picture picture;
int PicturePixel(int x, int y);  // 0 outside the picture

// Everything the library sent through the caller output routine.
extern std::vector<uint8_t> sent;
void CaptureByte(uint8_t byte);

// The library initialised with the picture as pixel source and output captured,
// record 1 of `records` loaded from memory and the printer open on a simulated LPT1.
void StartWithRecords(const std::vector<uint8_t>& records);
}  // namespace printdev_test
