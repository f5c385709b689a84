// Sheets of the page renderer and its entry point.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "printdev/render/sheet.h"

namespace pagerender {

namespace {

// Paper sizes in units: Letter 8.5 x 11 inches, A4 210 x 297 mm.
constexpr int64_t kLetterWidth = 8 * kUnitsPerInch + kUnitsPerInch / 2, kLetterHeight = 11 * kUnitsPerInch;
// 254 tenths of a millimetre make one inch; multiplying before dividing leaves a single
// truncation, of less than one unit.
constexpr int64_t kA4Width = 210 * kUnitsPerInch * 10 / 254, kA4Height = 297 * kUnitsPerInch * 10 / 254;

// Truncates toward zero, so a position less than one dot before the sheet's edge also gives dot 0.
int64_t DotsOf(int64_t units, int dpi) { return units * dpi / kUnitsPerInch; }

}  // namespace

// Only the size in dots is set here: at 180 dpi the 11-inch Letter height gives 1980 rows. The
// dots themselves wait for the first Ink.
Sheets::Sheets(const Printer& printer, Paper paper, Rendering& out)
    : out_(out),
      paperWidth_(paper == Paper::A4 ? kA4Width : kLetterWidth),
      paperHeight_(paper == Paper::A4 ? kA4Height : kLetterHeight) {
  out_.horizontalDpi = printer.horizontalDpi;
  out_.verticalDpi = printer.verticalDpi;
  current_.width = static_cast<int>(DotsOf(paperWidth_, printer.horizontalDpi));
  current_.height = static_cast<int>(DotsOf(paperHeight_, printer.verticalDpi));
}

void Sheets::Ink(int64_t x, int64_t y, int64_t w, int64_t h, uint8_t ink) {
  if (ink == ink::none || stopped()) return;
  const int64_t x0 = DotsOf(x, out_.horizontalDpi), y0 = DotsOf(y, out_.verticalDpi);
  // Both edges are converted from their own positions, so marks that touch in units also touch in
  // dots. A mark narrower than a dot, say 1/360 inch from 0 at 180 dpi, would span 0 to 0 and
  // still gets one dot.
  const int64_t x1 = std::max(x0 + 1, DotsOf(x + w, out_.horizontalDpi));
  const int64_t y1 = std::max(y0 + 1, DotsOf(y + h, out_.verticalDpi));
  const int64_t left = std::max<int64_t>(x0, 0), right = std::min<int64_t>(x1, current_.width);
  const int64_t top = std::max<int64_t>(y0, 0), bottom = std::min<int64_t>(y1, current_.height);
  if (left >= right || top >= bottom) return;
  // Allocated at the first visible ink, so a blank sheet keeps an empty dots vector, and code that
  // reads pages must allow for it.
  if (current_.dots.empty()) current_.dots.assign(static_cast<size_t>(current_.width) * current_.height, ink::none);
  for (int64_t row = top; row < bottom; ++row) {
    uint8_t* line = current_.dots.data() + row * current_.width;
    // OR keeps the ink already there, so overprinted colours combine in one dot.
    for (int64_t col = left; col < right; ++col) line[col] |= ink;
  }
}

// A blank sheet is ejected as a page too.
void Sheets::Eject() {
  if (stopped()) return;
  if (static_cast<int>(out_.pages.size()) >= kMaxPages) {
    Stop(kNoOffset, "more than " + std::to_string(kMaxPages) + " pages; the rest is not rendered");
    return;
  }
  out_.pages.push_back(std::move(current_));  // width and height stay; the dots go
  ++out_.pagesEjected;
  current_.dots.clear();
}

// Keeps a last sheet that was never ejected, if it has ink, without counting it in pagesEjected.
void Sheets::Finish() {
  if (HasInk() && static_cast<int>(out_.pages.size()) < kMaxPages) out_.pages.push_back(std::move(current_));
  current_.dots.clear();
}

// Each kind is reported once, at its first offset.
void Sheets::Problem(const std::string& kind, size_t offset, const std::string& text) {
  if (!reported_.insert(kind).second) return;
  out_.problems.push_back("offset " + std::to_string(offset) + ": " + text);
}

// All text bytes share one kind, while each control value has its own.
void Sheets::StrayByte(uint8_t b, size_t offset) {
  if (b >= 0x20) Problem("text", offset, "text is not rendered (byte " + HexBytes(&b, 1) + ")");
  else Problem("control " + std::to_string(b), offset, "control byte " + HexBytes(&b, 1) + " not understood");
}

// The first error stays; later calls change nothing.
void Sheets::Stop(size_t offset, const std::string& text) {
  if (stopped()) return;
  out_.error = offset != kNoOffset ? "offset " + std::to_string(offset) + ": " + text : text;
}

// Bytes 1B and 40 give "1B 40".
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
  if (!ValidDpi(printer.horizontalDpi) || !ValidDpi(printer.verticalDpi)) {
    out.error = "the page's resolution is outside 1 to " + std::to_string(kMaxDpi) + " dpi";
    return out;
  }
  Sheets sheets(printer, paper, out);
  if (printer.language == Language::Pcl)
    RenderPcl(bytes, size, sheets);
  else
    RenderEscP(bytes, size, printer.language, sheets);
  // Must follow the renderer, since a stream may end without an eject.
  sheets.Finish();
  return out;
}

}  // namespace pagerender
