// The dump of a screen rectangle: argument checks, the choice of layout, the frame
// every layout shares, packing dots into bytes, the byte transformations and the
// optional neighbour enhancement.
#include "printdev/dump_internal.h"

namespace printdev {

namespace dump {

// Prints a screen rectangle as printer graphics. DumpRegion validates the request, stores the
// rectangle in screen and printer coordinates in the shared `state`, picks the pixel function and
// then hands over to the layout for the graphics mode and orientation. RunFrame wraps a callback
// per line in the start and end sequences, Packer gathers dots into a byte, and SendGraphicsByte
// applies the device record's changes on the way out. These steps communicate through `state`, so
// its fields must be set before the sequence or layout that follows.
GetPixelFunction pixel = nullptr;

int MulDivRound(int a, int b, int c) {
  const int32_t product = static_cast<int32_t>(a) * static_cast<int32_t>(b);
  int32_t quotient = product / c;
  const int32_t remainder = product % c;
  // Rounds halves up by comparing twice the remainder with the divisor: 10 / 4 leaves 2, and 4 < 5
  // raises 2 to 3, while 9 / 4 leaves 1 and stays 2. The divisor must not be zero.
  if (static_cast<uint16_t>(c) < static_cast<uint16_t>(2 * remainder + 1)) ++quotient;
  return quotient;
}

// The first dot takes the highest bit in use: 128 for 8 bits per byte, 32 for 6. The record's
// value must be 1 to 8 to give a bit within the byte.
Packer::Packer(bool columnForm)
    : top_(static_cast<uint8_t>(1u << (state.record[field::bitsPerByte] - 1))), mask_(top_), columnForm_(columnForm) {}

// Saves the current mask with the position, so it must be called while the mask still marks this
// dot.
void Packer::Remember(int px, int py) {
  dotX_[dots_] = px;
  dotY_[dots_] = py;
  dotBit_[dots_] = mask_;
  ++dots_;
}

void Packer::Emit(bool enhance) {
  // Must come before sending, as Enhance adds bits to byte_.
  if (state.enhance && enhance) Enhance();
  SendGraphicsByte(byte_);
  byte_ = 0;
  mask_ = top_;
  // Reset even without enhancement, so that the next byte's dots fill the arrays from the start.
  dots_ = 0;
}

// A dot that is not the enhancement colour but has enough neighbours of it gets that
// colour's pattern. Dots on the window's edge across the byte's run are left alone.
void Packer::Enhance() {
  const int colour = state.enhanceColour;
  for (int d = 0; d < dots_; ++d) {
    const int px = dotX_[d], py = dotY_[d];
    if (columnForm_ ? (py == state.pyStart || py == state.pyEnd) : (px == state.pxStart || px == state.pxEnd)) continue;
    if (Colour(SourceX(px), SourceY(py)) == colour) continue;
    int neighbours = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx != 0 || dy != 0) && Colour(SourceX(px + dx), SourceY(py + dy)) == colour) ++neighbours;
      }
    }
    // The integer division is a threshold: with a divisor of 3, two neighbours give 0 and three
    // give 1. Masking with the dot's own bit leaves the byte's other dots unchanged.
    if (neighbours / state.enhanceDivisor != 0) byte_ |= Pattern(colour, py) & dotBit_[d];
  }
}

void SendPadding(int count) {
  // Goes straight to the output, so the record's added value or mask cannot turn the zeros into
  // dots.
  for (int i = 0; i < count; ++i) state.outputByte(0);
}

bool BeginLine(int width) {
  // Stored before the sequence runs, so that it sees this line's width and not the previous one's.
  state.lineBytes = static_cast<uint16_t>(width);
  return RunSequence(sequence::kLineStart);
}

