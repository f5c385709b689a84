// Epson ESC/P and IBM Proprinter streams: bit-image columns, line spacing, feeds,
// carriage return, form feed and ribbon colour.
#include <string>

#include "pagerender/sheet.h"

namespace pagerender {

namespace {

constexpr uint8_t kEsc = 0x1B;

// Where the head starts on the sheet: an 8-inch line centred on Letter paper, and
// the first line a third of an inch below the top edge.
constexpr int64_t kLeftMargin = kUnitsPerInch / 4;
constexpr int64_t kTopOfForm = kUnitsPerInch / 3;
constexpr int64_t kLineWidth = 8 * kUnitsPerInch;
constexpr int64_t kSixthInch = kUnitsPerInch / 6;

// One bit-image command's form.
struct ImageMode {
  int density = 0;        // columns per inch; 0 when the mode does not exist
  int bytesPerColumn = 1;  // 1, 2 (9-dot) or 3 (24-dot)
  int pins = 8;            // dots of a column
  bool noAdjacent = false;  // the high-speed modes skip a dot whose left neighbour printed
};

class EscP {
 public:
  EscP(const uint8_t* bytes, size_t size, Language language, Sheets& sheets)
      : s_(bytes), size_(size), language_(language), sheets_(sheets) {
    Reset();
  }
  void Run();

 private:
  void Reset() {
    spacing_ = stored_ = kSixthInch;
    ribbon_ = ink::black;
  }
  bool twentyFour() const { return language_ == Language::EscP24; }
  bool proprinter() const { return language_ == Language::Proprinter; }
  int64_t feedUnit() const { return kUnitsPerInch / (twentyFour() ? 180 : 216); }
  void Feed(int64_t units);
  void FormFeed();
  void Escape();
  bool Parameter(size_t count);  // false (and stopped) when the stream ends first
  ImageMode StarMode(int m) const;
  ImageMode LetterMode(uint8_t letter) const;
  void Image(const ImageMode& mode, size_t at);
  void Unknown(size_t at, size_t length);

