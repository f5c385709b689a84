// Drawing the icon and writing it as an ICO file.
#include "icon/icon.h"

#include <cstdlib>

#include "platform/graph/palette.h"

namespace icon {

namespace {

// clang-format off
// Quarterly high and low of the chart, in pixel rows (0 top), one per 3 columns.
struct Quarter { int high, low; };
constexpr std::array<Quarter, 7> kQuarters{{
    {21, 26}, {19, 25}, {20, 24}, {16, 22}, {17, 21}, {13, 19}, {12, 17},
}};
// clang-format on

void Put(Picture& p, int x, int y, uint8_t color) {
  if (x >= 0 && x < kSize && y >= 0 && y < kSize) p[static_cast<size_t>(y)][static_cast<size_t>(x)] = color;
}

void Line(Picture& p, int x0, int y0, int x1, int y1, uint8_t color) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  for (;;) {
    Put(p, x0, y0, color);
    if (x0 == x1 && y0 == y1) return;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Put16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

uint32_t PaletteArgb(uint8_t color) { return 0xFF000000u | graph::kEgaPalette[color & 15]; }

Picture DrawIcon() {
  Picture p;
  for (auto& row : p) row.fill(kClear);
  for (int y = 2; y < 30; ++y) {
    for (int x = 1; x < 31; ++x) Put(p, x, y, 1);  // blue screen
  }
  Line(p, 1, 2, 30, 2, 15);  // white frame
  Line(p, 1, 29, 30, 29, 15);
  Line(p, 1, 2, 1, 29, 15);
  Line(p, 30, 2, 30, 29, 15);
  Line(p, 4, 27, 27, 27, 7);  // time axis
  Line(p, 4, 5, 4, 27, 7);    // price axis
  for (size_t q = 0; q < kQuarters.size(); ++q) {
    int x = 6 + 3 * static_cast<int>(q);
    Line(p, x, kQuarters[q].high, x, kQuarters[q].low, 10);  // the quarter's range
    Put(p, x - 1, (kQuarters[q].high + kQuarters[q].low) / 2, 14);  // its close
  }
  Line(p, 24, 12, 28, 6, 12);  // the projection, one year ahead
  Line(p, 24, 17, 28, 11, 12);
  Line(p, 28, 6, 28, 11, 12);
  return p;
}

std::vector<uint8_t> EncodeIco(const Picture& picture) {
  constexpr uint32_t kPixelBytes = kSize * kSize / 2;  // 4 bits a pixel, rows of 16 bytes
  constexpr uint32_t kMaskBytes = kSize * 4;           // 1 bit a pixel, rows of 4 bytes
  constexpr uint32_t kImageBytes = 40 + 16 * 4 + kPixelBytes + kMaskBytes;
  std::vector<uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // type: icon
  Put16(out, 1);  // one image
  out.insert(out.end(), {kSize, kSize, 16, 0});  // width, height, colours, reserved
  Put16(out, 1);                                // planes
  Put16(out, 4);                                // bits a pixel
  Put32(out, kImageBytes);
  Put32(out, 6 + 16);  // the image follows the directory
  Put32(out, 40);      // bitmap header size
  Put32(out, kSize);
  Put32(out, 2 * kSize);  // the pixels and the mask, stacked
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);  // no compression
  Put32(out, kPixelBytes + kMaskBytes);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 16);
  Put32(out, 0);
  for (uint32_t rgb : graph::kEgaPalette) {
    // ICO palettes hold blue, green, red and a reserved byte.
    out.insert(out.end(), {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16), 0});
  }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 2) {
      uint8_t a = picture[static_cast<size_t>(y)][static_cast<size_t>(x)];
      uint8_t b = picture[static_cast<size_t>(y)][static_cast<size_t>(x + 1)];
      out.push_back(static_cast<uint8_t>(((a == kClear ? 0 : a) << 4) | (b == kClear ? 0 : b)));
    }
  }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int byte = 0; byte < 4; ++byte) {
      uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (picture[static_cast<size_t>(y)][static_cast<size_t>(byte * 8 + bit)] == kClear) bits |= 0x80 >> bit;
      }
      out.push_back(bits);
    }
  }
  return out;
}

}  // namespace icon
