// The 80 x 25 text screen: cells, cursor, colours and the character keyboard.
// Hosts only show the cells and supply keys (see TextHost).
#include "platform/machine/text.h"

#include <algorithm>

namespace text {

Screen screen;

namespace {

// Coordinates are 1-based and unchecked here, so callers must keep them in range: (80, 25) gives
// index 24 * 80 + 79 = 1999, the last cell.
Cell& At(int x, int y) { return screen.cells[static_cast<size_t>((y - 1) * kColumns + (x - 1))]; }

// Text colour 14 on background 1 gives 0x1E.
uint8_t Attribute() { return static_cast<uint8_t>((screen.backgroundColor << 4) | screen.textColor); }

void ScrollUp() {
  // The ranges overlap; copying front to back is sound because the destination starts before the
  // source.
  std::copy(screen.cells.begin() + kColumns, screen.cells.end(), screen.cells.begin());
  std::fill(screen.cells.end() - kColumns, screen.cells.end(), Cell{' ', Attribute()});
}

void NewLine() {
  screen.cursorX = 1;
  if (screen.cursorY == kRows) {
    ScrollUp();
  } else {
    ++screen.cursorY;
  }
}

}  // namespace

void SetHost(const TextHost* host) { screen.host = host; }

void InitText() {
  // Assigning a fresh Screen clears the host pointer too, so it is kept aside and put back.
  const TextHost* host = screen.host;
  screen = Screen{};
  screen.host = host;
}

void TextColor(int color) { screen.textColor = static_cast<uint8_t>(color & 0x0F); }

void TextBackground(int color) { screen.backgroundColor = static_cast<uint8_t>(color & 0x07); }

void ClrScr() {
  screen.cells.fill(Cell{' ', Attribute()});
  screen.cursorX = 1;
  screen.cursorY = 1;
}

void GotoXY(int x, int y) {
  if (x < 1 || x > kColumns || y < 1 || y > kRows) return;
  screen.cursorX = x;
  screen.cursorY = y;
}

int WhereX() { return screen.cursorX; }
int WhereY() { return screen.cursorY; }

void WriteChar(uint8_t ch) {
  At(screen.cursorX, screen.cursorY) = Cell{ch, Attribute()};
  // The wrap comes right after column 80 is written, not before the next character: a character at
  // (80, 25) scrolls at once, and WriteLn of exactly 80 characters from column 1 leaves a blank
  // row.
  if (screen.cursorX == kColumns) {
    NewLine();
  } else {
    ++screen.cursorX;
  }
}

void Write(std::string_view bytes) {
  for (char c : bytes) WriteChar(static_cast<uint8_t>(c));
}

void WriteLn(std::string_view bytes) {
  Write(bytes);
  NewLine();
}

void Present() {
  if (screen.host && screen.host->present) screen.host->present();
}

bool KeyPressed() {
  if (screen.extendedPending) return true;
  return screen.host && screen.host->keyWaiting && screen.host->keyWaiting();
}

void WaitForKey() {
  // The pending scan code counts as a waiting key, so no host is needed for it.
  if (screen.extendedPending) return;
  if (!screen.host || !screen.host->waitKey) throw InputEnded{};
  screen.host->waitKey();
}

uint8_t ReadKey() {
  if (screen.extendedPending) {
    screen.extendedPending = false;
    return screen.pendingScan;
  }
  if (!KeyPressed()) WaitForKey();
  if (!screen.host || !screen.host->readKey) throw InputEnded{};
  Key key = screen.host->readKey();
  // Up arrives as 0 with scan 0x48: this call returns 0, the next returns 0x48 without asking the
  // host.
  if (key.ascii == 0) {
    screen.extendedPending = true;
    screen.pendingScan = key.scan;
  }
  return key.ascii;
}

const Cell& CellAt(int x, int y) {
  x = std::clamp(x, 1, kColumns);
  y = std::clamp(y, 1, kRows);
  return At(x, y);
}

std::string RowText(int y) { return TextAt(1, y, kColumns); }

std::string TextAt(int x, int y, int length) {
  std::string out;
  if (y < 1 || y > kRows) return out;
  // Columns off the screen are skipped, not padded: x = -1 with length 5 yields columns 1 to 3.
  for (int col = std::max(x, 1); col < x + length && col <= kColumns; ++col) {
    out.push_back(static_cast<char>(At(col, y).ch));
  }
  return out;
}

}  // namespace text
