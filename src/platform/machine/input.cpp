// Mouse driver services and the BIOS keyboard over the state the hosts feed.
// The state is one global, like the driver's and the BIOS's own data.
#include "platform/machine/input.h"

#include <algorithm>
#include <deque>

#include "platform/graph/graph.h"
#include "platform/host/host.h"

namespace input {

namespace {

// A press and its release can reach the driver together (a touchpad's tap, a
// remote desktop, a click made by a program), before the program has asked for
// the button once. So a press the program has not seen yet reads as down at the
// next status read, and keeps reading as down until the program next waits for
// input: the screens look at the button twice in a round (to end the wait and to
// take the press as a click) and then wait for its release, so a tap acts once,
// like a press held that long. A new press that comes while the program still
// sees the button down from an earlier one first reads as up, so the program
// sees the release between the two and takes both presses.
struct Button {
  bool down = false;     // held now
  uint16_t presses = 0;  // presses since the last press-information query
  int pressX = 0;        // position of the last press, screen pixels
  int pressY = 0;
  bool unseen = false;   // a press no status read has reported yet
  bool held = false;     // reported press that reads as down until the next input wait
  bool shown = false;    // what the last status read reported
};

struct InputState {
  Vector vector{0xC800, 0x0010, 0x55};  // an installed driver's entry point
  bool attached = true;                 // a mouse answers the reset
  int pointerCounter = -1;              // shown at 0, hidden below
  int x = 0, y = 0;                     // pointer position, screen pixels
  Button buttons[2];                    // LeftButton, RightButton
  std::deque<uint16_t> keys;            // BIOS buffer: scan code << 8 | character
  int heldScan = -1;                    // scan code held back by ReadChar, or -1
  int wheel = 0;                        // wheel steps not taken, + towards the user, -16..16
};

InputState state;

constexpr size_t biosBufferKeys = 15;  // the BIOS ring of 16 words holds 15 keys

int MaxX() { return graph::GetMaxX() >= 0 ? graph::GetMaxX() : graph::ScreenWidth - 1; }
int MaxY() { return graph::GetMaxY() >= 0 ? graph::GetMaxY() : graph::MaxScreenHeight - 1; }

uint16_t ButtonBits() {
  return static_cast<uint16_t>((state.buttons[LeftButton].down ? LeftButtonBit : 0) |
                               (state.buttons[RightButton].down ? RightButtonBit : 0));
}

// What a status read reports for `b`, and whether it is down only because of a
// press already over; marks what it reports as seen.
bool ReadButton(Button& b, bool& fromPress) {
  bool reported;
  if (b.unseen && b.shown) {
    reported = false;  // the release between the press seen and this one
    b.held = false;
  } else if (b.unseen) {
    reported = true;
    b.unseen = false;
    b.held = true;
  } else {
    reported = b.down || b.held;
  }
  fromPress = reported && !b.down;
  b.shown = reported;
  return reported;
}

}  // namespace

Vector MouseVector() { return state.vector; }

bool MouseDriverPresent() {
  const Vector v = state.vector;
  if (v.segment == 0 && v.offset == 0) return false;
  return v.firstByte != 0xCF;
}

ResetInfo ResetMouse() {
  if (!MouseDriverPresent()) return ResetInfo{};
  state.pointerCounter = -1;
  state.x = (MaxX() + 1) / 2;
  state.y = (MaxY() + 1) / 2;
  state.wheel = 0;
  for (Button& b : state.buttons) {
    const bool down = b.down;  // the driver forgets presses, not a button held
    b = Button{};
    b.down = down;
  }
  if (!state.attached) return ResetInfo{0, 0};
  return ResetInfo{0xFFFF, 2};
}

void ShowPointer() {
  if (state.pointerCounter < 0) ++state.pointerCounter;
}
void HidePointer() { --state.pointerCounter; }
bool PointerVisible() { return MouseDriverPresent() && state.attached && state.pointerCounter == 0; }

Status MouseStatus() {
  host::Poll();
  Status status{0, state.x, state.y};
  for (int button : {RightButton, LeftButton}) {
    Button& b = state.buttons[button];
    bool fromPress = false;
    if (!ReadButton(b, fromPress)) continue;
    status.buttons |= button == LeftButton ? LeftButtonBit : RightButtonBit;
    if (fromPress) status.x = b.pressX, status.y = b.pressY;
  }
  return status;
}

PressInfo MousePressInfo(int button) {
  host::Poll();
  PressInfo info;
  info.buttons = ButtonBits();
  if (button != LeftButton && button != RightButton) return info;
  Button& b = state.buttons[button];
  info.count = b.presses;
  info.x = b.pressX;
  info.y = b.pressY;
  b.presses = 0;
  return info;
}

bool WheelTurned() {
  host::Poll();
  return state.wheel != 0;
}

int TakeWheelStep() {
  host::Poll();
  const int step = state.wheel > 0 ? 1 : state.wheel < 0 ? -1 : 0;
  state.wheel -= step;
  return step;
}

bool KeyWaiting() {
  host::Poll();
  return state.heldScan >= 0 || !state.keys.empty();
}

uint8_t ReadChar() {
  if (state.heldScan >= 0) {
    auto scanCode = static_cast<uint8_t>(state.heldScan);
    state.heldScan = -1;
    return scanCode;
  }
  host::WaitForInput([] { return !state.keys.empty(); });
  if (state.keys.empty()) return 3;  // the wait gave up: read as Ctrl-Break
  uint16_t key = state.keys.front();
  state.keys.pop_front();
  auto character = static_cast<uint8_t>(key & 0xFF);
  auto scanCode = static_cast<uint8_t>(key >> 8);
  if (character == 0 && scanCode == 0) return 3;  // Ctrl-Break
  if (character == 0) state.heldScan = scanCode;
  return character;
}

void HostKey(uint8_t character, uint8_t scanCode) {
  if (state.keys.size() >= biosBufferKeys) return;
  state.keys.push_back(static_cast<uint16_t>(scanCode << 8 | character));
}

void HostMouseMove(int x, int y) {
  state.x = std::clamp(x, 0, MaxX());
  state.y = std::clamp(y, 0, MaxY());
}

void HostButton(int button, bool down) {
  if (button != LeftButton && button != RightButton) return;
  Button& b = state.buttons[button];
  if (down && !b.down) {
    ++b.presses;
    b.pressX = state.x;
    b.pressY = state.y;
    b.unseen = true;
  }
  b.down = down;
}

void HostWheel(int steps) {
  constexpr int kMostSteps = 16;
  state.wheel = std::clamp(state.wheel + steps, -kMostSteps, kMostSteps);
}

Status HostPointer() { return Status{ButtonBits(), state.x, state.y}; }

bool HostReleaseDue() {
  for (const Button& b : state.buttons)
    if (b.held && !b.down) return true;
  return false;
}

bool HostInputWait() {
  bool changed = false;
  for (Button& b : state.buttons) {
    changed = changed || (b.held && !b.down);
    b.held = false;
  }
  return changed;
}

void HostSetMouse(Vector vector, bool attached) {
  state.vector = vector;
  state.attached = attached;
}

void HostReset() { state = InputState{}; }

bool HostKeyBuffered() { return !state.keys.empty(); }

size_t HostKeyRoom() { return state.keys.size() < biosBufferKeys ? biosBufferKeys - state.keys.size() : 0; }

// Scan codes of the ordinary keys, by character (US layout); 0 when unknown.
uint8_t ScanCodeOf(char c) {
  // clang-format off
  struct Row { const char* plain; const char* shifted; uint8_t firstScan; };
  static const Row rows[] = {
      {"1234567890-=", "!@#$%^&*()_+",  0x02},
      {"qwertyuiop[]", "QWERTYUIOP{}",  0x10},
      {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
      {"\\zxcvbnm,./", "|ZXCVBNM<>?",   0x2B},
  };
  // clang-format on
  switch (c) {
    case ' ': return 0x39;
    case '\r': return 0x1C;
    case 27: return 0x01;
    case 8: return 0x0E;
    case '\t': return 0x0F;
    default: break;
  }
  for (const Row& row : rows)
    for (int i = 0; row.plain[i]; ++i)
      if (row.plain[i] == c || row.shifted[i] == c) return static_cast<uint8_t>(row.firstScan + i);
  return 0;
}

}  // namespace input

// The empty Poll of hosts that take no input outside their waits.
namespace host {
__attribute__((weak)) void Poll() {}
}  // namespace host
