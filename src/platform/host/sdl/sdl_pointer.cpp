// The mouse pointer: an arrow drawn over the presented picture, never into the
// framebuffer, so GetPixel and printed screens do not contain it.
#include "platform/host/sdl/sdl_internal.h"

namespace sdlhost {

namespace {
// The arrow, tip at the top left: 'X' outline (black), 'o' body (white), ' ' clear.
// clang-format off
const char* const arrow[] = {
    "X          ",
    "XX         ",
    "XoX        ",
    "XooX       ",
    "XoooX      ",
    "XooooX     ",
    "XoooooX    ",
    "XooooooX   ",
    "XoooooooX  ",
    "XooooooooX ",
    "XoooooXXXXX",
    "XooXooX    ",
    "XoX XooX   ",
    "XX  XooX   ",
    "X    XooX  ",
    "     XooX  ",
    "      XX   ",
};
// clang-format on
}  // namespace

static_assert(sizeof arrow / sizeof arrow[0] == kPointerHeight);

void DrawPointer(uint32_t* pixels, int width, int height, int x, int y, uint32_t black, uint32_t white) {
  for (int row = 0; row < kPointerHeight; ++row) {
    for (int col = 0; arrow[row][col]; ++col) {
      char c = arrow[row][col];
      int px = x + col, py = y + row;
      if (c == ' ' || px < 0 || py < 0 || px >= width || py >= height) continue;
      pixels[py * width + px] = c == 'X' ? black : white;
    }
  }
}

}  // namespace sdlhost
