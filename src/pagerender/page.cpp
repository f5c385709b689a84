// Sheets of the page renderer and its entry point.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "pagerender/sheet.h"

namespace pagerender {

namespace {

// Paper sizes in units: Letter 8.5 x 11 inches, A4 210 x 297 mm.
constexpr int64_t kLetterWidth = 8 * kUnitsPerInch + kUnitsPerInch / 2, kLetterHeight = 11 * kUnitsPerInch;
// A4 is given in millimetres, and 210 mm is 2100/254 inch. Multiplying before dividing loses less
// than one unit to the integer division.
constexpr int64_t kA4Width = 210 * kUnitsPerInch * 10 / 254, kA4Height = 297 * kUnitsPerInch * 10 / 254;

// The division truncates toward zero, so a position slightly above or left of the sheet gives dot
// 0 and not -1.
int64_t DotsOf(int64_t units, int dpi) { return units * dpi / kUnitsPerInch; }

// The dots [from, to) of a grid line at `dpi` that ink from `at` to `at + length`
// units covers, at least one, clipped to [0, limit); false when none is left.
bool Span(int64_t at, int64_t length, int dpi, int limit, int64_t& from, int64_t& to) {
  const int64_t first = DotsOf(at, dpi);
  // Both ends are rounded the same way, so neighbouring dots meet without a gap. A dot finer than
  // the grid still gets one grid dot: at 72 dpi, ink from 1/180 to 2/180 inch runs from 0.4 to
  // 0.8, both cut to 0, and the end is raised to 1.
  const int64_t last = std::max(first + 1, DotsOf(at + length, dpi));
  from = std::max<int64_t>(first, 0);
  to = std::min<int64_t>(last, limit);
  return from < to;
}

}  // namespace

// The work a stream of `size` bytes may take.
int64_t WorkBudget(size_t size) {
  // The size is capped before multiplying, so the product cannot pass kMaxWork or overflow. The
  // clamp then lifts short streams to kMinWork.
  const uint64_t earned = static_cast<uint64_t>(std::min<size_t>(size, kMaxWork / kWorkPerByte)) * kWorkPerByte;
  return std::clamp(static_cast<int64_t>(earned), kMinWork, kMaxWork);
}

// Results go straight into `out`, which is held by reference and must outlive this object. The
// page gets its size in dots here (Letter at 300 dpi is 2550 x 3300), but no dots are allocated
// until something inks it.
Sheets::Sheets(const Printer& printer, Paper paper, size_t streamSize, Rendering& out)
    : out_(out),
      paperWidth_(paper == Paper::A4 ? kA4Width : kLetterWidth),
      paperHeight_(paper == Paper::A4 ? kA4Height : kLetterHeight),
      budget_(WorkBudget(streamSize)) {
  out_.horizontalDpi = printer.horizontalDpi;
  out_.verticalDpi = printer.verticalDpi;
  current_.width = static_cast<int>(DotsOf(paperWidth_, printer.horizontalDpi));
  current_.height = static_cast<int>(DotsOf(paperHeight_, printer.verticalDpi));
}

// Charges work before it is done, so callers must give up when this returns false. Dots printed
// over again are charged again, and landing exactly on the budget is still allowed.
bool Sheets::Spend(int64_t units) {
  if (stopped()) return false;
  work_ += units;
  if (work_ <= budget_) return true;
  Stop(kNoOffset, "the stream goes over its dots more than its size allows (a budget of " +
                      std::to_string(budget_ >> 20) + "M dots); nothing is rendered");
  // Sets this stop apart from the others: RenderStream drops the pages only when this flag is set.
  out_.overLimit = true;
  return false;
}

// Expects a non-empty range already clipped to the page, since the rows are written without
// further checks.
void Sheets::Fill(int64_t left, int64_t right, int64_t top, int64_t bottom, uint8_t ink) {
  if (!Spend((right - left) * (bottom - top))) return;
  Page& page = current_;
  if (page.dots.empty()) {
    if (stopped() || !RoomForAPage()) return;
    // The first ink allocates the page, so blank sheets take no dot memory. The ink box starts as
    // this rectangle because its cleared zeros would hold the minimums at 0.
    page.dots.assign(static_cast<size_t>(page.width) * page.height, ink::none);
    page.inkLeft = static_cast<int>(left), page.inkRight = static_cast<int>(right);
    page.inkTop = static_cast<int>(top), page.inkBottom = static_cast<int>(bottom);
  } else {
    page.inkLeft = std::min(page.inkLeft, static_cast<int>(left));
    page.inkRight = std::max(page.inkRight, static_cast<int>(right));
    page.inkTop = std::min(page.inkTop, static_cast<int>(top));
    page.inkBottom = std::max(page.inkBottom, static_cast<int>(bottom));
  }
  for (int64_t row = top; row < bottom; ++row) {
    uint8_t* line = page.dots.data() + row * page.width;
    if (ink == ink::black) {  // black over any ink is black: the common case, at memset's speed
      std::memset(line + left, ink::black, static_cast<size_t>(right - left));
      continue;
    }
    // Inks mix by OR: yellow over cyan keeps both bits, which InkColour shows as green.
    for (int64_t col = left; col < right; ++col) line[col] |= ink;
  }
}

bool Sheets::RoomForAPage() {
  const int64_t pageBytes = int64_t{current_.width} * current_.height;
  int64_t kept = 0;
  for (const Page& page : out_.pages) kept += static_cast<int64_t>(page.dots.size());
  // Blank pages count as 0 bytes here. While nothing inked has been kept, a page is let through
  // whatever its size.
  if (kept + pageBytes <= kMaxPageBytes || kept == 0) return true;
  Stop(kNoOffset, "the pages would need more than " + std::to_string(kMaxPageBytes >> 20) +
                      " MB at this resolution; the rest is not rendered");
  return false;
}

void Sheets::ClearPage() {
  current_.dots.clear();
  current_.inkLeft = current_.inkTop = current_.inkRight = current_.inkBottom = 0;
}

void Sheets::Ink(int64_t x, int64_t y, int64_t w, int64_t h, uint8_t ink) {
  int64_t left, right, top, bottom;
  if (ink == ink::none || stopped()) return;
  if (Span(x, w, out_.horizontalDpi, current_.width, left, right) &&
      Span(y, h, out_.verticalDpi, current_.height, top, bottom))
    Fill(left, right, top, bottom, ink);
}

// Splits the row into runs of equal ink and fills each at once: inks 1 1 0 2 make two fills, with
// the 0 skipped. Grid dots shared within a run are therefore charged once.
void Sheets::InkRow(int64_t x, int64_t y, int64_t w, int64_t h, const uint8_t* inks, size_t count) {
  int64_t top, bottom;
  if (stopped() || !Span(y, h, out_.verticalDpi, current_.height, top, bottom)) return;
  // A run of dots of one ink covers what its dots cover one by one: from the first
  // dot's first grid dot to the last dot's last, with no gap between.
  const int dpi = out_.horizontalDpi;
  for (size_t d = 0; d < count;) {
    const uint8_t ink = inks[d];
    size_t end = d + 1;
    while (end < count && inks[end] == ink) ++end;
    const int64_t at = x + static_cast<int64_t>(d) * w;
    if (at >= paperWidth_) break;  // this dot and the rest fall off the sheet
    if (ink != ink::none) {
      const int64_t lastDot = x + static_cast<int64_t>(end - 1) * w;
      const int64_t left = std::max<int64_t>(DotsOf(at, dpi), 0);
      const int64_t right = std::min<int64_t>(std::max(DotsOf(lastDot, dpi) + 1, DotsOf(lastDot + w, dpi)),
                                              current_.width);
      if (left < right) Fill(left, right, top, bottom, ink);
    }
    d = end;
  }
}

void Sheets::Eject() {
  if (stopped()) return;
  // Blank sheets count towards the limit too, as they are pushed like inked ones.
  if (static_cast<int>(out_.pages.size()) >= kMaxPages) {
    Stop(kNoOffset, "more than " + std::to_string(kMaxPages) + " pages; the rest is not rendered");
    return;
  }
  out_.pages.push_back(std::move(current_));  // width and height stay; the dots go
  ++out_.pagesEjected;
  ClearPage();
}

// Keeps a last sheet that was inked but never ejected, also after a stop. It is not added to
// pagesEjected.
void Sheets::Finish() {
  if (HasInk() && static_cast<int>(out_.pages.size()) < kMaxPages) out_.pages.push_back(std::move(current_));
  ClearPage();
}

void Sheets::Problem(const std::string& kind, size_t offset, const std::string& text) {
  // Each kind is reported once, at its first offset, so a command repeated a thousand times gives
  // one line.
  if (!reported_.insert(kind).second) return;
  out_.problems.push_back("offset " + std::to_string(offset) + ": " + text);
}

void Sheets::StrayByte(uint8_t b, size_t offset) {
  if (b >= 0x20) Problem("text", offset, "text is not rendered (byte " + HexBytes(&b, 1) + ")");
  else Problem("control " + std::to_string(b), offset, "control byte " + HexBytes(&b, 1) + " not understood");
}

void Sheets::Stop(size_t offset, const std::string& text) {
  // The first reason to stop is kept; later ones are dropped.
  if (stopped()) return;
  out_.error = offset != kNoOffset ? "offset " + std::to_string(offset) + ": " + text : text;
}

std::string HexBytes(const uint8_t* bytes, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
    if (i) text += ' ';
    text += hex;
  }
  return text;
}

Rendering RenderStream(const uint8_t* bytes, size_t size, const Printer& printer, Paper paper) {
  Rendering out;
  // Checked before Sheets is built, because its constructor sizes the page from these values.
  if (!ValidDpi(printer.horizontalDpi) || !ValidDpi(printer.verticalDpi)) {
    out.error = "the page's resolution is outside 1 to " + std::to_string(kMaxDpi) + " dpi";
    return out;
  }
  Sheets sheets(printer, paper, size, out);
  if (printer.language == Language::Pcl)
    RenderPcl(bytes, size, sheets);
  else
    RenderEscP(bytes, size, printer.language, sheets);
  sheets.Finish();
  // The error and the problems stay in the result; only the pages go.
  if (out.overLimit) out.pages.clear();
  return out;
}

}  // namespace pagerender
