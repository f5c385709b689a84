// Reads an indexed PNG with libpng's simple read interface.
#include "tests/support/png_read.h"

#include <png.h>

#include <cstring>

namespace testpng {

// Decodes an indexed PNG in libpng's two steps: the begin call reads the header, and the finish
// call fills buffers sized for the format chosen in between. The palette bytes are then packed
// into one number per colour.
bool Read(const std::string& path, Picture& picture, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = image.message;
    return false;
  }
  // Tested before the format is overwritten below, since libpng would otherwise build a palette
  // for a true-colour picture.
  if (!(image.format & PNG_FORMAT_FLAG_COLORMAP)) {
    png_image_free(&image);
    error = "not an indexed picture";
    return false;
  }
  // Must come before the size macros, which read this field: one index byte per pixel, three bytes
  // per palette entry.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.assign(PNG_IMAGE_SIZE(image), 0);
  std::vector<uint8_t> colormap(PNG_IMAGE_COLORMAP_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, colormap.data())) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  picture.palette.clear();
  // The bytes 0x12, 0x34, 0x56 become 0x123456.
  for (size_t i = 0; i + 2 < colormap.size(); i += 3)
    picture.palette.push_back(uint32_t{colormap[i]} << 16 | uint32_t{colormap[i + 1]} << 8 | colormap[i + 2]);
  return true;
}

}  // namespace testpng
