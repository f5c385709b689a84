// The page checks of page_check.h.
#include "tests/support/page_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "printdev/record_printer.h"
#include "printdev/record.h"
#include "tests/support/scratch.h"

namespace printdev_test {

std::vector<uint8_t> TableRecord(const std::string& path, int n) {
  const std::vector<uint8_t> table = support::ReadBytes(path);
  // The table must reach to the end of record n: with 444 bytes a record, record 3 needs 1332
  // bytes and starts at byte 888.
  if (n < 1 || table.size() < static_cast<size_t>(n) * printdev::kRecordSize) return {};
  const auto first = table.begin() + static_cast<std::ptrdiff_t>((n - 1) * printdev::kRecordSize);
  return std::vector<uint8_t>(first, first + printdev::kRecordSize);
}

pagerender::Rendering RenderForRecord(const std::vector<uint8_t>& record, const std::vector<uint8_t>& stream) {
  pagerender::Printer printer;
  // The size is checked first because PrinterForRecord gets only a pointer and cannot tell how
  // long the record is.
  if (record.size() != printdev::kRecordSize || !printdev::PrinterForRecord(record.data(), printer)) {
    pagerender::Rendering none;
    none.error = "the record gives no printer";
    return none;
  }
  return pagerender::RenderStream(stream.data(), stream.size(), printer, pagerender::Paper::Letter);
}

Dot HeadStart(const pagerender::Printer& printer) {
  const bool pcl = printer.language == pagerender::Language::Pcl;
  // At 180 dpi both ways ESC/P starts at dot (45, 60); at 300 dpi PCL starts at (75, 150).
  return {printer.horizontalDpi / 4, pcl ? printer.verticalDpi / 2 : printer.verticalDpi / 3};
}

Dot PrintOrigin(const std::vector<uint8_t>& record) {
  pagerender::Printer printer;
  EXPECT_TRUE(printdev::PrinterForRecord(record.data(), printer));
  const bool pcl = printer.language == pagerender::Language::Pcl;
  // A third or a half inch and a sixth, counted at once so that nothing is rounded twice.
  return {HeadStart(printer).x, printer.verticalDpi * (pcl ? 4 : 3) / 6};
}

InkBox InkedBox(const pagerender::Page& page) {
  // The box starts inside out, so the first inked row sets every side and a blank page keeps right
  // at -1.
  InkBox box{page.width, page.height, -1, -1};
  if (page.dots.empty()) return box;
  for (int y = 0; y < page.height; ++y) {
    const uint8_t* row = page.dots.data() + static_cast<size_t>(y) * page.width;
    const uint8_t* end = row + page.width;
    const uint8_t* first = std::find_if(row, end, [](uint8_t d) { return d != 0; });
    if (first == end) continue;
    // Searches the row from its end. base() points one past the dot found, hence the - 1 below:
    // with the last ink at x = 7 it is 8 dots from the row's start, and right becomes 7.
    const auto last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(row),
                                   [](uint8_t d) { return d != 0; });
    box.left = std::min(box.left, static_cast<int>(first - row));
    box.right = std::max(box.right, static_cast<int>(last.base() - row) - 1);
    box.top = std::min(box.top, y);
    box.bottom = y;
  }
  return box;
}

uint8_t ExpectedInk(const ScreenView& picture, const std::vector<uint8_t>& record,
                    const printdev::PatternTable& patterns, int px, int py) {
  if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) return pagerender::ink::none;
  const int c = picture.colours[static_cast<size_t>(py) * picture.width + px] & 15;
  const auto& pattern = patterns[c];
  int dot = 0;
  switch (printdev::LayoutOf(record[printdev::field::graphicsMode])) {
    // The row picks the pattern byte and the column its bit, highest bit leftmost: pixel (10, 9)
    // reads bit 5 of byte 1.
    case printdev::Layout::Rows: dot = (pattern[py & 7] >> (7 - px % 8)) & 1; break;
    // Colour is printed without a pattern, and bit 3 is dropped, so colours 1 and 9 give the same
    // ink.
    case printdev::Layout::ColourRows: return static_cast<uint8_t>(c & 7);
    case printdev::Layout::Columns: {
      // Here the pattern is turned: the column picks the byte and the pin the bit. Pins count
      // afresh in each pass, so with 24 pins row 25 is pin 1 and reads bit 6.
      const int pin = py % record[printdev::field::pinsPerPass];
      dot = (pattern[px & 7] >> (7 - pin % 8)) & 1;
      break;
    }
  }
  return dot ? pagerender::ink::black : pagerender::ink::none;
}

int WrongDots(const pagerender::Page& page, const std::vector<uint8_t>& record, const ScreenView& picture,
              const printdev::PatternTable& patterns, int firstRow) {
  const Dot origin = PrintOrigin(record);
  int wrong = 0;
  for (int y = 0; y < page.height; ++y) {
    const int py = y - origin.y;
    // Only picture rows are skipped; the rows above the picture, where py is negative, are still
    // checked for stray ink.
    if (py >= 0 && py < firstRow) continue;
    for (int x = 0; x < page.width; ++x) {
      const int px = x - origin.x;
      const uint8_t expected = ExpectedInk(picture, record, patterns, px, py);
      const uint8_t printed = page.At(x, y);
      // Every wrong dot is counted, but only the first five are reported, so that a shifted page
      // does not flood the log.
      if (expected != printed && ++wrong <= 5)
        ADD_FAILURE() << "dot (" << px << ", " << py << ") of the picture: ink " << int(printed) << " instead of "
                      << int(expected);
    }
  }
  return wrong;
}

void ExpectOnePageOf(const std::vector<uint8_t>& record, const std::vector<uint8_t>& stream,
                     const ScreenView& picture, const printdev::PatternTable& patterns, int firstRow) {
  const pagerender::Rendering rendering = RenderForRecord(record, stream);
  ASSERT_EQ(rendering.error, "");
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(rendering.problems.empty()) << rendering.problems.front();
  EXPECT_EQ(rendering.pagesEjected, 1);
  // Must stop the test here when it fails, because the next line reads pages[0].
  ASSERT_EQ(rendering.pages.size(), 1u);
  EXPECT_EQ(WrongDots(rendering.pages[0], record, picture, patterns, firstRow), 0);
}

}  // namespace printdev_test
