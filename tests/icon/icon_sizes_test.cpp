// The icon at the desktop's sizes: whole multiples repeat each pixel, smaller
// sizes average what they cover, and clear pixels stay transparent.
#include <gtest/gtest.h>

#include "icon/icon.h"

namespace {

uint32_t At(const std::vector<uint32_t>& argb, int size, int x, int y) {
  return argb[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)];
}

uint32_t Expected(uint8_t color) { return color == icon::kClear ? 0 : icon::PaletteArgb(color); }

TEST(IconSizes, WholeMultiplesRepeatEveryPixel) {
  const icon::Picture picture = icon::DrawIcon();
  for (int size : {32, 64, 256}) {
    const std::vector<uint32_t> argb = icon::RenderArgb(picture, size);
    ASSERT_EQ(argb.size(), static_cast<size_t>(size * size));
    const int k = size / icon::kSize;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        ASSERT_EQ(At(argb, size, x, y), Expected(picture[static_cast<size_t>(y / k)][static_cast<size_t>(x / k)]))
            << size << ": " << x << "," << y;
      }
    }
  }
}

TEST(IconSizes, SmallerSizesAverageWhatTheyCover) {
  icon::Picture picture;
  for (auto& row : picture) row.fill(icon::kClear);
  picture[0][0] = 15;  // one white pixel of the four under (0, 0) at 16 x 16
  picture[2][2] = 15;  // all four under (1, 1) white
  picture[2][3] = 15;
  picture[3][2] = 15;
  picture[3][3] = 15;
  const std::vector<uint32_t> argb = icon::RenderArgb(picture, 16);
  EXPECT_EQ(At(argb, 16, 0, 0), 0x40FFFFFFu) << "a quarter covered: a quarter opaque, still white";
  EXPECT_EQ(At(argb, 16, 1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(At(argb, 16, 2, 2), 0u) << "nothing covered: transparent";
  const std::vector<uint32_t> big = icon::RenderArgb(picture, 48);
  EXPECT_EQ(big[0] >> 24, 0xFFu) << "48 pixels: the first pixel lies inside the white one";
}

}  // namespace
