// PDF files read back through poppler's tools (poppler-utils): the page count and
// size pdfinfo reports, and a page's dots as pdftoppm draws them.
#pragma once

#include <string>
#include <vector>

#include "pagerender/page.h"

namespace testpdf {

struct Info {
  int pages = 0;
  std::string size;  // as pdfinfo says it, such as "612 x 792 pts (letter)"
};
bool ReadInfo(const std::string& path, Info& info, std::string& error);

// Page `page` (from 1) drawn at four times a dot grid of xDpi by yDpi, the centre
// of each dot's 4 x 4 cell taken (poppler smooths an image drawn at less than four
// times its size): true for a dark dot. width x height dots, row by row.
struct Dots {
  int width = 0, height = 0;
  std::vector<bool> dark;
  bool At(int x, int y) const { return dark[static_cast<size_t>(y) * width + x]; }
};
bool ReadDots(const std::string& path, int page, int xDpi, int yDpi, Dots& dots, std::string& error);

// Page `page` of the PDF, read back at the rendered page's resolution, against that
// page: how many dots are dark where the page's ink is light (poppler's grey of the
// ink's colour) or the other way round, the first few named in `error`; -1 with
// `error` when the PDF cannot be read or its page is not the rendered page's size
// (within the part of a dot by which A4 is wider than its grid).
int WrongDots(const std::string& path, int page, const pagerender::Page& expected, int dpi, std::string& error);

}  // namespace testpdf
