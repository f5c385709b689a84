// A 16-colour picture read from a PNG whose pixels are colours of the standard EGA
// palette, for printing through a printer record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pdt {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> colours;  // EGA colour 0..15 of each pixel, row by row
};

constexpr int kMaxImageSide = 32768;  // the dump's coordinates are 16-bit

// Reads `path`; false with the reason in `error` (unreadable, not a PNG, too large,
// a pixel that is no EGA colour).
bool ReadEgaPng(const std::string& path, Image& image, std::string* error);

}  // namespace pdt
