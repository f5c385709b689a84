// The page a print makes, against the picture it was made of: the stream of a
// record rendered by the page renderer (written from the printers' command sets,
// apart from the dump's encoder), and the page's dots compared with the picture
// seen through a pattern table. One reading of the bytes for every printing test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "printdev/printdev.h"
#include "pagerender/page.h"

namespace printdev_test {

// Record n (from 1) of the printer table at `path`; empty when the table holds fewer.
std::vector<uint8_t> TableRecord(const std::string& path, int n);

// The pages the printer of `record` (444 bytes) prints from `stream` on Letter
// paper; a rendering with an error when the record gives no printer.
pagerender::Rendering RenderForRecord(const std::vector<uint8_t>& record, const std::vector<uint8_t>& stream);

// A dot of the page's grid.
struct Dot {
  int x = 0, y = 0;
};

// Where the head starts on the page (ESC/P: a quarter inch in and a third of an
// inch down) or the cursor (PCL: a quarter and a half inch).
Dot HeadStart(const pagerender::Printer& printer);
// Where the first dot of a screen print through `record` lands: a line of 1/6 inch
// below the head's start, for the CR LF that the print command and the table
// tool's print send before the dump.
Dot PrintOrigin(const std::vector<uint8_t>& record);

// The smallest box round every inked dot of the page; right < left when blank.
struct InkBox {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
};
InkBox InkedBox(const pagerender::Page& page);

// A picture of palette colours 0..15, row by row, as the dump reads it.
struct ScreenView {
  const uint8_t* colours = nullptr;
  int width = 0, height = 0;
};

// The ink the printer of `record` puts for pixel (px, py) through `patterns`:
// black for a monochrome record (a column record's pins run down the pattern's
// bits, a row record's dots across them), and for the colour record the pixel's
// blue, green and red bits as cyan, magenta and yellow; none outside the picture.
uint8_t ExpectedInk(const ScreenView& picture, const std::vector<uint8_t>& record,
                    const printdev::PatternTable& patterns, int px, int py);

// Dots of the whole page that differ from the picture printed through `patterns`
// by the printer of `record`, its top left pixel at the print's origin: ink outside
// the picture counts too. Picture rows above `firstRow` (and the page's rows beside
// them) are not compared. The first few are reported as test failures.
int WrongDots(const pagerender::Page& page, const std::vector<uint8_t>& record, const ScreenView& picture,
              const printdev::PatternTable& patterns, int firstRow = 0);

// Expects `stream` printed by `record` to be one page, read without a problem and
// ejected once, whose dots are the picture's through `patterns` (WrongDots).
void ExpectOnePageOf(const std::vector<uint8_t>& record, const std::vector<uint8_t>& stream,
                     const ScreenView& picture, const printdev::PatternTable& patterns, int firstRow = 0);

}  // namespace printdev_test
