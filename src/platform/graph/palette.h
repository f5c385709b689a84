// The standard 16-colour EGA palette as 0xRRGGBB, indexed by colour number. The
// one table of it: the display and PNG snapshots read it through
// graph::PaletteRGB, and the icon tool writes it into VELTRAND.ICO.
#pragma once

#include <array>
#include <cstdint>

namespace graph {

// clang-format off
inline constexpr std::array<uint32_t, 16> kEgaPalette = {
    0x000000,  //  0 Black
    0x0000AA,  //  1 Blue
    0x00AA00,  //  2 Green
    0x00AAAA,  //  3 Cyan
    0xAA0000,  //  4 Red
    0xAA00AA,  //  5 Magenta
    0xAA5500,  //  6 Brown
    0xAAAAAA,  //  7 LightGray
    0x555555,  //  8 DarkGray
    0x5555FF,  //  9 LightBlue
    0x55FF55,  // 10 LightGreen
    0x55FFFF,  // 11 LightCyan
    0xFF5555,  // 12 LightRed
    0xFF55FF,  // 13 LightMagenta
    0xFFFF55,  // 14 Yellow
    0xFFFFFF,  // 15 White
};
// clang-format on

}  // namespace graph
