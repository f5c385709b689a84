// PDF pages through cairo and PNG pictures through libpng's simplified interface,
// both written to memory so that the caller replaces its file in one step.
#include "pagerender/files/page_files.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace pagerender {

namespace {

constexpr double kPointsPerInch = 72.0;

// Sheet size in points.
std::pair<double, double> PaperPoints(Paper paper) {
  return paper == Paper::A4 ? std::pair{595.2756, 841.8898} : std::pair{612.0, 792.0};
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The dots of a page that its image holds: columns [left, right) of rows [top, bottom).
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The step of `dpi` dots that is a whole number of points.
int WholePoints(int dpi) { return dpi / std::gcd(dpi, static_cast<int>(kPointsPerInch)); }

// The page's ink box widened to whole points on the sheet (within the page), so
// that the image's place and size are exact numbers in the PDF and a viewer puts
// its dots where it would put those of an image of the whole page.
Box ImageBox(const Page& page, int hdpi, int vdpi) {
  const int sx = WholePoints(hdpi), sy = WholePoints(vdpi);
  auto down = [](int v, int step) { return v / step * step; };
  auto up = [](int v, int step, int limit) { return std::min(limit, (v + step - 1) / step * step); };
  return {down(page.inkLeft, sx), down(page.inkTop, sy), up(page.inkRight, sx, page.width),
          up(page.inkBottom, sy, page.height)};
}

// Whether a dot of the box has ink other than black.
bool Coloured(const Page& page, const Box& box) {
  const auto coloured = [](uint8_t d) { return d != ink::none && d != ink::black; };
  for (int y = box.top; y < box.bottom; ++y) {
    const uint8_t* row = page.dots.data() + static_cast<size_t>(y) * page.width;
    if (std::any_of(row + box.left, row + box.right, coloured)) return true;
  }
  return false;
}

// One row of dots into cairo's one-bit format: 32 dots a word, the leftmost in the
// word's first bit in memory (the lowest on a little-endian machine).
void PackMaskRow(const uint8_t* dots, int count, uint32_t* words) {
  constexpr bool kLowFirst = std::endian::native == std::endian::little;
  for (int x = 0; x < count; x += 32) {
    uint32_t word = 0;
    const int end = std::min(count - x, 32);
    for (int bit = 0; bit < end; ++bit)
      word |= static_cast<uint32_t>(dots[x + bit] != 0) << (kLowFirst ? bit : 31 - bit);
    words[x / 32] = word;
  }
}

// The box's dots as a one-bit mask of their ink when they are black and white, or
// as RGB on white.
cairo_surface_t* BoxSurface(const Page& page, const Box& box) {
  const bool colour = Coloured(page, box);
  const int width = box.right - box.left, height = box.bottom - box.top;
  cairo_surface_t* surface = cairo_image_surface_create(colour ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_A1, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const uint8_t* dots = page.dots.data() + static_cast<size_t>(box.top + y) * page.width + box.left;
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    if (colour)
      for (int x = 0; x < width; ++x) row[x] = InkColour(dots[x]);
    else
      PackMaskRow(dots, width, row);
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// Paints the image of a page's dots where the transformation of `cr` puts it, not
// smoothed (one-bit ink as black through its mask).
void PaintDots(cairo_t* cr, cairo_surface_t* surface) {
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A1) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_mask(cr, pattern);
  } else {
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
  }
  cairo_pattern_destroy(pattern);
}

// The page's ink as one image of its dots round the ink box, placed where the box
// lies on the sheet and not smoothed; outside it the page is blank paper.
void DrawPage(cairo_t* cr, const Page& page, int hdpi, int vdpi) {
  const Box box = ImageBox(page, hdpi, vdpi);
  cairo_surface_t* surface = BoxSurface(page, box);
  cairo_save(cr);
  cairo_scale(cr, kPointsPerInch / hdpi, kPointsPerInch / vdpi);
  cairo_translate(cr, box.left, box.top);
  PaintDots(cr, surface);
  cairo_surface_destroy(surface);
  cairo_restore(cr);
}

constexpr double kMarginPoints = 36.0;  // half an inch round a placed picture
constexpr int kMaxPlacedPngDpi = 300;   // a placed PNG sheet is drawn at most this fine

// Pixels of palette entries (the eight inks, then grey) as a PNG; empty when libpng
// fails, with `error` saying so.
std::string PalettePng(const std::vector<uint8_t>& pixels, int width, int height, std::string* error) {
  uint8_t colourMap[9 * 3];
  for (int i = 0; i < 8; ++i) {
    const uint32_t rgb = InkColour(static_cast<uint8_t>(i));
    colourMap[i * 3] = rgb >> 16, colourMap[i * 3 + 1] = (rgb >> 8) & 0xFF, colourMap[i * 3 + 2] = rgb & 0xFF;
  }
  colourMap[24] = colourMap[25] = colourMap[26] = 0x80;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 9;
  // One encode, into a buffer of the largest size a PNG of this image can have
  // (its rows stored uncompressed). The buffer is left uninitialised, so only the
  // pages the compressed stream reaches are ever touched.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  const auto buffer = std::make_unique_for_overwrite<char[]>(size);
  if (!png_image_write_to_memory(&image, buffer.get(), &size, 0, pixels.data(), width, colourMap)) {
    if (error) *error = "the page could not be encoded";
    return {};
  }
  return std::string(buffer.get(), size);
}


// A page's picture as placed on its sheet, dots kept sharp.
void DrawPlacedPage(cairo_t* cr, const Page& page, const PlacedBox& placed) {
  const Box box{placed.dotsLeft, placed.dotsTop, placed.dotsRight, placed.dotsBottom};
  cairo_surface_t* surface = BoxSurface(page, box);
  cairo_save(cr);
  cairo_translate(cr, placed.left, placed.top);
  cairo_scale(cr, placed.width / (box.right - box.left), placed.height / (box.bottom - box.top));
  PaintDots(cr, surface);
  cairo_surface_destroy(surface);
  cairo_restore(cr);
}

// Ends a PDF made into `bytes`: the bytes, or empty when cairo failed.
std::string FinishPdf(cairo_surface_t* pdf, cairo_t* cr, std::string& bytes) {
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_finish(pdf);
  const bool finished = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(pdf);
  return ok && finished ? bytes : std::string();
}

}  // namespace

PlacedBox PlacePicture(const Page& page, Paper paper, const Placement& placement) {
  PlacedBox placed;
  auto [sheetWidth, sheetHeight] = PaperPoints(paper);
  placed.sheetWidth = sheetWidth;
  placed.sheetHeight = sheetHeight;
  if (page.dots.empty() || page.inkRight <= page.inkLeft || page.inkBottom <= page.inkTop) return placed;
  placed.dotsLeft = page.inkLeft;
  placed.dotsTop = page.inkTop;
  placed.dotsRight = std::min(page.width, std::max(page.inkRight, page.inkLeft + placement.pictureWidth));
  placed.dotsBottom = std::min(page.height, std::max(page.inkBottom, page.inkTop + placement.pictureHeight));
  const double aspect = static_cast<double>(placed.dotsRight - placed.dotsLeft) / (placed.dotsBottom - placed.dotsTop);
  if (aspect > 1.0 && !placement.portrait) std::swap(placed.sheetWidth, placed.sheetHeight);
  const double roomWidth = placed.sheetWidth - 2 * kMarginPoints, roomHeight = placed.sheetHeight - 2 * kMarginPoints;
  placed.width = std::min(roomWidth, roomHeight * aspect);
  placed.height = placed.width / aspect;
  placed.left = (placed.sheetWidth - placed.width) / 2;
  placed.top = (placed.sheetHeight - placed.height) / 2;
  return placed;
}

std::string PlacedPagesPdf(const Rendering& rendering, Paper paper, const Placement& placement) {
  std::string bytes;
  const auto [width, height] = PaperPoints(paper);
  cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(Append, &bytes, width, height);
  cairo_t* cr = cairo_create(pdf);
  for (const Page& page : rendering.pages) {
    const PlacedBox placed = PlacePicture(page, paper, placement);
    cairo_pdf_surface_set_size(pdf, placed.sheetWidth, placed.sheetHeight);  // before the page's first drawing
    if (placed.width > 0) DrawPlacedPage(cr, page, placed);
    cairo_show_page(cr);
  }
  if (rendering.pages.empty()) cairo_show_page(cr);
  return FinishPdf(pdf, cr, bytes);
}

uint32_t InkColour(uint8_t ink) {
  const uint32_t r = (ink & ink::cyan) ? 0 : 0xFF, g = (ink & ink::magenta) ? 0 : 0xFF,
                 b = (ink & ink::yellow) ? 0 : 0xFF;
  return (r << 16) | (g << 8) | b;
}

std::string PagesPdf(const Rendering& rendering, Paper paper) {
  std::string bytes;
  const auto [width, height] = PaperPoints(paper);
  cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(Append, &bytes, width, height);
  cairo_t* cr = cairo_create(pdf);
  for (const Page& page : rendering.pages) {
    if (!page.dots.empty()) DrawPage(cr, page, rendering.horizontalDpi, rendering.verticalDpi);
    cairo_show_page(cr);
  }
  if (rendering.pages.empty()) cairo_show_page(cr);
  return FinishPdf(pdf, cr, bytes);
}

std::string PagesPng(const Rendering& rendering, std::string* error) {
  const int hdpi = std::max(rendering.horizontalDpi, 1), vdpi = std::max(rendering.verticalDpi, 1);
  const int dpi = std::max(hdpi, vdpi);
  const Page blank{hdpi * 17 / 2, vdpi * 11, {}};
  std::vector<const Page*> pages;
  for (const Page& page : rendering.pages) pages.push_back(&page);
  if (pages.empty()) pages.push_back(&blank);
  // Every page counts, blank or not, at its size in square dots.
  const int64_t wide = int64_t{pages[0]->width} * dpi / hdpi, tall = int64_t{pages[0]->height} * dpi / vdpi;
  const int64_t area = wide * (static_cast<int64_t>(pages.size()) * (tall + 1) - 1);
  if (area > kMaxPageBytes) {
    if (error)
      *error = "the PNG of " + std::to_string(pages.size()) + (pages.size() == 1 ? " page" : " pages") + " at " +
               std::to_string(dpi) + " dpi would need more than the " + std::to_string(kMaxPageBytes >> 20) +
               " MB a picture may take";
    return {};
  }
  const int width = static_cast<int>(wide), pageHeight = static_cast<int>(tall);
  const int height = static_cast<int>(pages.size()) * (pageHeight + 1) - 1;
  constexpr uint8_t kGrey = 8;  // palette entry of the line between pages
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, kGrey);
  for (size_t p = 0; p < pages.size(); ++p)
    for (int y = 0; y < pageHeight; ++y) {
      uint8_t* row = pixels.data() + (p * (pageHeight + 1) + y) * width;
      const int sourceRow = static_cast<int>(static_cast<int64_t>(y) * vdpi / dpi);
      if (sourceRow < pages[p]->inkTop || sourceRow >= pages[p]->inkBottom) {
        std::fill(row, row + width, ink::none);
        continue;
      }
      for (int x = 0; x < width; ++x)
        row[x] = pages[p]->At(static_cast<int>(static_cast<int64_t>(x) * hdpi / dpi), sourceRow);
    }
  return PalettePng(pixels, width, height, error);
}

