// The icon at any size, and as a PNG file for the desktop's icon folders.
#include <png.h>

#include <algorithm>

#include "icon/icon.h"

namespace icon {

// Scales the picture by area averaging and writes the result as a PNG through libpng. WritePng
// checks the size, takes the pixels from RenderArgb, reorders them into bytes and hands those to
// the library. RenderArgb relies on its caller for a size from 1 to 1024.
std::vector<uint32_t> RenderArgb(const Picture& picture, int size) {
  std::vector<uint32_t> out(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
  // Area weights in units of 1/size of a source pixel: the output pixel (x, y)
  // covers source columns [x*kSize, (x+1)*kSize) / size.
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double sum[4] = {0, 0, 0, 0};  // alpha-weighted r, g, b and alpha
      // At size 48, output row 1 spans 32 to 64 in these units, and source rows 0 and 1 give 16
      // each. The weights on one axis add up to kSize.
      for (int sy = y * kSize / size; sy * size < (y + 1) * kSize; ++sy) {
        const int hy = std::min((sy + 1) * size, (y + 1) * kSize) - std::max(sy * size, y * kSize);
        for (int sx = x * kSize / size; sx * size < (x + 1) * kSize; ++sx) {
          const int wx = std::min((sx + 1) * size, (x + 1) * kSize) - std::max(sx * size, x * kSize);
          const uint8_t c = picture[static_cast<size_t>(sy)][static_cast<size_t>(sx)];
          // Clear pixels add neither colour nor weight, so an edge pixel fades without darkening.
          if (c == kClear) continue;
          const double w = static_cast<double>(wx) * hy;
          const uint32_t argb = PaletteArgb(c);
          sum[0] += w * ((argb >> 16) & 0xFF);
          sum[1] += w * ((argb >> 8) & 0xFF);
          sum[2] += w * (argb & 0xFF);
          sum[3] += w;
        }
      }
      // A fully clear pixel stays 0, which also avoids dividing by a zero weight below.
      if (sum[3] <= 0) continue;
      const double area = static_cast<double>(kSize) * kSize;
      auto channel = [](double v) { return static_cast<uint32_t>(v + 0.5) & 0xFF; };
      // Half coverage gives 512 * 255 / 1024 + 0.5 = 128.
      const uint32_t alpha = static_cast<uint32_t>(sum[3] * 255.0 / area + 0.5);
      out[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
          (alpha << 24) | (channel(sum[0] / sum[3]) << 16) | (channel(sum[1] / sum[3]) << 8) | channel(sum[2] / sum[3]);
    }
  }
  return out;
}

bool WritePng(const Picture& picture, int size, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (size < 1 || size > 1024) return fail("the size is 1 to 1024 pixels");
  const std::vector<uint32_t> argb = RenderArgb(picture, size);
  std::vector<png_byte> rgba;
  rgba.reserve(argb.size() * 4);
  for (uint32_t p : argb) {
    // Shifting yields R, G, B, A whatever the host's byte order.
    for (int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<png_byte>((p >> shift) & 0xFF));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng that the rows are packed without gaps.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    const std::string why = image.message;
    png_image_free(&image);
    return fail("cannot write " + path + ": " + why);
  }
  return true;
}

}  // namespace icon
