// Reading a PNG into EGA colour numbers with libpng's simplified interface.
#include "tools/pdt/pdt_image.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "platform/dos/run_files.h"
#include "platform/graph/graph.h"

namespace pdt {

namespace {

constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;  // a picture larger than this is refused
constexpr size_t kMaxFileBytes = 64 * dos::kMegabyte;  // and a PNG file larger than this

char HexDigit(int v) { return "0123456789ABCDEF"[v & 15]; }

std::string RgbText(uint32_t rgb) {
  std::string s = "#";
  // Six shifts, 20 down to 0, take the digits from the highest. HexDigit masks off what lies above
  // each one, so 0xAA5500 gives #AA5500.
  for (int shift = 20; shift >= 0; shift -= 4) s += HexDigit(static_cast<int>(rgb >> shift));
  return s;
}

}  // namespace

// Use the picture only after true: a foreign colour is found with the size already set and the
// colours partly filled.
bool ReadEgaPng(const std::string& path, Image& image, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = path + ": " + message;
    return false;
  };
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  const dos::BoundedRead file = dos::ReadBounded(path, kMaxFileBytes);
  if (!file.text) return fail(file.reason);
  if (!png_image_begin_read_from_memory(&png, file.text->data(), file.text->size())) return fail(png.message);
  // The size is known before any pixel is decoded, so an oversized picture is refused before its
  // buffer is allocated. 32768 x 2048 is exactly the pixel limit and passes.
  if (png.width < 2 || png.height < 2 || png.width > kMaxImageSide || png.height > kMaxImageSide ||
      static_cast<uint64_t>(png.width) * png.height > kMaxPixels) {
    png_image_free(&png);
    return fail("a picture of " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                " pixels cannot be printed (2 to 32768 pixels each way, at most 64M pixels)");
  }
  png.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
  // With no background given, libpng composites transparency onto the buffer, whose zeros make a
  // fully transparent pixel black.
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
    const std::string message = png.message;
    png_image_free(&png);
    return fail(message);
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.colours.assign(static_cast<size_t>(image.width) * image.height, 0);
  for (size_t i = 0; i < image.colours.size(); ++i) {
    const uint32_t pixel = (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    int colour = -1;
    // Only an exact match counts, and the lowest colour number wins.
    for (int c = 0; c < 16 && colour < 0; ++c) {
      if (graph::PaletteRGB(c) == pixel) colour = c;
    }
    if (colour < 0) {
      // Turns the index back into column and row: at width 320, index 645 is pixel (5, 2).
      return fail("pixel (" + std::to_string(i % image.width) + ", " + std::to_string(i / image.width) +
                  ") has the colour " + RgbText(pixel) + ", which is none of the 16 EGA colours");
    }
    image.colours[i] = static_cast<uint8_t>(colour);
  }
  return true;
}

}  // namespace pdt
