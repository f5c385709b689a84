// Writes the framebuffer as an indexed-colour PNG in the EGA palette with libpng.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/graph.h"
#include "platform/host/headless/headless.h"

namespace headless {

namespace {

struct FileCloser {
  FILE* file;
  ~FileCloser() {
    if (file) std::fclose(file);
  }
};

// The libpng part, kept free of C++ objects with destructors because libpng
// reports errors with longjmp.
bool EncodePng(FILE* file, int width, int height, const png_color* palette, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, graph::MaxColors);
  png_write_info(png, info);
  png_set_packing(png);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, std::string* error) {
  int width = graph::FramebufferWidth(), height = graph::FramebufferHeight();
  if (width <= 0 || height <= 0) {
    if (error) *error = "graphics mode is not active";
    return false;
  }
  png_color palette[graph::MaxColors];
  for (int c = 0; c < graph::MaxColors; ++c) {
    uint32_t rgb = graph::DisplayRGB(c);
    palette[c] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)};
  }
  std::vector<png_byte> pixels(graph::FramebufferPixels(), graph::FramebufferPixels() + graph::ScreenWidth * height);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = &pixels[static_cast<size_t>(y) * graph::ScreenWidth];
  FileCloser out{std::fopen(path.c_str(), "wb")};
  if (out.file == nullptr) {
    if (error) *error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  if (!EncodePng(out.file, width, height, palette, rows.data()) || std::fflush(out.file) != 0) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace headless
