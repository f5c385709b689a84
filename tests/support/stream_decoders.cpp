// The test decoders of stream_decoders.h.
#include "tests/support/stream_decoders.h"

#include <cctype>

namespace printdev_test {

// Rows and columns grow as dots land on them, so lines can differ in length and At has to check
// both bounds.
void Paper::Ink(int row, int column, uint8_t value) {
  if (row < 0 || column < 0) {
    error = "ink above or left of the paper";
    return;
  }
  if (static_cast<size_t>(row) >= dots.size()) dots.resize(row + 1);
  auto& line = dots[row];
  if (static_cast<size_t>(column) >= line.size()) line.resize(column + 1, 0);
  // OR lets later planes add their bits to a dot, and a second pass over the same dot keeps it
  // inked.
  line[column] |= value;
}

uint8_t Paper::At(int row, int column) const {
  if (row < 0 || static_cast<size_t>(row) >= dots.size()) return 0;
  const auto& line = dots[row];
  // A negative column turns into a huge size_t and so falls past the end of the line, reading as
  // no ink.
  return static_cast<size_t>(column) < line.size() ? line[column] : 0;
}

Paper DecodeEscP(const std::vector<uint8_t>& s, bool twentyFourPin, bool proprinter) {
  Paper paper;
  const int unitsPerInch = twentyFourPin ? 180 : 216;
  const int pinPitch = twentyFourPin ? 1 : 3;  // units between two pins
  int spacing = unitsPerInch / 6, pendingSpacing = spacing;
  int y = 0, x = 0;  // y in units from the top, x in dots of the current density
  int firstBand = -1;
  size_t i = 0;
  // Checks that n bytes remain without consuming them; on failure it sets the error, which also
  // ends the outer loop.
  auto need = [&](size_t n) {
    if (i + n > s.size()) {
      paper.error = "stream ends inside a command";
      return false;
    }
    return true;
  };
  while (i < s.size() && paper.error.empty()) {
    const uint8_t b = s[i++];
    if (b == '\r') { x = 0; continue; }
    if (b == '\n') { y += spacing; if (!proprinter) x = 0; continue; }
    if (b == '\f') { ++paper.pagesEjected; y = 0; x = 0; continue; }
    if (b != 0x1B) { paper.error = "a byte outside any command: " + std::to_string(b); break; }
    if (!need(1)) break;
    const uint8_t c = s[i++];
    int bytesPerColumn = 1, dpi = 0, pins = 8;
    switch (c) {
      case '@': spacing = pendingSpacing = unitsPerInch / 6; continue;
      case 'U': case '5': if (need(1)) ++i; continue;
      case '3': if (need(1)) spacing = s[i++]; continue;
      case 'A':
        if (!need(1)) break;
        // ESC A counts in 1/72 inch on 9 pins and 1/60 inch on 24 pins: an operand of 8 gives 8 *
        // 216 / 72 = 24 units, or 8 * 180 / 60 = 24 units.
        pendingSpacing = s[i++] * unitsPerInch / (twentyFourPin ? 60 : 72);
        if (!proprinter) spacing = pendingSpacing;
        continue;
      case '2': spacing = proprinter ? pendingSpacing : unitsPerInch / 6; continue;
      case 'K': dpi = 60; break;
      case 'L': dpi = 120; break;
      case '*': case '^': {
        if (!need(1)) break;
        const int m = s[i++];
        // Two bytes make a column: the first holds pins 0 to 7, and the ninth pin is the top bit
        // of the second.
        if (c == '^') { bytesPerColumn = 2; pins = 9; dpi = m == 0 ? 60 : 120; break; }
        static const int kDensity[] = {60, 120, 120, 240, 80, 0, 90};
        if (m <= 6) dpi = kDensity[m];
        else if (m == 32 || m == 33 || m == 39) { dpi = m == 32 ? 60 : (m == 33 ? 120 : 180); bytesPerColumn = 3; pins = 24; }
        break;
      }
      default: paper.error = "unknown command ESC " + std::to_string(c); continue;
    }
    // A failed need inside the switch leaves dpi at 0 as well, so the error is tested first to
    // keep its message.
    if (!paper.error.empty()) break;
    if (dpi == 0) { paper.error = "unknown graphics density"; break; }
    if (pins == 24 && !twentyFourPin) { paper.error = "24-dot graphics on a 9-pin printer"; break; }
    if (!need(2)) break;
    // The count is low byte first and counts columns, not bytes: 0x2C 0x01 is 300 columns, which
    // take 900 bytes of 24-pin data.
    const int columns = s[i] | (s[i + 1] << 8);
    i += 2;
    if (!need(static_cast<size_t>(columns) * bytesPerColumn)) break;
    // Dots are kept on a grid of pin rows, so on 9 pins y = 24 is row 8 while y = 25 has no row of
    // its own.
    if (y % pinPitch != 0) { paper.error = "a band between two pin rows"; break; }
    // Rows count from the first band, so paper fed before it adds no blank rows.
    if (firstBand < 0) firstBand = y / pinPitch;
    paper.horizontalDpi = dpi;
    paper.verticalDpi = unitsPerInch / pinPitch;
    for (int col = 0; col < columns; ++col) {
      for (int pin = 0; pin < pins; ++pin) {
        const uint8_t byte = s[i + pin / 8];
        if ((byte >> (7 - pin % 8)) & 1) paper.Ink(y / pinPitch - firstBand + pin, x + col, 1);
      }
      i += bytesPerColumn;
    }
    // Another graphics command on the same line goes on to the right of this one.
    x += columns;
    if (x > paper.widestDots) paper.widestDots = x;
  }
  return paper;
}

Paper DecodePcl(const std::vector<uint8_t>& s) {
  Paper paper;
  int row = 0, plane = 0;
  bool raster = false;
  std::vector<std::vector<uint8_t>> planes;
  size_t i = 0;
  while (i < s.size() && paper.error.empty()) {
    const uint8_t b = s[i++];
    if (b == '\f') { ++paper.pagesEjected; continue; }
    if (b == '\r' || b == '\n') continue;  // moves the cursor; raster starts where it is
    if (b != 0x1B) { paper.error = "a byte outside any command: " + std::to_string(b); break; }
    if (i >= s.size()) { paper.error = "stream ends after ESC"; break; }
    const uint8_t c = s[i++];
    if (c == 'E') { raster = false; continue; }
    // Two bytes must follow the star, the group and one more, so that s[i] can be read below.
    if (c != '*' || i + 1 >= s.size()) { paper.error = "unknown command ESC " + std::to_string(c); break; }
    const uint8_t group = s[i++];
    int value = 0, sign = 1;
    if (s[i] == '-') { sign = -1; ++i; }
    while (i < s.size() && std::isdigit(s[i])) value = value * 10 + (s[i++] - '0');
    value *= sign;
    if (i >= s.size()) { paper.error = "stream ends inside a command"; break; }
    const uint8_t end = s[i++];
    if (group == 't' && end == 'R') { paper.horizontalDpi = paper.verticalDpi = value; continue; }
    if (group == 'r' && end == 'A') { raster = true; row = 0; continue; }
    if (group == 'r' && (end == 'B' || end == 'C')) { raster = false; continue; }
    // Accepted without effect: the number of planes comes from how many V transfers precede a W.
    if (group == 'r' && (end == 'S' || end == 'U')) continue;
    if (group == 'b' && (end == 'W' || end == 'V')) {
      if (!raster) { paper.error = "raster data outside raster graphics"; break; }
      if (i + value > s.size()) { paper.error = "stream ends inside raster data"; break; }
      std::vector<uint8_t> data(s.begin() + i, s.begin() + i + value);
      i += value;
      planes.push_back(data);
      if (end == 'V') { ++plane; continue; }
      // W ends the row: plane p of the row sets bit p of each dot (one plane: ink 1).
      for (size_t p = 0; p < planes.size(); ++p) {
        for (size_t byte = 0; byte < planes[p].size(); ++byte) {
          for (int bit = 0; bit < 8; ++bit) {
            // Byte 1, bit 2 of plane 1 lands in column 1 * 8 + 2 = 10 with value 2.
            if ((planes[p][byte] >> (7 - bit)) & 1) paper.Ink(row, static_cast<int>(byte * 8 + bit), static_cast<uint8_t>(1u << p));
          }
        }
        const int width = static_cast<int>(planes[p].size() * 8);
        if (width > paper.widestDots) paper.widestDots = width;
      }
      // Planes left here would be printed again in the next row.
      planes.clear();
      plane = 0;
      ++row;
      continue;
    }
    paper.error = "unknown command ESC * " + std::string(1, static_cast<char>(group)) + " " + std::string(1, static_cast<char>(end));
  }
  return paper;
}

}  // namespace printdev_test
