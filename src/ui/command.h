// The command protocol: a key press or a click becomes a `PendingCommand` byte
// (the extended-key scan code of the key), which the screens test and the main
// loop dispatches on.
#pragma once

#include <cstdint>

namespace ui {

// Key codes of `PendingCommand` (BIOS scan codes of the extended keys).
// clang-format off
inline constexpr uint8_t kKeyF1       = 0x3B;  // LIST screen
inline constexpr uint8_t kKeyF2       = 0x3C;  // PLOT screen
inline constexpr uint8_t kKeyF3       = 0x3D;  // STAT screen
inline constexpr uint8_t kKeyF4       = 0x3E;  // CRIT screen
inline constexpr uint8_t kKeyF5       = 0x3F;  // PAGE screen
inline constexpr uint8_t kKeyF6       = 0x40;  // INDS screen
inline constexpr uint8_t kKeyF7       = 0x41;  // TAG screen
inline constexpr uint8_t kKeyF8       = 0x42;  // print the current screen, never dispatched
inline constexpr uint8_t kKeyF9       = 0x43;  // UTIL menu
inline constexpr uint8_t kKeyF10      = 0x44;  // selects nothing
inline constexpr uint8_t kKeyUp       = 0x48;
inline constexpr uint8_t kKeyDown     = 0x50;
inline constexpr uint8_t kKeyLeft     = 0x4B;
inline constexpr uint8_t kKeyRight    = 0x4D;
inline constexpr uint8_t kKeyPgUp     = 0x49;  // also the B button
inline constexpr uint8_t kKeyPgDn     = 0x51;  // also the F button
inline constexpr uint8_t kKeyHome     = 0x47;
inline constexpr uint8_t kKeyEnd      = 0x4F;
inline constexpr uint8_t kKeyCtrlPgUp = 132;
inline constexpr uint8_t kKeyCtrlPgDn = 118;
inline constexpr uint8_t kNumberClick = 0xFD;  // a click in the number column
// clang-format on

// Command state. Global because every screen reads and writes it through the
// protocol; the main loop reads PendingCommand and exitRequested.
extern uint8_t PendingCommand;  // scan code of the last extended key or click command; 0 = none
extern uint8_t typedChar;       // character of the last ordinary key; 0 after an extended key
extern int16_t clickX;          // x of the last left-button press, screen pixels
extern int16_t clickY;          // y of the last left-button press, screen pixels
extern uint8_t clickMissed;     // 1 when the last translated click hit no known control
extern uint8_t exitRequested;   // 1 once EXIT PROGRAM was chosen

// Turns a left-button press at (x, y) into PendingCommand / typedChar /
// clickMissed, testing the menu bar, the back and forward buttons, the number
// column and the plot-option groups in that order. Stores (x, y) in clickX/Y.
void TranslateClickAt(int x, int y);

// TranslateClickAt for the position of the last left-button press.
void TranslateClick();

// True for a key that selects a screen: F1..F9 except F8, which prints.
inline bool IsScreenKey(uint8_t key) { return key >= kKeyF1 && key <= kKeyF9 && key != kKeyF8; }

// Resets the command state to its start-up values.
void ResetCommandState();

}  // namespace ui
