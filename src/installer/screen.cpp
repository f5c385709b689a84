// The installer's drawing helpers and its key wait.
#include "installer/screen.h"

#include <string>

namespace installer {

namespace {

// clang-format off
// PC box-drawing characters of the double-line frame.
constexpr uint8_t kTopLeft     = 0xC9;  // ╔
constexpr uint8_t kTopRight    = 0xBB;  // ╗
constexpr uint8_t kBottomLeft  = 0xC8;  // ╚
constexpr uint8_t kBottomRight = 0xBC;  // ╝
constexpr uint8_t kVertical    = 0xBA;  // ║
constexpr uint8_t kHorizontal  = 0xCD;  // ═
// clang-format on

// The maker's notice, two lines under every title.
constexpr std::string_view kNoticeLine1 = "(C) 1992 THE VELTRAND PROJECT, PROGRAM";
constexpr std::string_view kNoticeLine2 = "AND DATA, FREE UNDER THE MIT LICENCE.";

void PutAt(int x, int y, uint8_t ch) {
  text::GotoXY(x, y);
  text::WriteChar(ch);
}

}  // namespace

// Expects x1 < x2 and y1 < y2. The corners are placed first and the loops stay strictly between
// them: for (1, 1, 79, 25) the sides fill rows 2 to 24 and the edges columns 2 to 78.
void DrawFrame(int x1, int y1, int x2, int y2) {
  PutAt(x1, y1, kTopLeft);
  PutAt(x1, y2, kBottomLeft);
  PutAt(x2, y2, kBottomRight);
  PutAt(x2, y1, kTopRight);
  for (int y = y1 + 1; y < y2; ++y) {
    PutAt(x1, y, kVertical);
    PutAt(x2, y, kVertical);
  }
  for (int x = x1 + 1; x < x2; ++x) {
    PutAt(x, y1, kHorizontal);
    PutAt(x, y2, kHorizontal);
  }
}

void WriteAt(int x, int y, std::string_view s) {
  text::GotoXY(x, y);
  text::Write(s);
}

void MenuLine(int i, std::string_view s, int column) { WriteAt(column, 2 * i + 7, s); }

// Menus call this last, so the cursor rests behind the 20 characters, at column 48.
void Prompt() { WriteAt(28, 23, "SELECT A NUMBER --> "); }

void TitleAndNotice(std::string_view title) {
  WriteAt(23, 3, title);
  WriteAt(21, 5, kNoticeLine1);
  WriteAt(23, 6, kNoticeLine2);
}

text::Key AwaitKey() {
  text::WaitForKey();
  text::Key key;
  key.ascii = text::ReadKey();
  // Without this second read, the scan code would arrive as the next ordinary key: Down's 0x50
  // would pass for the letter P.
  if (key.ascii == 0) key.scan = text::ReadKey();
  return key;
}

}  // namespace installer
