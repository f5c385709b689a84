// The rendered pages as PDF, read back through poppler: a page for each page of
// the rendering on the chosen paper, and every dot where the page has it, also for
// ink on the sheet's edges, on a page after a blank one and in colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagerender/page.h"
#include "pagerender/files/page_files.h"
#include "tests/support/pdf_read.h"
#include "tests/support/scratch.h"

namespace {

// PCL at 100 dpi: a raster row of `bytes` at the cursor.
std::string Row(const std::string& bytes) { return "\x1b*b" + std::to_string(bytes.size()) + "W" + bytes; }

// The cursor to (x, y) in 1/300 inch from the logical page's left edge (a quarter
// inch in from the sheet's) and the sheet's top.
std::string At(int x, int y) { return "\x1b*p" + std::to_string(x) + "X\x1b*p" + std::to_string(y) + "Y\x1b*r1A"; }

struct Case {
  const char* name;
  std::string stream;
  pagerender::Paper paper;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// clang-format off
const Case kCases[] = {
  {"corners_of_the_sheet",
   "\x1b*t100R" + At(-75, 0) + Row("\x80") + At(-75, 3297) + Row("\x80") +
   At(2451, 0) + Row("\x01") + At(2451, 3297) + Row("\x01"), pagerender::Paper::Letter},
  {"a_patch_off_the_grid_of_points", "\x1b*t100R" + At(333, 1001) + Row("\xA5\x5A") + Row("\x5A\xA5") + Row("\xFF"),
   pagerender::Paper::A4},
  {"after_a_blank_page", "\x1b*t100R\f" + At(0, 0) + Row("\xC3") + "\f" + At(900, 900) + Row("\x81"),
   pagerender::Paper::Letter},
  // Dots 0 to 7 have palette index 0 to 7: no ink, cyan, magenta, blue, yellow, green, red, black.
  {"every_colour", "\x1b*t100R\x1b*r-3U" + At(300, 600) + "\x1b*b1V\x55\x1b*b1V\x33\x1b*b1W\x0F",
   pagerender::Paper::Letter},
};
// clang-format on

class PdfPages : public ::testing::TestWithParam<Case> {
 protected:
  support::ScratchDirectory dir_;
};

TEST_P(PdfPages, ShowEveryDotOfEveryPage) {
  const Case& c = GetParam();
  const auto* bytes = reinterpret_cast<const uint8_t*>(c.stream.data());
  const auto rendering = pagerender::RenderStream(bytes, c.stream.size(), {pagerender::Language::Pcl, 100, 100}, c.paper);
  ASSERT_EQ(rendering.error, "");
  ASSERT_TRUE(rendering.problems.empty()) << rendering.problems.front();
  const std::string pdf = pagerender::PagesPdf(rendering, c.paper);
  ASSERT_FALSE(pdf.empty());
  support::WriteBytes("pages.pdf", support::Bytes(pdf.begin(), pdf.end()));
  testpdf::Info info;
  std::string error;
  ASSERT_TRUE(testpdf::ReadInfo("pages.pdf", info, error)) << error;
  ASSERT_EQ(info.pages, static_cast<int>(rendering.pages.size()));
  for (size_t p = 0; p < rendering.pages.size(); ++p) {
    error.clear();
    EXPECT_EQ(testpdf::WrongDots("pages.pdf", static_cast<int>(p) + 1, rendering.pages[p], 100, error), 0) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, PdfPages, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A PNG holds every page whole, blank or not, in square dots of the finer grid: pages
// that would take more than 256 MB are refused before any of it is made.
struct PngCase {
  const char* name;
  pagerender::Printer printer;
  int formFeeds;
  bool refused;
};

// clang-format off
const PngCase kPngCases[] = {
  {"sixteen_blank_pages_at_1200_dpi",         {pagerender::Language::Pcl, 1200, 1200},  16, true},
  {"two_blank_pages_at_1200_dpi",             {pagerender::Language::Pcl, 1200, 1200},  2,  true},
  {"sixteen_pages_of_a_lopsided_grid",        {pagerender::Language::EscP9, 1200, 72},  16, true},
  {"four_blank_pages_at_300_dpi",             {pagerender::Language::Pcl, 300, 300},    4,  false},
};
// clang-format on

class PngPages : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngPages, CountEveryPixelAgainstTheCap) {
  const PngCase& c = GetParam();
  const std::string stream(static_cast<size_t>(c.formFeeds), '\f');
  const auto rendering = pagerender::RenderStream(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(),
                                                  c.printer, pagerender::Paper::Letter);
  ASSERT_EQ(rendering.pages.size(), static_cast<size_t>(c.formFeeds));
  std::string error;
  const std::string png = pagerender::PagesPng(rendering, &error);
  EXPECT_EQ(png.empty(), c.refused) << error;
  if (c.refused) {
    EXPECT_NE(error.find("more than the 256 MB"), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, PngPages, ::testing::ValuesIn(kPngCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
