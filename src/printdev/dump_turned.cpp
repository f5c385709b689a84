// The turned dump layouts: the picture a quarter turn round, the source's left
// column printed first and every line running from the bottom of the source up.
#include "printdev/dump_internal.h"

namespace printdev::dump {

namespace {

int BitsPerByte() { return state.record[field::bitsPerByte]; }
int Pins() { return state.record[field::pinsPerPass]; }
int ColumnBytes() { return state.bytesPerColumn + state.padBytes; }

bool TurnedRowLine(int px) {
  const int sx = SourceX(px);
  const int phase = px & 7;
  // Lines start at the bottom, so blank source rows at the top fall at the line's end and can be
  // cut; mode 'F' keeps them.
  const int lowPy = state.record[field::graphicsMode] == 'F' ? state.pyStart : PrinterY(TrimTop(sx, sx));
  // With pyEnd 99, lowPy 80 and 8 dots a byte, 19 / 8 + 1 = 3 bytes hold the 20 dots.
  if (!BeginLine((state.pyEnd - lowPy) / BitsPerByte() + 1)) return false;
  // The dots of a byte share px and follow each other in py, hence the column form, although the
  // line is a row on paper.
  Packer packer(true);
  for (int py = state.pyEnd; py >= lowPy; --py) packer.Add(Pattern(Colour(sx, SourceY(py)), phase), px, py);
  packer.Finish(false);
  return RunSequence(sequence::kLineEnd);
}

bool TurnedColumnLine(int px) {
  const int pins = Pins();
  int xb = SourceX(px + pins - 1);
  // Keeps the search for the top ink inside the window when the last pass reaches past x2;
  // `columns` stays uncut so that those pins get 0.
  if (xb > state.x2) xb = state.x2;
  const int lowPy = PrinterY(TrimTop(SourceX(px), xb));
  if (!BeginLine(ColumnBytes() * (state.pyEnd - lowPy + 1))) return false;
  int columns[256];
  for (int k = 0; k < pins; ++k) columns[k] = SourceX(px + k);
  for (int py = state.pyEnd; py >= lowPy; --py) {
    const int sy = SourceY(py);
    Packer packer(false);
    for (int k = 0; k < pins; ++k) {
      const uint8_t ink = columns[k] <= state.x2 ? Pattern(Colour(columns[k], sy), py) : 0;
      packer.Add(ink, px + k, py);
    }
    // Each source row is one dot column on paper, so its last byte is completed and padded before
    // the next row starts.
    packer.Finish(true);
    SendPadding(state.padBytes);
  }
  return RunSequence(sequence::kLineEnd);
}

// Walks the source column once per plane, bottom to top and untrimmed, so each plane has the width
// set by TurnedColourLayout.
bool TurnedColourLine(int px) {
  const int sx = SourceX(px);
  for (int plane = 0; plane < state.planeCount; ++plane) {
    if (!RunSequence(sequence::kLineStart)) return false;
    Packer packer(true);
    for (int py = state.pyEnd; py >= state.pyStart; --py) {
      packer.Add(PlaneBit(Colour(sx, SourceY(py)), plane) ? 0xFF : 0, px, py);
    }
    packer.Finish(false);
  }
  return RunSequence(sequence::kLineEnd);
}

}  // namespace

bool TurnedRowLayout() {
  return RunFrame(state.pxEnd - state.pxStart + 1, (state.pyEnd - state.pyStart) / BitsPerByte() + 1, false,
                  [](int i) { return TurnedRowLine(state.pxStart + i); });
}

bool TurnedColumnLayout() {
  // Steps through the source by whole passes: 30 columns with 8 pins give 29 / 8 + 1 = 4 lines,
  // the last with 6 pins in use.
  return RunFrame((state.pxEnd - state.pxStart) / Pins() + 1, ColumnBytes() * (state.pyEnd - state.pyStart + 1), true,
                  [](int i) { return TurnedColumnLine(state.pxStart + i * Pins()); });
}

bool TurnedColourLayout() {
  const int width = (state.pyEnd - state.pyStart) / BitsPerByte() + 1;
  return RunFrame(state.pxEnd - state.pxStart + 1, width, false, [width](int i) {
    state.lineBytes = static_cast<uint16_t>(width);
    return TurnedColourLine(state.pxStart + i);
  });
}

}  // namespace printdev::dump
