// Printer byte streams through the page renderer. The first byte picks the command
// set and the page's resolution (up to the finest grid, where a stream that prints
// over the same dots again and again meets the work budget); the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "pagerender/page.h"

namespace {

// Whether `count` dots hold no ink (compared by the C library, so that the check
// costs little beside the rendering).
bool Blank(const uint8_t* dots, int count) {
  return count <= 0 || (dots[0] == 0 && std::memcmp(dots, dots + 1, static_cast<size_t>(count) - 1) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  using pagerender::Language;
  static const pagerender::Printer printers[] = {
      {Language::EscP9, 120, 72}, {Language::EscP24, 180, 180}, {Language::Proprinter, 240, 72},
      {Language::Pcl, 100, 100},  {Language::Pcl, 150, 150},     {Language::Pcl, 75, 300},
      {Language::Pcl, 300, 300},  {Language::Pcl, 1200, 1200},   {Language::EscP9, 1200, 1200},
  };
  const pagerender::Printer& printer = printers[data[0] % std::size(printers)];
  const auto paper = (data[0] & 0x80) ? pagerender::Paper::A4 : pagerender::Paper::Letter;
  const auto r = pagerender::RenderStream(data + 1, size - 1, printer, paper);
  // Every page is of the paper's size, and its ink lies inside its ink box, which
  // lies on the page.
  for (const auto& page : r.pages) {
    if (page.dots.empty()) continue;
    if (page.dots.size() != static_cast<size_t>(page.width) * page.height) __builtin_trap();
    if (page.inkLeft < 0 || page.inkTop < 0 || page.inkRight > page.width || page.inkBottom > page.height ||
        page.inkLeft >= page.inkRight || page.inkTop >= page.inkBottom)
      __builtin_trap();
    for (int y = 0; y < page.height; ++y) {
      const uint8_t* row = page.dots.data() + static_cast<size_t>(y) * page.width;
      const bool inside = y >= page.inkTop && y < page.inkBottom;
      if (inside ? !Blank(row, page.inkLeft) || !Blank(row + page.inkRight, page.width - page.inkRight)
                 : !Blank(row, page.width))
        __builtin_trap();
    }
  }
  return 0;
}
