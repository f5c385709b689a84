// Writes the framebuffer as an indexed-colour PNG in the EGA palette with libpng,
// replacing the file through dos::ReplaceFile.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"

namespace headless {

namespace {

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

// The PNG file of the framebuffer's `height` rows, encoded in memory; false when
// it cannot be encoded.
bool FramebufferPng(int width, int height, std::string& bytes) {
  png_color palette[graph::MaxColors];
  for (int c = 0; c < graph::MaxColors; ++c) {
    uint32_t rgb = graph::DisplayRGB(c);
    palette[c] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)};
  }
  std::vector<png_byte> pixels(graph::FramebufferPixels(), graph::FramebufferPixels() + graph::ScreenWidth * height);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = &pixels[static_cast<size_t>(y) * graph::ScreenWidth];
  char* data = nullptr;
  size_t size = 0;
  FILE* memory = ::open_memstream(&data, &size);
  if (memory == nullptr) return false;
  const bool encoded = EncodePng(memory, width, height, palette, rows.data());
  std::fclose(memory);
  if (encoded) bytes.assign(data, size);
  std::free(data);
  return encoded;
}

}  // namespace

bool WritePng(const std::string& path, std::string* error) {
  int width = graph::FramebufferWidth(), height = graph::FramebufferHeight();
  if (width <= 0 || height <= 0) {
    if (error) *error = "graphics mode is not active";
    return false;
  }
  // Encoded in memory first, so that the file is replaced whole or not at all.
  std::string bytes;
  if (!FramebufferPng(width, height, bytes)) {
    if (error) *error = "cannot encode the picture";
    return false;
  }
  std::string reason;
  if (dos::ReplaceFile(path, bytes, &reason)) return true;
  if (error) *error = "cannot write " + path + ": " + reason;
  return false;
}

}  // namespace headless