std::string PlacedPagesPng(const Rendering& rendering, Paper paper, const Placement& placement, std::string* error) {
  const int dpi = std::min(std::max({rendering.horizontalDpi, rendering.verticalDpi, 1}), kMaxPlacedPngDpi);
  std::vector<PlacedBox> placed;
  for (const Page& page : rendering.pages) placed.push_back(PlacePicture(page, paper, placement));
  if (placed.empty()) placed.push_back(PlacePicture(Page{}, paper, placement));
  // Every sheet of the picture is turned as the first one with ink.
  PlacedBox sheet = placed[0];
  for (const PlacedBox& box : placed) {
    if (box.width > 0) {
      sheet = box;
      break;
    }
  }
  const auto pixelsOf = [dpi](double points) { return static_cast<int>(std::lround(points * dpi / kPointsPerInch)); };
  const int width = pixelsOf(sheet.sheetWidth), sheetHeight = pixelsOf(sheet.sheetHeight);
  const int height = static_cast<int>(placed.size()) * (sheetHeight + 1) - 1;
  if (int64_t{width} * height > kMaxPageBytes) {
    if (error) *error = "the PNG of " + std::to_string(placed.size()) + " sheets would need more than the " +
                        std::to_string(kMaxPageBytes >> 20) + " MB a picture may take";
    return {};
  }
  constexpr uint8_t kGrey = 8;  // palette entry of the line between pages
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, kGrey);
  for (size_t p = 0; p < placed.size(); ++p) {
    uint8_t* top = pixels.data() + p * (sheetHeight + 1) * static_cast<size_t>(width);
    std::fill(top, top + static_cast<size_t>(sheetHeight) * width, ink::none);
    const PlacedBox& box = placed[p];
    if (box.width <= 0) continue;
    const Page& page = rendering.pages[p];
    const int left = pixelsOf(box.left), right = pixelsOf(box.left + box.width);
    const int upper = pixelsOf(box.top), lower = pixelsOf(box.top + box.height);
    const int dotsWide = box.dotsRight - box.dotsLeft, dotsHigh = box.dotsBottom - box.dotsTop;
    for (int y = std::max(upper, 0); y < std::min(lower, sheetHeight); ++y) {
      const int dotY = box.dotsTop + static_cast<int>(static_cast<int64_t>(y - upper) * dotsHigh / (lower - upper));
      uint8_t* row = top + static_cast<size_t>(y) * width;
      for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
        row[x] =
            page.At(box.dotsLeft + static_cast<int>(static_cast<int64_t>(x - left) * dotsWide / (right - left)), dotY);
      }
    }
  }
  return PalettePng(pixels, width, height, error);
}

}  // namespace pagerender
