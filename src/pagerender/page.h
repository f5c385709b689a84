// The page renderer: turns the bytes a printer receives into the page it would
// print. It reads Epson ESC/P (8-, 9- and 24-dot column graphics, line spacing and
// feeds, ribbon colours), the IBM Proprinter's variant of it, and HP PCL raster
// graphics (resolution, compression modes 0 to 3, simple colour planes). Text is
// not drawn: a stream of dot graphics is what the dump sends. Commands it does not
// understand are reported once each, with their offset, and skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pagerender {

enum class Language {
  EscP9,       // Epson 9-pin: pins 1/72 inch apart, feeds in 1/216 inch
  EscP24,      // Epson 24-pin: pins 1/180 inch apart, feeds in 1/180 inch
  Proprinter,  // IBM Proprinter: ESC A is stored until ESC 2, LF keeps the carriage
  Pcl,         // HP PCL raster
};

enum class Paper { Letter, A4 };

// The printer the stream is meant for, and the dot grid of the rendered page.
struct Printer {
  Language language = Language::EscP9;
  int horizontalDpi = 120;  // dots per inch of the page's grid, 1..1200
  int verticalDpi = 72;
};

// Ink of a dot as three bits, so that overprinting is an OR: cyan, magenta and
// yellow; black ink is all three.
namespace ink {
constexpr uint8_t none = 0, cyan = 1, magenta = 2, yellow = 4, black = 7;
}  // namespace ink

struct Page {
  int width = 0, height = 0;  // in dots of the page's grid
  std::vector<uint8_t> dots;  // ink of each dot, row by row; empty while the page is blank
  // The dots that can hold ink: columns [inkLeft, inkRight) of rows [inkTop, inkBottom);
  // outside them the page is blank. Empty (all 0) while the page is blank.
  int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
  uint8_t At(int x, int y) const {
    if (dots.empty() || x < 0 || y < 0 || x >= width || y >= height) return ink::none;
    return dots[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

struct Rendering {
  std::vector<Page> pages;            // every page ejected, and a last one with ink left on it
  int horizontalDpi = 0, verticalDpi = 0;
  int pagesEjected = 0;               // form feeds, resets that print, perforations crossed
  std::vector<std::string> problems;  // "offset N: what", each kind once
  std::string error;                  // why rendering stopped early; empty when it read everything
  bool overLimit = false;             // it stopped at the work budget: no page of it is to be kept
};

constexpr int kMaxPages = 16;  // a stream that ejects more is cut there
// The dots of all pages with ink, one byte each, stay within this: at a fine grid
// fewer pages are rendered (at least one), so that no stream can fill memory.
constexpr int64_t kMaxPageBytes = int64_t{256} << 20;
constexpr int kMaxDpi = 1200;
// The work of a rendering (each dot inked, overprinted or not, and each dot of a
// raster row or bit-image column stepped through) may grow with the stream, by
// kWorkPerByte for each of its bytes, from kMinWork (a little more than a whole
// page of the finest grid) up to kMaxWork (every dot that kMaxPageBytes holds,
// once): enough for a print that puts its dots down once, so that only a stream
// that goes over the same dots again and again is stopped, and no stream keeps the
// renderer busy for long. Past it the rendering stops and nothing is kept.
constexpr int64_t kWorkPerByte = 2048;
constexpr int64_t kMinWork = int64_t{160} << 20;
constexpr int64_t kMaxWork = kMaxPageBytes;

// Renders `bytes` for `printer` on sheets of `paper`.
Rendering RenderStream(const uint8_t* bytes, size_t size, const Printer& printer, Paper paper);

// A grid the renderer takes: 1 to kMaxDpi dots an inch.
inline bool ValidDpi(int dpi) { return dpi >= 1 && dpi <= kMaxDpi; }

}  // namespace pagerender
