// Saving and restoring screen rectangles: ImageSize, GetImage and PutImage.
// A bitmap is a 4-byte header (width and height, 16 bits each, little-endian)
// followed by one colour number a byte, row by row.
#include <algorithm>
#include <cstring>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"

namespace graph {

namespace {

// Copies rectangles between the screen and a caller-owned buffer whose header carries the size, so
// PutImage needs only a position. The caller allocates ImageSize bytes, GetImage fills them, and
// PutImage combines them with the screen. Pixels pass through GetPixel and Plot, so coordinates
// are relative to the viewport.
constexpr uint32_t headerBytes = 4;

void Normalise(int& x1, int& y1, int& x2, int& y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
}

}  // namespace

uint32_t ImageSize(int x1, int y1, int x2, int y2) {
  Normalise(x1, y1, x2, y2);
  // Edges are inclusive, hence the + 1: (0,0)-(9,4) needs 4 + 10 * 5 = 54 bytes. The cap keeps
  // each side within its 16-bit header field and must match the one in GetImage.
  uint32_t width = static_cast<uint32_t>(std::min(x2 - x1 + 1, 0xFFFF));
  uint32_t height = static_cast<uint32_t>(std::min(y2 - y1 + 1, 0xFFFF));
  return headerBytes + width * height;
}

void GetImage(int x1, int y1, int x2, int y2, void* bitmap) {
  if (bitmap == nullptr) return;
  Normalise(x1, y1, x2, y2);
  int width = std::min(x2 - x1 + 1, 0xFFFF), height = std::min(y2 - y1 + 1, 0xFFFF);
  auto* out = static_cast<uint8_t*>(bitmap);
  // Low byte first: width 640 is stored as 0x80, 0x02.
  out[0] = static_cast<uint8_t>(width & 0xFF);
  out[1] = static_cast<uint8_t>(width >> 8);
  out[2] = static_cast<uint8_t>(height & 0xFF);
  out[3] = static_cast<uint8_t>(height >> 8);
  uint8_t* p = out + headerBytes;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) *p++ = static_cast<uint8_t>(GetPixel(x1 + x, y1 + y));
}

void PutImage(int x, int y, const void* bitmap, int op) {
  if (bitmap == nullptr) return;
  const auto* in = static_cast<const uint8_t*>(bitmap);
  int width = in[0] | (in[1] << 8), height = in[2] | (in[3] << 8);
  const uint8_t* p = in + headerBytes;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      // The pointer advances for clipped pixels too, which keeps later rows aligned.
      int source = *p++ & 15;
      int px = x + col, py = y + row;
      int screen = GetPixel(px, py);
      int color = source;
      switch (op) {
        // Drawing the same image twice restores the screen: 5 ^ 3 = 6, then 6 ^ 3 = 5.
        case XORPut: color = screen ^ source; break;
        case OrPut: color = screen | source; break;
        case AndPut: color = screen & source; break;
        // Inverts the source alone and ignores the screen; the mask keeps four bits, so 5 becomes
        // 10.
        case NotPut: color = ~source & 15; break;
        default: break;  // NormalPut
      }
      Plot(px, py, color);
    }
  }
}

}  // namespace graph