bool RunFrame(int lines, int initialWidth, bool columnAdvance, const std::function<bool(int)>& line) {
  const int units = ReadInt16(state.record.data(), field::verticalUnits);
  const int v = state.verticalResolution;
  int advance = 1;
  if ((units & v) != 0) advance = columnAdvance ? (state.record[field::pinsPerPass] * units) / v : units / v;
  state.lineAdvance = static_cast<uint8_t>(advance);
  state.lineCount = static_cast<uint16_t>(lines);
  // Counts from 1 for the progress function and the sequences, while the callback gets an index
  // from 0.
  state.lineIndex = 1;
  state.lineBytes = static_cast<uint16_t>(initialWidth);
  if (!RunSequence(sequence::kDumpStart)) return false;
  for (int i = 0; i < lines; ++i) {
    if (!line(i)) return false;
    if (state.status >= NoGetPixelFunction) return false;
    // A non-zero answer stops the lines but still sends the end sequence; the failures above
    // return without it.
    if (state.progressSet && state.progress(state.lineIndex, state.lineCount) != 0) break;
    state.positionY = static_cast<uint16_t>(state.positionY + state.lineAdvance);
    state.lineIndex = static_cast<uint16_t>(state.lineIndex + 1);
  }
  return RunSequence(sequence::kDumpEnd);
}

int TrimRight(int y, int c) {
  // x1 itself is not tested, so a row wholly of colour c gives x1.
  int i = state.x2;
  while (i > state.x1 && Colour(i, y) == c) --i;
  return i;
}

int TrimTop(int xa, int xb) {
  for (int y = state.y1; y <= state.y2; ++y) {
    const int phase = PrinterY(y);
    for (int i = xa; i <= xb; ++i) {
      // Returns the row above the first one with a dot: with y1 at 10, a dot first found in row 14
      // gives 13, one in row 10 gives 10. An area without dots gives y2.
      if (Pattern(Colour(i, y), phase) != 0) return y > state.y1 ? y - 1 : y;
    }
  }
  return state.y2;
}

}  // namespace dump

bool SendGraphicsByte(uint8_t b) {
  // The order matters, as each step works on the previous result: 0x41 shifted by 1 is 0x82, and
  // reversed it is 0x41 again. The addition wraps at 256, so 250 + 10 gives 4.
  if (state.transformActive) {
    const uint8_t* r = state.record.data();
    const int shift = r[field::shiftLeft];
    if (shift != 0) b = shift >= 8 ? 0 : static_cast<uint8_t>((b << shift) & 0xFF);
    if (r[field::reverseBits] != 0) {
      uint8_t m = 0;
      for (int i = 0; i < 8; ++i) m |= static_cast<uint8_t>(((b >> i) & 1) << (7 - i));
      b = m;
    }
    if (r[field::addValue] != 0) b = static_cast<uint8_t>(b + r[field::addValue]);
    if (r[field::orMask] != 0) b |= r[field::orMask];
    // Compares the byte after the other changes; a match is sent here and once more below.
    if (r[field::doubledByte] != 0 && b == r[field::doubledByte]) state.outputByte(b);
  }
  state.outputByte(b);
  return true;
}

bool DumpRegion(int x1, int y1, int x2, int y2) {
  // Checked first because the layout choice below reads the record.
  if (!state.recordLoaded) {
    SetStatus(NoDeviceRegistered);
    return false;
  }
  if (!state.printerOpen) {
    SetStatus(PrinterNotOpen);
    return false;
  }
  // Coordinates are 16-bit screen positions; negative ones have no printer dot.
  if (!(x1 < x2 && y1 < y2) || x1 < 0 || y1 < 0 || x2 > 32767 || y2 > 32767) {
    SetStatus(ValueNotUsable);
    return false;
  }
  state.x1 = x1, state.y1 = y1, state.x2 = x2, state.y2 = y2;
  state.pxStart = dump::PrinterX(x1), state.pyStart = dump::PrinterY(y1);
  state.pxEnd = dump::PrinterX(x2), state.pyEnd = dump::PrinterY(y2);
  // A function set by the caller takes precedence over the default.
  dump::pixel = state.callerGetPixelSet ? state.callerGetPixel : state.defaultGetPixel;
  if (dump::pixel == nullptr) {
    SetStatus(NoGetPixelFunction);
    return false;
  }
  const bool turned = state.orientation != 0;
  switch (LayoutOf(state.record[field::graphicsMode])) {
    case Layout::Rows: return turned ? dump::TurnedRowLayout() : dump::RowLayout();
    case Layout::ColourRows: return turned ? dump::TurnedColourLayout() : dump::ColourRowLayout();
    case Layout::Columns: return turned ? dump::TurnedColumnLayout() : dump::ColumnLayout();
  }
  return false;
}

}  // namespace printdev
