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

// A PNG of the pages with square dots (the finer of the two resolutions), a grey
// line between pages; at least one white page. Its pixels, blank pages' included,
// stay within kMaxPageBytes. Empty when they would not, or when libpng fails, with
// `error` saying which.
std::string PagesPng(const Rendering& rendering, std::string* error = nullptr);

// The colour a dot's ink shows on white paper, as 0xRRGGBB.
uint32_t InkColour(uint8_t ink);

}  // namespace pagerender
