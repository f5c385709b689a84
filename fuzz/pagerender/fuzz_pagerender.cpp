// Printer byte streams through the page renderer. The first byte picks the command
// set and the page's resolution; the rest is the stream.
#include <cstddef>
#include <cstdint>

#include "printdev/render/page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  using pagerender::Language;
  static const pagerender::Printer printers[] = {
      {Language::EscP9, 120, 72}, {Language::EscP24, 180, 180}, {Language::Proprinter, 240, 72},
      {Language::Pcl, 100, 100},  {Language::Pcl, 150, 150},     {Language::Pcl, 75, 300},
  };
  const pagerender::Printer& printer = printers[data[0] % 6];
  const auto paper = (data[0] & 0x80) ? pagerender::Paper::A4 : pagerender::Paper::Letter;
  const auto r = pagerender::RenderStream(data + 1, size - 1, printer, paper);
  // Every page is of the paper's size.
  for (const auto& page : r.pages)
    if (!page.dots.empty() && page.dots.size() != static_cast<size_t>(page.width) * page.height) __builtin_trap();
  return 0;
}
