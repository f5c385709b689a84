// Reads an indexed PNG back into colour numbers and the colours they show, for
// comparing with golden pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testpng {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;    // palette indices, row by row
  std::vector<uint32_t> palette;  // 0xRRGGBB
};

// False with the reason in `error` when the file is missing or not an indexed PNG.
bool Read(const std::string& path, Picture& picture, std::string& error);

// The colour pixel `i` (row by row) shows; 0xFF000000 for an index the palette lacks.
inline uint32_t ColorAt(const Picture& picture, std::size_t i) {
  const uint8_t index = picture.pixels.at(i);
  return index < picture.palette.size() ? picture.palette[index] : 0xFF000000u;
}

}  // namespace testpng
