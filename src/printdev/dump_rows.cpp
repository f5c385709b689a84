// The upright dump layouts: rows (one printer dot row a line, raster printers),
// pin columns (one pass of the print head a line) and colour rows (one row a line,
// one run of bytes per colour plane).
#include "printdev/dump_internal.h"

namespace printdev::dump {

namespace {

int BitsPerByte() { return state.record[field::bitsPerByte]; }
int Pins() { return state.record[field::pinsPerPass]; }
int ColumnBytes() { return state.bytesPerColumn + state.padBytes; }

// The last source column of the band whose ink decides its width, plus one column
// of margin after the last ink.
int TrimBand(int top, int bottom) {
  // Grows from the left edge row by row; ink in column x2 ends the search, as no row can reach
  // further.
  int b = state.x1;
  for (int y = top; y <= bottom; ++y) {
    const int c = Colour(state.x2, y);
    if (Pattern(c, PrinterY(y)) != 0) {
      b = state.x2;
      break;
    }
    const int right = TrimRight(y, c);
    if (right > b) b = right;
  }
  if (b < state.x2) ++b;
  return b;
}

bool RowLine(int py) {
  const int srcRow = SourceY(py);
  // The row picks one of the eight pattern bytes and the packer's mask picks the bit along the
  // row, so the pattern repeats every eight rows.
  const int phase = py & 7;
  int lastPx = state.pxEnd;
  int width = state.lineBytes;
  // Mode 'F' keeps full-length lines with the width already in lineBytes; other modes cut the
  // blank right end and need a width per line.
  if (state.record[field::graphicsMode] != 'F') {
    const int c = Colour(state.x2, srcRow);
    const int end = Pattern(c, phase) == 0 ? TrimRight(srcRow, c) : state.x2;
    lastPx = PrinterX(end);
    // Adding one counts a partial last byte: dots 0 to 16 at 8 a byte give 16 / 8 + 1 = 3 bytes.
    width = (lastPx - state.pxStart) / BitsPerByte() + 1;
  }
  if (!BeginLine(width)) return false;
  Packer packer(false);
  for (int px = state.pxStart; px <= lastPx; ++px) packer.Add(Pattern(Colour(SourceX(px), srcRow), phase), px, py);
  packer.Finish(false);
  return RunSequence(sequence::kLineEnd);
}

bool ColumnLine(int py) {
  const int pins = Pins();
  const int top = SourceY(py);
  int bottom = SourceY(py + pins - 1);
  if (bottom > state.y2) bottom = state.y2;
  const int lastPx = PrinterX(TrimBand(top, bottom));
  if (!BeginLine(ColumnBytes() * (lastPx - state.pxStart + 1))) return false;
  int rows[256];
  // Unlike `bottom`, these rows are not cut at y2, so pins below the picture can be told apart and
  // get 0 instead of repeating the last row.
  for (int k = 0; k < pins; ++k) rows[k] = SourceY(py + k);
  for (int px = state.pxStart; px <= lastPx; ++px) {
    const int sx = SourceX(px);
    const int phase = px & 7;
    Packer packer(true);
    for (int k = 0; k < pins; ++k) {
      const uint8_t ink = rows[k] <= state.y2 ? Pattern(Colour(sx, rows[k]), phase) : 0;
      packer.Add(ink, px, py + k);
    }
    packer.Finish(true);
    SendPadding(state.padBytes);
  }
  return RunSequence(sequence::kLineEnd);
}

// Scans the row once per plane, with kLineStart before each and kLineEnd once. The colour map
// decides the ink, not the pattern table: a colour mapped to 5 (binary 101) prints in planes 0 and
// 2.
bool ColourRowLine(int py) {
  const int srcRow = SourceY(py);
  for (int plane = 0; plane < state.planeCount; ++plane) {
    if (!RunSequence(sequence::kLineStart)) return false;
    Packer packer(false);
    for (int px = state.pxStart; px <= state.pxEnd; ++px) {
      packer.Add(PlaneBit(Colour(SourceX(px), srcRow), plane) ? 0xFF : 0, px, py);
    }
    packer.Finish(false);
  }
  return RunSequence(sequence::kLineEnd);
}

}  // namespace

bool RowLayout() {
  return RunFrame(state.pyEnd - state.pyStart + 1, (state.pxEnd - state.pxStart) / BitsPerByte() + 1, false,
                  [](int i) { return RowLine(state.pyStart + i); });
}

bool ColumnLayout() {
  // A partial last pass counts too: 20 rows with 8 pins give 19 / 8 + 1 = 3 passes.
  return RunFrame((state.pyEnd - state.pyStart) / Pins() + 1, ColumnBytes() * (state.pxEnd - state.pxStart + 1), true,
                  [](int i) { return ColumnLine(state.pyStart + i * Pins()); });
}

bool ColourRowLayout() {
  const int width = (state.pxEnd - state.pxStart) / BitsPerByte() + 1;
  state.lineBytes = static_cast<uint16_t>(width);
  return RunFrame(state.pyEnd - state.pyStart + 1, width, false, [width](int i) {
    // ColourRowLine runs kLineStart without BeginLine, so the width is put in place here.
    state.lineBytes = static_cast<uint16_t>(width);
    return ColourRowLine(state.pyStart + i);
  });
}

}  // namespace printdev::dump
