// The 80 x 25 text screen of the installer, in the manner of the run-time
// library's CRT unit: cells of PC characters (code page 437 bytes) with a
// colour attribute, a cursor, text and background colours, and the keyboard
// read as characters (an extended key reads as 0 and then its scan code).
// The cells live here; a host shows them (the ncurses terminal host) or keeps
// them for tests (the headless text host) and supplies the keys. Windows,
// blinking and direct video writes are left out: the installer uses none.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace text {

constexpr int kColumns = 80;  // columns 1..80
constexpr int kRows = 25;     // rows 1..25

// One character cell: the PC character and its attribute, background in the
// high nibble and text colour in the low nibble (as in the PC's video memory).
struct Cell {
  uint8_t ch = ' ';     // code page 437 character
  uint8_t attr = 0x07;  // bits 4..6 background 0..7, bits 0..3 text colour 0..15
};

// A key as the BIOS reports it: the character, or 0 and the scan code for an
// extended key (arrows, function keys).
struct Key {
  uint8_t ascii = 0;  // character code; 0 for an extended key
  uint8_t scan = 0;   // BIOS scan code
};

// Thrown by a host when no key can ever arrive (the headless host's queue is
// empty, the terminal has gone). Whoever runs the program catches it and ends.
struct InputEnded {};

// The services a host gives the text screen. Every member may be null.
struct TextHost {
  void (*present)() = nullptr;     // show the cells as they stand now
  bool (*keyWaiting)() = nullptr;  // true when a key can be read without waiting (the screen is shown first)
  Key (*readKey)() = nullptr;      // takes the next key (waits for one if needed)
  void (*waitKey)() = nullptr;     // shows the screen and waits until a key is waiting; throws InputEnded when none can come
};

// The whole state of the text screen. Global because the installer, like the
// run-time library it stands in for, writes to one screen from everywhere;
// only the functions below change it.
struct Screen {
  std::array<Cell, kColumns * kRows> cells{};  // row-major, (1, 1) first
  int cursorX = 1;                             // column 1..80
  int cursorY = 1;                             // row 1..25
  uint8_t textColor = 7;                       // 0..15
  uint8_t backgroundColor = 0;                 // 0..7
  bool extendedPending = false;                // the 0 of an extended key was read, its scan code is next
  uint8_t pendingScan = 0;                     // that scan code
  const TextHost* host = nullptr;              // the host in use; none shows nothing and has no keys
};
extern Screen screen;

// Registers the host (null for none). Hosts call it when they start.
void SetHost(const TextHost* host);

// Blank cells in colour 7 on 0, cursor at (1, 1), colours 7 on 0, no key pending.
void InitText();

void TextColor(int color);       // text colour 0..15 for what is written next
void TextBackground(int color);  // background 0..7 for what is written next (higher values use the low 3 bits)
void ClrScr();                   // every cell blank in the current colours, cursor to (1, 1)
void GotoXY(int x, int y);       // moves the cursor; ignored outside 1..80, 1..25
int WhereX();                    // cursor column 1..80
int WhereY();                    // cursor row 1..25

// Writes the bytes at the cursor in the current colours. Every byte is a
// character (control codes included); the cursor moves right, wraps to the next
// row after column 80 and the screen scrolls up after row 25.
void Write(std::string_view bytes);
void WriteChar(uint8_t ch);
// Write, then the cursor to column 1 of the next row (scrolling at the bottom).
void WriteLn(std::string_view bytes = {});

// Keyboard: KeyPressed polls; ReadKey waits for a key and returns its character,
// or 0 and on the next call the scan code.
bool KeyPressed();
uint8_t ReadKey();
// Polls until a key is waiting, leaving it unread.
void WaitForKey();

// Asks the host to show the screen now (the host's key waits do it themselves).
void Present();

// Reading the screen back (hosts and tests).
const Cell& CellAt(int x, int y);      // x 1..80, y 1..25
std::string RowText(int y);            // the 80 characters of row y
std::string TextAt(int x, int y, int length);  // `length` characters from (x, y) on one row

}  // namespace text
