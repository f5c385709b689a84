// The icon file: a valid ICO with one 32 x 32 16-colour image whose pixels and
// mask are where the drawing put them.
#include <gtest/gtest.h>

#include "icon/icon.h"

namespace {

unsigned U16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

TEST(Icon, FileHasOneImageWhoseSizesAddUp) {
  std::vector<uint8_t> ico = icon::EncodeIco(icon::DrawIcon());
  EXPECT_EQ(U16(ico, 0), 0u);
  EXPECT_EQ(U16(ico, 2), 1u);  // an icon, not a cursor
  EXPECT_EQ(U16(ico, 4), 1u);
  EXPECT_EQ(ico[6], 32);
  EXPECT_EQ(ico[7], 32);
  EXPECT_EQ(U16(ico, 12), 4u);
  uint32_t bytes = U32(ico, 14), offset = U32(ico, 18);
  EXPECT_EQ(offset, 22u);
  EXPECT_EQ(offset + bytes, ico.size());
  EXPECT_EQ(U32(ico, offset), 40u);
  EXPECT_EQ(U32(ico, offset + 8), 64u) << "height counts the pixels and the mask";
}

// Pixel (x, y) of the image and its mask bit, read back from the file.
struct Read {
  uint8_t color;
  bool clear;
};
Read PixelOf(const std::vector<uint8_t>& ico, int x, int y) {
  size_t pixels = 22 + 40 + 64, mask = pixels + 32 * 16;
  int row = 31 - y;  // bottom row first
  uint8_t pair = ico[pixels + static_cast<size_t>(row * 16 + x / 2)];
  uint8_t bits = ico[mask + static_cast<size_t>(row * 4 + x / 8)];
  return Read{static_cast<uint8_t>(x % 2 ? pair & 0x0F : pair >> 4), (bits & (0x80 >> (x % 8))) != 0};
}

TEST(Icon, PixelsAndMaskMatchTheDrawing) {
  icon::Picture picture = icon::DrawIcon();
  std::vector<uint8_t> ico = icon::EncodeIco(picture);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      uint8_t drawn = picture[static_cast<size_t>(y)][static_cast<size_t>(x)];
      Read read = PixelOf(ico, x, y);
      EXPECT_EQ(read.clear, drawn == icon::kClear) << x << "," << y;
      if (drawn != icon::kClear) {
        EXPECT_EQ(read.color, drawn) << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(PixelOf(ico, 0, 0).clear);
  EXPECT_EQ(PixelOf(ico, 1, 2).color, 15) << "the white frame";
  EXPECT_EQ(PixelOf(ico, 15, 15).color, 1) << "the blue inside";
}

}  // namespace
