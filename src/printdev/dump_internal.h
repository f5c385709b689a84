// Shared pieces of the dump layouts: coordinate conversion, the pixel source of the
// running dump, the packer that turns dots into graphics bytes, and the line frame.
#pragma once

#include <functional>

#include "printdev/state.h"

namespace printdev::dump {

// a * b / c on 32 bits, rounded half up for positive results.
int MulDivRound(int a, int b, int c);

inline int SourceX(int px) { return state.scaleX == 1000 ? px : MulDivRound(px, 1000, state.scaleX); }
inline int SourceY(int py) { return state.scaleY == 1000 ? py : MulDivRound(py, 1000, state.scaleY); }
inline int PrinterX(int sx) { return state.scaleX == 1000 ? sx : MulDivRound(sx, state.scaleX, 1000); }
inline int PrinterY(int sy) { return state.scaleY == 1000 ? sy : MulDivRound(sy, state.scaleY, 1000); }

// The pixel source of the running dump.
extern GetPixelFunction pixel;
// Colour 0..15 of a source pixel; a source answering more is cut to its low 4 bits
// so that it can never index outside the pattern table.
inline int Colour(int x, int y) { return pixel(x, y) & 15; }
inline uint8_t Pattern(int colour, int phase) { return state.patternTable[colour][phase & 7]; }
inline bool PlaneBit(int colour, int plane) { return plane < 16 && ((state.colourMap[colour] >> plane) & 1); }

// Packs dots into graphics bytes of bitsPerByte dots, the first dot in the top bit.
// Rows form: the dots of a byte run along a printer row; column form: down a column.
class Packer {
 public:
  explicit Packer(bool columnForm);
  // Adds a dot: `ink` is the pattern byte (only the bit under the mask counts).
  void Add(uint8_t ink, int px, int py) {
    byte_ |= ink & mask_;
    if (state.enhance) Remember(px, py);
    mask_ >>= 1;
    if (mask_ == 0) Emit(true);
  }
  // Sends a partial byte, if any; enhanced only when `enhance` (column ends).
  void Finish(bool enhance) {
    if (mask_ != top_) Emit(enhance);
  }

 private:
  void Remember(int px, int py);
  void Emit(bool enhance);
  void Enhance();
  uint8_t top_;         // bit of the first dot of a byte
  uint8_t byte_ = 0;    // byte being filled
  uint8_t mask_;        // bit of the next dot
  bool columnForm_;     // dots of a byte run down a column
  int dots_ = 0;        // dots remembered for the enhancement
  int dotX_[8] = {}, dotY_[8] = {};
  uint8_t dotBit_[8] = {};
};

// Sends `count` zero bytes untransformed (the padding of a dot column).
void SendPadding(int count);

// Runs the frame of a dump: sequence::kDumpStart, `lines` lines, sequence::kDumpEnd.
// `line(i)` sends line i (0-based) between its kLineStart and kLineEnd sequences
// and returns false when one failed.
bool RunFrame(int lines, int initialWidth, bool columnAdvance, const std::function<bool(int)>& line);

// Sets W and sends sequence::kLineStart.
bool BeginLine(int width);

int TrimRight(int y, int c);
int TrimTop(int xa, int xb);

// The six layouts.
bool RowLayout();
bool ColumnLayout();
bool ColourRowLayout();
bool TurnedRowLayout();
bool TurnedColumnLayout();
bool TurnedColourLayout();

}  // namespace printdev::dump
