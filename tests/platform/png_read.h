// Reads an indexed PNG back into colour numbers, for comparing with golden pictures.
#pragma once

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

}  // namespace testpng
