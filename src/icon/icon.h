// The program icon: a 32 x 32 picture in the 16 EGA colours, drawn by code,
// and its file in the ICO format (one 4-bit image with its transparency mask).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace icon {

constexpr int kSize = 32;         // pixels a side
constexpr uint8_t kClear = 0xFF;  // a pixel that shows what lies under the icon

// Palette index 0..15 per pixel, or kClear; row 0 is the top.
using Picture = std::array<std::array<uint8_t, kSize>, kSize>;

// The VELTRAND icon: a chart of a price band with a rising projection.
Picture DrawIcon();

// The ICO file of `picture`: header, one directory entry, a bitmap header,
// the 16-colour EGA palette, the 4-bit pixels bottom row first and the 1-bit mask.
std::vector<uint8_t> EncodeIco(const Picture& picture);

// Colour 0..15 of the icon's palette (the EGA colours) as 0xFFRRGGBB.
uint32_t PaletteArgb(uint8_t color);

// The picture at `size` x `size` pixels (1 to 1024) as 0xAARRGGBB, row 0 at the
// top: each pixel the average of the picture's area it covers, so whole
// multiples stay sharp and 16 or 48 pixels keep every line of the drawing.
std::vector<uint32_t> RenderArgb(const Picture& picture, int size);

// A PNG file of RenderArgb at `size` (8-bit RGBA); false with `error`.
bool WritePng(const Picture& picture, int size, const std::string& path, std::string* error);

}  // namespace icon
