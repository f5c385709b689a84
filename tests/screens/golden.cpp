// Golden snapshot comparison through libpng's simplified reader.
#include "tests/screens/golden.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace golden {

namespace {

// Decodes the snapshot and the stored picture to RGB and reports the first difference as text,
// empty for a match. Sizes are compared before pixels, because the loop uses the snapshot's length
// to index both buffers. In update mode the snapshot is copied over the stored picture and nothing
// is compared.
struct Picture {
  unsigned width = 0, height = 0;
  std::vector<png_byte> rgb;
};

bool Read(const std::string& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set after the header is read, this makes libpng convert to three bytes a pixel, so a palette
  // picture and an RGB one compare by colour.
  image.format = PNG_FORMAT_RGB;
  picture.width = image.width;
  picture.height = image.height;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

}  // namespace

std::string CompareWithGolden(const std::string& snapshot, const std::string& name) {
  const std::string path = std::string(VELTRAND_GOLDEN_DIR) + "/" + name;
  const char* update = std::getenv("VELTRAND_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::copy_file(snapshot, path, std::filesystem::copy_options::overwrite_existing);
    return "";
  }
  Picture got, want;
  if (!Read(snapshot, got)) return "cannot read the snapshot " + snapshot;
  if (!Read(path, want)) return "cannot read the golden picture " + path;
  if (got.width != want.width || got.height != want.height) return "the picture's size differs";
  for (std::size_t i = 0; i < got.rgb.size(); i += 3) {
    if (got.rgb[i] != want.rgb[i] || got.rgb[i + 1] != want.rgb[i + 1] || got.rgb[i + 2] != want.rgb[i + 2]) {
      // Rows are stored without padding: at width 640, i = 1926 is pixel 642, reported as (2, 1).
      const std::size_t pixel = i / 3;
      return "first differing pixel at (" + std::to_string(pixel % got.width) + ", " +
             std::to_string(pixel / got.width) + ")";
    }
  }
  return "";
}

}  // namespace golden
