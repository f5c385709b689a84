// The ncurses terminal host of the text screen. Cells are drawn as wide
// characters in UTF-8, colours as colour pairs (PC colour numbers mapped to
// curses colours, bright text colours as bold), keys translated to the BIOS's
// character and scan codes. This is the only file of the installer that knows ncurses.
#include "platform/host/terminal/terminal_text.h"

#include <langinfo.h>
#include <ncurses.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/host/terminal/cp437.h"
#include "platform/machine/text.h"

namespace terminal {

namespace {

// State of the terminal host; written only by this file.
struct State {
  SCREEN* term = nullptr;             // the ncurses screen while started, else null
  bool colors = false;                // the terminal shows colours
  std::optional<text::Key> peeked;    // a key read ahead by KeyWaiting
};
State state;

// clang-format off
// PC colour number (0..7) to curses colour.
constexpr std::array<short, 8> kCursesColor{
    COLOR_BLACK,    // 0 black
    COLOR_BLUE,     // 1 blue
    COLOR_GREEN,    // 2 green
    COLOR_CYAN,     // 3 cyan
    COLOR_RED,      // 4 red
    COLOR_MAGENTA,  // 5 magenta
    COLOR_YELLOW,   // 6 brown
    COLOR_WHITE,    // 7 light grey
};

// Curses key to BIOS scan code, for the extended keys.
struct ScanRow { int curses; uint8_t scan; };
constexpr std::array<ScanRow, 20> kScanCodes{{
    {KEY_UP,    0x48},  // Up
    {KEY_DOWN,  0x50},  // Down
    {KEY_LEFT,  0x4B},  // Left
    {KEY_RIGHT, 0x4D},  // Right
    {KEY_HOME,  0x47},  // Home
    {KEY_END,   0x4F},  // End
    {KEY_PPAGE, 0x49},  // PgUp
    {KEY_NPAGE, 0x51},  // PgDn
    {KEY_IC,    0x52},  // Ins
    {KEY_DC,    0x53},  // Del
    {KEY_F(1),  0x3B},  // F1
    {KEY_F(2),  0x3C},  // F2
    {KEY_F(3),  0x3D},  // F3
    {KEY_F(4),  0x3E},  // F4
    {KEY_F(5),  0x3F},  // F5
    {KEY_F(6),  0x40},  // F6
    {KEY_F(7),  0x41},  // F7
    {KEY_F(8),  0x42},  // F8
    {KEY_F(9),  0x43},  // F9
    {KEY_F(10), 0x44},  // F10
}};
// clang-format on

short PairOf(uint8_t attr) { return static_cast<short>(((attr >> 4) & 7) * 8 + (attr & 7)); }

void InitColors() {
  state.colors = has_colors() && start_color() == OK && COLOR_PAIRS >= 64;
  if (!state.colors) return;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 8; ++fg) {
      if (bg == 0 && fg == 0) continue;  // pair 0 is the terminal's own and cannot change
      init_pair(static_cast<short>(bg * 8 + fg), kCursesColor[fg], kCursesColor[bg]);
    }
  }
}

void DrawCell(int x, int y, const text::Cell& cell) {
  wchar_t wide[2] = {static_cast<wchar_t>(cp437::ToUnicode(cell.ch)), 0};
  attr_t attrs = A_NORMAL;
  short pair = 0;
  if (state.colors) {
    pair = PairOf(cell.attr);
    if (cell.attr & 0x08) attrs |= A_BOLD;
  } else if (((cell.attr >> 4) & 7) > (cell.attr & 7)) {
    attrs |= A_REVERSE;  // no colours: a background lighter than the text (a highlight) shows reversed
  }
  cchar_t cc;
  setcchar(&cc, wide, attrs, pair, nullptr);
  mvadd_wch(y - 1, x - 1, &cc);
}

