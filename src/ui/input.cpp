// Mouse and keyboard wrappers, the input-wait cycle and the mouse check.
#include "ui/input.h"

#include "platform/machine/input.h"
#include "ui/command.h"
#include "ui/message.h"

namespace ui {

// Hands mouse, keyboard and clock queries to the platform layer and builds the input-wait steps on
// them. The steps pass results on through the shared clickX, clickY, typedChar and PendingCommand,
// and their waits go through WaitUntil, which calls waitHook when one is set.
uint64_t ClockMilliseconds() { return host::Milliseconds(); }

std::function<void()> waitHook;

void MouseHide() { input::HidePointer(); }
void MouseShow() { input::ShowPointer(); }
bool MouseDriverPresent() { return input::MouseDriverPresent(); }
bool MouseReset() { return input::ResetMouse().status != 0; }
bool LeftButtonDown() { return (input::MouseStatus().buttons & input::LeftButtonBit) != 0; }
bool RightButtonDown() { return (input::MouseStatus().buttons & input::RightButtonBit) != 0; }
int LeftPressX() { return input::MousePressInfo(input::LeftButton).x; }
int LeftPressY() { return input::MousePressInfo(input::LeftButton).y; }
int RightPressX() { return input::MousePressInfo(input::RightButton).x; }
int RightPressY() { return input::MousePressInfo(input::RightButton).y; }

bool KeyWaiting() { return input::KeyWaiting(); }
bool WheelTurned() { return input::WheelTurned(); }
int TakeWheelStep() { return input::TakeWheelStep(); }
uint8_t ReadChar() { return input::ReadChar(); }

void WaitForKeyOrPress() {
  MouseShow();
  // Only tests for input; a key stays queued until ReadWaitingKey takes it.
  WaitUntil([] { return KeyWaiting() || LeftButtonDown(); });
  MouseHide();
}

// Runs after a key too, when the position is that of an older press, so BeginRound tests
// LeftButtonDown before using it.
void ReadPressPosition() {
  clickX = static_cast<int16_t>(LeftPressX());
  clickY = static_cast<int16_t>(LeftPressY());
}

bool ReadWaitingKey() {
  // With no key, both variables keep their old values; BeginRound therefore resets them
  // beforehand.
  if (!KeyWaiting()) return false;
  typedChar = ReadChar();
  // F8 arrives as 0 then 66, giving PendingCommand 66; 'A' gives typedChar 65 and PendingCommand
  // 0.
  PendingCommand = typedChar == 0 ? ReadChar() : 0;
  return true;
}

void WaitForRelease() {
  // Returns at once if the button is already up, so rounds ended by a key can call it too.
  WaitUntil([] { return !LeftButtonDown(); });
}

void CheckMouse() {
  // EndGraphicsProgram throws, so the reset below runs only with a driver present. ShowMessage
  // waits for a key alone and thus works without a mouse.
  if (!MouseDriverPresent()) {
    ShowMessage("MOUSE DRIVER NOT FOUND. YOU MUST HAVE", "A MOUSE TO RUN VELTRAND V1.1.");
    EndGraphicsProgram(1);
  }
  if (!MouseReset()) {
    ShowMessage("MOUSE NOT ATTACHED. YOU MUST HAVE A MOUSE", "TO RUN VELTRAND V1.1");
    EndGraphicsProgram(1);
  }
}

}  // namespace ui
