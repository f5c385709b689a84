// The mouse driver's services (reset, show and hide the pointer, button status,
// press information), the check that a driver is installed, and the BIOS keyboard
// with the run-time library's KeyWaiting and ReadChar. Mouse positions are screen
// pixels. The hosts feed events in through the Host* calls at the end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace input {

// ---- mouse driver ----
constexpr int LeftButton = 0;   // button numbers of the press-information service
constexpr int RightButton = 1;
constexpr uint16_t LeftButtonBit = 1;   // bits of the button state
constexpr uint16_t RightButtonBit = 2;

// The interrupt vector of the mouse driver as DOS reports it, and the first byte of
// the code it points at (0xCF, IRET, when nothing is behind it).
struct Vector {
  uint16_t segment = 0;
  uint16_t offset = 0;
  uint8_t firstByte = 0;
};
Vector MouseVector();
// True when a driver is installed: the vector is not 0:0 and does not point at IRET.
bool MouseDriverPresent();

struct ResetInfo {
  uint16_t status = 0;   // 0xFFFF when a mouse is attached, 0 when not
  uint16_t buttons = 0;  // number of buttons
};
// Service 0: resets the driver; the pointer is hidden (counter -1), centred, and the
// press counts are cleared.
ResetInfo ResetMouse();
// Service 1: raises the pointer's counter towards 0; the pointer shows at 0.
void ShowPointer();
// Service 2: lowers the pointer's counter; hidden below 0.
void HidePointer();
bool PointerVisible();

struct Status {
  uint16_t buttons = 0;  // LeftButtonBit | RightButtonBit while held
  int x = 0, y = 0;      // pointer position
};
// Service 3: button state and position. A press not reported yet reads as down,
// at the press's position, even when the button is up again; it keeps reading
// as down until the program next waits for input (HostInputWait).
Status MouseStatus();

struct PressInfo {
  uint16_t buttons = 0;  // current button state
  uint16_t count = 0;    // presses of the button since the last query of it
  int x = 0, y = 0;      // position of the button's last press (0,0 before any)
};
// Service 5: press information for `button` (LeftButton or RightButton); clears its count.
PressInfo MousePressInfo(int button);

// The wheel, as the wheel drivers of later years counted its turns: true while
// steps are counted that no one has taken, and the next of them: +1 towards
// the user (down a list), -1 away (up), 0 when there is none. Each take uses
// one step up.
bool WheelTurned();
int TakeWheelStep();

// ---- keyboard ----
// True when a held-back scan code or a key in the BIOS buffer is waiting.
bool KeyWaiting();
// The next character: a held-back scan code first; else waits for a key. An extended
// key reads as 0 and then its scan code; a key with character and scan code 0
// (Ctrl-Break) reads as 3.
uint8_t ReadChar();

// Scan codes of the extended keys the program reads.
// clang-format off
namespace scan {
constexpr uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F;
constexpr uint8_t F6 = 0x40, F7 = 0x41, F8 = 0x42, F9 = 0x43, F10 = 0x44;
constexpr uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D;
constexpr uint8_t End = 0x4F, Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
constexpr uint8_t CtrlPgUp = 132, CtrlPgDn = 118;
constexpr uint8_t Enter = 0x1C, Esc = 0x01, Backspace = 0x0E;
}  // namespace scan
// clang-format on

// Scan code of the key that types the ordinary character `c` on a US keyboard
// (Enter, Esc, Backspace and Tab included); 0 when there is none.
uint8_t ScanCodeOf(char c);

// ---- fed by the hosts ----
struct HostKeyCode {
  uint8_t character = 0;
  uint8_t scanCode = 0;
};
// A key reaches the BIOS buffer (15 keys; more are dropped as the BIOS did).
void HostKey(uint8_t character, uint8_t scanCode);
void HostMouseMove(int x, int y);  // clamped to the screen
void HostButton(int button, bool down);
// The wheel turned `steps` notches, positive towards the user; the count is
// held to 16 either way, so a long spin does not page on for long.
void HostWheel(int steps);
// The program waits for input (a wait found its condition false): a press that
// has been reported reads as the button really is from now on. Every host that
// takes mouse input calls it at the start of its input wait step; when it returns
// true a button now reads as up, and the host returns at once so that the wait
// looks at its condition again before anything new comes.
bool HostInputWait();
// True while a press already over still reads as down: the next input wait
// lets it go, so the program has input left to see even with no event queued.
bool HostReleaseDue();
// Where the pointer is and which buttons are held, for drawing the pointer and
// for the harness; unlike MouseStatus it takes no press as seen.
Status HostPointer();
// The driver's configuration: what the vector shows and whether a mouse answers.
void HostSetMouse(Vector vector, bool attached);
// Back to the start: empty buffers, mouse installed and attached, pointer hidden.
void HostReset();
// True while a key is in the BIOS buffer (not counting a held-back scan code).
bool HostKeyBuffered();
// Keys the BIOS buffer still has room for.
size_t HostKeyRoom();

}  // namespace input