void Present() {
  if (!state.term) return;
  if (COLS < text::kColumns || LINES < text::kRows) {
    // Too small for the screen: say so instead of showing a part of it.
    erase();
    mvprintw(0, 0, "Make the window at least %d x %d (it is %d x %d).", text::kColumns, text::kRows, COLS, LINES);
    refresh();
    return;
  }
  for (int y = 1; y <= text::kRows; ++y) {
    for (int x = 1; x <= text::kColumns; ++x) DrawCell(x, y, text::CellAt(x, y));
  }
  move(text::WhereY() - 1, text::WhereX() - 1);
  refresh();
}

// The key for a curses code, or nothing for codes that are no key (a resize).
std::optional<text::Key> Translate(int ch) {
  if (ch == '\n' || ch == '\r' || ch == KEY_ENTER) return text::Key{13, 0x1C};
  if (ch == KEY_BACKSPACE || ch == 127) return text::Key{8, 0x0E};
  if (ch >= 0 && ch <= 255) return text::Key{static_cast<uint8_t>(ch), 0};
  for (const ScanRow& row : kScanCodes) {
    if (row.curses == ch) return text::Key{0, row.scan};
  }
  return std::nullopt;
}

bool TerminalGone() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  return poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && !(fd.revents & POLLIN);
}

// Reads one key, waiting at most `milliseconds` (negative: as long as it takes).
std::optional<text::Key> ReadWithin(int milliseconds) {
  timeout(milliseconds);
  int ch = getch();
  if (ch == ERR) {
    if (TerminalGone()) throw text::InputEnded{};
    return std::nullopt;
  }
  if (ch == KEY_RESIZE) {
    clear();
    Present();
    return std::nullopt;
  }
  return Translate(ch);
}

bool KeyWaiting() {
  Present();
  if (!state.peeked) state.peeked = ReadWithin(0);
  return state.peeked.has_value();
}

void WaitKey() {
  Present();
  while (!state.peeked) state.peeked = ReadWithin(100);
}

text::Key ReadKey() {
  WaitKey();
  text::Key key = *state.peeked;
  state.peeked.reset();
  return key;
}

const text::TextHost kHost{Present, KeyWaiting, ReadKey, WaitKey};

// Makes the character type UTF-8 so the box-drawing lines can be shown.
void UseUtf8() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.utf8");
}

void PrintLastScreen() {
  int first = 0, last = 0;
  for (int y = 1; y <= text::kRows; ++y) {
    if (text::RowText(y).find_first_not_of(' ') != std::string::npos) {
      if (!first) first = y;
      last = y;
    }
  }
  for (int y = first; first && y <= last; ++y) {
    std::string row = text::RowText(y);
    row.erase(row.find_last_not_of(' ') + 1);
    std::string line;
    for (char c : row) line += cp437::ToUtf8(static_cast<uint8_t>(c));
    std::printf("%s\n", line.c_str());
  }
  std::fflush(stdout);
}

}  // namespace

bool Start(std::string* error) {
  if (state.term) return true;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    if (error) *error = "not a terminal: run the installer in a terminal window";
    return false;
  }
  UseUtf8();
  state.term = newterm(nullptr, stdout, stdin);
  if (!state.term) {
    if (error) *error = "the terminal type (TERM) is unknown";
    return false;
  }
  set_term(state.term);
  // A terminal that cannot place the cursor (TERM=dumb, a printing terminal) would
  // show rows of frame glyphs and never the menus.
  const char* cursorAddress = tigetstr(const_cast<char*>("cup"));
  if (cursorAddress == nullptr || cursorAddress == reinterpret_cast<char*>(-1)) {
    endwin();
    delscreen(state.term);
    state.term = nullptr;
    if (error) *error = "the terminal type (TERM) cannot place the cursor: use a full-screen terminal";
    return false;
  }
  InitColors();
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  text::SetHost(&kHost);
  return true;
}

void Stop() {
  if (!state.term) return;
  text::SetHost(nullptr);
  endwin();
  delscreen(state.term);
  state = State{};
  PrintLastScreen();
}

void Beep() {
  if (state.term) beep();
}

}  // namespace terminal