  const uint8_t* s_;
  size_t size_;
  size_t i_ = 0;           // next byte
  Language language_;
  Sheets& sheets_;
  int64_t x_ = 0;          // head position from the left margin, in units
  int64_t y_ = 0;          // top pin from the top of form, in units
  int64_t spacing_ = 0;    // line feed, in units
  int64_t stored_ = 0;     // the Proprinter's ESC A spacing, waiting for ESC 2
  bool autoFeed_ = false;  // Proprinter: CR also feeds a line
  uint8_t ribbon_ = ink::black;
};

void EscP::Feed(int64_t units) {
  y_ += units;
  while (kTopOfForm + y_ >= sheets_.paperHeight() && !sheets_.stopped()) {  // past the perforation
    sheets_.Eject();
    y_ -= sheets_.paperHeight();
  }
}

void EscP::FormFeed() {
  sheets_.Eject();
  x_ = y_ = 0;
}

void EscP::Run() {
  while (i_ < size_ && !sheets_.stopped()) {
    const size_t at = i_;
    const uint8_t b = s_[i_++];
    switch (b) {
      case kEsc: Escape(); break;
      case 0x0D:
        x_ = 0;
        if (autoFeed_) Feed(spacing_);
        break;
      case 0x0A:
        if (!proprinter()) x_ = 0;
        Feed(spacing_);
        break;
      case 0x0C: FormFeed(); break;
      case 0x00: break;  // NUL is ignored
      default: sheets_.StrayByte(b, at);
    }
  }
}

bool EscP::Parameter(size_t count) {
  if (size_ - i_ >= count) return true;
  sheets_.Stop(i_, "the stream ends inside a command");
  return false;
}

void EscP::Unknown(size_t at, size_t length) {
  const std::string text = HexBytes(s_ + at, length);
  sheets_.Problem("ESC " + text, at, "command " + text + " not understood");
}

ImageMode EscP::StarMode(int m) const {
  const bool tall = twentyFour();
  const int pins8 = 8;
  switch (m) {
    case 0: return {60, 1, pins8, false};
    case 1: return {120, 1, pins8, false};
    case 2: return {120, 1, pins8, true};
    case 3: return {240, 1, pins8, true};
    case 4: return {80, 1, pins8, false};
    case 5: return {72, 1, pins8, false};
    case 6: return {90, 1, pins8, false};
    case 32: return tall ? ImageMode{60, 3, 24, false} : ImageMode{};
    case 33: return tall ? ImageMode{120, 3, 24, false} : ImageMode{};
    case 38: return tall ? ImageMode{90, 3, 24, false} : ImageMode{};
    case 39: return tall ? ImageMode{180, 3, 24, false} : ImageMode{};
    case 40: return tall ? ImageMode{360, 3, 24, true} : ImageMode{};
    default: return {};
  }
}

ImageMode EscP::LetterMode(uint8_t letter) const {
  switch (letter) {
    case 'K': return {60, 1, 8, false};
    case 'L': return {120, 1, 8, false};
    case 'Y': return {120, 1, 8, true};
    default: return {240, 1, 8, true};  // 'Z'
  }
}

// The column data after n1 n2 at i_: bit 7 of a column's first byte is its top pin.
void EscP::Image(const ImageMode& mode, size_t at) {
  if (!Parameter(2)) return;
  const size_t columns = s_[i_] | (s_[i_ + 1] << 8);
  i_ += 2;
  const size_t bytes = columns * static_cast<size_t>(mode.bytesPerColumn);
  if (size_ - i_ < bytes) {
    sheets_.Stop(at, "the stream ends inside the picture data of " + HexBytes(s_ + at, 2));
    return;
  }
  if (!sheets_.Spend(static_cast<int64_t>(columns))) return;  // the columns stepped through
  // 8-dot columns on a 24-pin head use every third pin; 9-pin heads are 1/72 apart.
  const int64_t pitch = mode.pins == 24 ? kUnitsPerInch / 180 : twentyFour() ? kUnitsPerInch / 60 : kUnitsPerInch / 72;
  const int64_t width = kUnitsPerInch / mode.density;
  uint32_t previous = 0;  // pins printed in the column before, for the high-speed modes
  bool clipped = false;
  for (size_t c = 0; c < columns; ++c) {
    const uint8_t* col = s_ + i_ + c * mode.bytesPerColumn;
    uint32_t pins = 0;  // bit 31 - k set: pin k inks
    if (mode.bytesPerColumn == 2)  // 9-dot: pins 1-8 in the first byte, pin 9 in bit 7 of the second
      pins = (static_cast<uint32_t>(col[0]) << 24) | (static_cast<uint32_t>(col[1] & 0x80) << 16);
    else
      for (int b = 0; b < mode.bytesPerColumn; ++b) pins |= static_cast<uint32_t>(col[b]) << (24 - 8 * b);
    if (mode.noAdjacent) pins &= ~previous;
    previous = pins;
    const int64_t left = x_ + static_cast<int64_t>(c) * width;
    if (left >= kLineWidth) {
      clipped = clipped || pins != 0;
      continue;
    }
    for (int k = 0; k < mode.pins; ++k)
      if (pins & (0x80000000u >> k))
        sheets_.Ink(kLeftMargin + left, kTopOfForm + y_ + k * pitch, width, pitch, ribbon_);
  }
  if (clipped) sheets_.Problem("right margin", at, "picture data past the 8-inch line is not printed");
  i_ += bytes;
  x_ += static_cast<int64_t>(columns) * width;
}

void EscP::Escape() {
  const size_t at = i_ - 1;
  if (!Parameter(1)) return;
  const uint8_t c = s_[i_++];
  switch (c) {
    case '@': Reset(); autoFeed_ = false; return;
    case '2': spacing_ = proprinter() ? stored_ : kSixthInch; return;
    case '0': spacing_ = kUnitsPerInch / 8; return;
    case 'K': case 'L': case 'Y': case 'Z': Image(LetterMode(c), at); return;
    default: break;
  }
  if (c == '1' && !twentyFour()) { spacing_ = 7 * kUnitsPerInch / 72; return; }
  if (c == '5' && !proprinter()) return;  // cancel italics
  if (!Parameter(1)) return;
  const uint8_t n = s_[i_++];
  switch (c) {
    case '3': spacing_ = n * feedUnit(); return;
    case 'J': Feed(n * feedUnit()); return;
    case 'A':
      if (proprinter()) stored_ = n * kUnitsPerInch / 72;
      else spacing_ = n * kUnitsPerInch / (twentyFour() ? 60 : 72);
      return;
    case 'U': return;  // one direction or both: the same dots
    case '5': autoFeed_ = n & 1; return;
    case 'r': {
      static const uint8_t ribbons[] = {ink::black, ink::magenta, ink::cyan, ink::cyan | ink::magenta,
                                        ink::yellow, ink::magenta | ink::yellow, ink::cyan | ink::yellow};
      if (n < sizeof ribbons) ribbon_ = ribbons[n];
      else Unknown(at, 3);
      return;
    }
    case '*': {
      const ImageMode mode = StarMode(n);
      if (mode.density) return Image(mode, at);
      break;
    }
    case '^':
      if (!proprinter() && !twentyFour() && n <= 1) return Image({n ? 120 : 60, 2, 9, false}, at);
      break;
    default:
      i_ -= 1;  // not a command with a parameter: only ESC and its letter are skipped
      Unknown(at, 2);
      return;
  }
  // The column count that follows is unknown for this mode: nothing more can be read.
  sheets_.Stop(at, "bit-image command " + HexBytes(s_ + at, 3) + " not understood; rendering stops");
}

}  // namespace

void RenderEscP(const uint8_t* bytes, size_t size, Language language, Sheets& sheets) {
  EscP(bytes, size, language, sheets).Run();
}

}  // namespace pagerender
