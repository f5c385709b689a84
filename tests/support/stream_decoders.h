// Decoders of printer streams for the tests: they turn the bytes an Epson ESC/P,
// IBM Proprinter or HP PCL printer would receive back into the dots it would print.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace printdev_test {

// Dots on paper: ink[row][column] in printer dots from the first printed band or
// raster row; `colour` holds the plane bits of each dot for colour rasters.
struct Paper {
  std::vector<std::vector<uint8_t>> dots;  // 0 no ink; mono: 1; colour: plane bits
  int horizontalDpi = 0;                   // of the graphics commands met
  int verticalDpi = 0;
  int widestDots = 0;                      // the longest line, in dots from the left margin
  int pagesEjected = 0;
  std::string error;                       // empty when the stream made sense
  void Ink(int row, int column, uint8_t value);
  uint8_t At(int row, int column) const;
};

// ESC/P: 9-pin printers count vertical units of 1/216 inch with pins 1/72 apart;
// 24-pin printers 1/180 inch with pins 1/180 apart. `proprinter`: ESC A waits for
// ESC 2 and LF does not return the carriage.
Paper DecodeEscP(const std::vector<uint8_t>& stream, bool twentyFourPin, bool proprinter);

// PCL raster graphics, monochrome or simple colour planes.
Paper DecodePcl(const std::vector<uint8_t>& stream);

}  // namespace printdev_test
