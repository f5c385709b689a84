// Mouse and keyboard for the screens: thin wrappers over the mouse driver and
// the BIOS keyboard, the mouse check of start-up, and the steps of the
// input-wait cycle:
//
//   WaitForKeyOrPress();          // pointer shown, wait, pointer hidden
//   ReadPressPosition();          // clickX, clickY := last left press
//   if (LeftButtonDown()) { TranslateClick(); ...own buttons...; }
//   ReadWaitingKey();             // typedChar, PendingCommand
//   ...act...; WaitForRelease();
//
// Screens and dialogs do not call the steps one by one: ui/round.h puts them
// together into the one round they all run.
#pragma once

#include <functional>

#include "platform/host/host.h"

namespace ui {

// ---- mouse driver, one service call each ----
void MouseHide();
void MouseShow();
bool MouseDriverPresent();  // false for a 0:0 vector or one pointing at IRET
bool MouseReset();          // true when the driver reports a mouse; hides the pointer
bool LeftButtonDown();
bool RightButtonDown();
int LeftPressX();  // position of the last left-button press
int LeftPressY();
int RightPressX();  // position of the last right-button press
int RightPressY();

// ---- keyboard ----
bool KeyWaiting();

// ---- the mouse wheel ----
bool WheelTurned();    // steps of the wheel wait to be taken
int TakeWheelStep();   // the next: +1 towards the user, -1 away, 0 none
uint8_t ReadChar();  // an extended key reads as 0, then its scan code

// ---- waiting ----
// Called whenever a wait finds its condition false, before the input moves
// on; the scripted harness uses it to feed its next command. Empty by default.
extern std::function<void()> waitHook;

// Returns when `done` holds; every wait of the program for a key, a button or
// a release comes through here.
template <typename Condition> void WaitUntil(Condition done) {
  host::WaitForInput([&] {
    if (done()) return true;
    if (waitHook) waitHook();
    return static_cast<bool>(done());
  });
}

// Milliseconds of the host's clock since the program started (virtual on the
// headless host): how long a screen's own work has taken.
uint64_t ClockMilliseconds();

// Cycle steps 1 to 3: pointer shown, wait for a key or a left press, pointer hidden.
void WaitForKeyOrPress();
// Cycle step 5: clickX, clickY := position of the last left press.
void ReadPressPosition();
// Cycle step 7: when a key is waiting, typedChar := ReadChar and, after a 0,
// PendingCommand := the scan code (else PendingCommand := 0). Returns whether
// a key was read.
bool ReadWaitingKey();
// Waits while the left button is down, so one press makes one action.
void WaitForRelease();

// The start-up mouse check: a message box and the end of the program (exit
// code 0) when there is no driver or no mouse; else returns, pointer hidden.
void CheckMouse();

}  // namespace ui
