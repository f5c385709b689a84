// The rendered pages as files a person can open: a PDF with a page for each page
// printed, and a PNG with the pages one below the other.
#pragma once

#include <string>

#include "pagerender/page.h"

namespace pagerender {

// A PDF of the pages on sheets of `paper`: the dots of each page's ink box are one
// image at the page's resolution, where the box lies on the sheet, not smoothed, so
// its dots stay sharp. A monochrome page is a one-bit mask of black ink. Empty when
// cairo fails.
std::string PagesPdf(const Rendering& rendering, Paper paper);

// How a picture is placed on the sheet instead of where the printer puts it.
struct Placement {
  // The picture's size in the page's dots, at least: every delivered record prints a
  // screen pixel as one dot, so the screen's size in pixels. 0: the ink box alone.
  int pictureWidth = 0, pictureHeight = 0;
  bool portrait = false;  // the sheet upright even for a picture wider than tall
};

// The sheet and the place of a page's picture.
struct PlacedBox {
  double sheetWidth = 0, sheetHeight = 0;                        // in points; a landscape sheet is the wider
  double left = 0, top = 0, width = 0, height = 0;               // the picture, in points from the sheet's top left
  int dotsLeft = 0, dotsTop = 0, dotsRight = 0, dotsBottom = 0;  // the picture's dots on the page
};
// Where PlacedPagesPdf puts a page's picture: the ink box, widened to the picture's
// size from its top left, in its own shape (one dot a pixel, so its dots counted as
// square), as large as fits within half-inch margins, centred; the sheet turned to
// landscape for a picture wider than tall unless `placement.portrait`. A blank page
// places nothing (width 0).
PlacedBox PlacePicture(const Page& page, Paper paper, const Placement& placement);

// A PDF of the pages with each picture placed as PlacePicture says, dots kept sharp
// (not smoothed) whatever their new size. Empty when cairo fails.
std::string PlacedPagesPdf(const Rendering& rendering, Paper paper, const Placement& placement);

// A PNG of the sheets with each picture placed as PlacePicture says, at the page's
// finer resolution (at most 300 dpi), dots kept sharp; a grey line between sheets.
// Empty when its pixels would pass kMaxPageBytes or libpng fails, `error` saying which.
std::string PlacedPagesPng(const Rendering& rendering, Paper paper, const Placement& placement,
                           std::string* error = nullptr);

// A PNG of the pages with square dots (the finer of the two resolutions), a grey
// line between pages; at least one white page. Its pixels, blank pages' included,
// stay within kMaxPageBytes. Empty when they would not, or when libpng fails, with
// `error` saying which.
std::string PagesPng(const Rendering& rendering, std::string* error = nullptr);

// The colour a dot's ink shows on white paper, as 0xRRGGBB.
uint32_t InkColour(uint8_t ink);

}  // namespace pagerender
