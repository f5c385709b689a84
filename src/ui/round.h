// One round of a screen's or dialog's input loop, and the keys every screen
// shares. A round is the cycle of ui/input.h in one call:
//
//   ui::BeginRound(rules, ownClick);   // wait; clear the command and the typed
//                                      // character; the press; the key
//   switch (ui::ActOnScreenKey(ui::PendingCommand, keys)) { ... }  // F8, screen keys
//   ...the screen's own keys and letters...
//
// and a loop of rounds ends every round with the left button up, so that one
// press acts once (RunInputLoop). BeginRound acts on nothing itself, and
// ActOnScreenKey only on F8 and the keys that select a screen: every other key
// and click is the screen's own.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/command.h"

namespace ui {

// typedChar at the start of every round, before a key is read: the digit 0,
// which is no entry of any menu and no letter of any screen, so a round in
// which no key was read (a press let go before it was looked at, say) chooses
// nothing, and a character of an earlier round cannot act again.
inline constexpr uint8_t kNothingTyped = '0';

// Which left-button presses of a round go through TranslateClick.
enum class ClickTranslation {
  everyPress,   // the menu bar and the shared buttons react (every screen, the printer list)
  menuBarOnly,  // only a press on the menu bar; the screen takes every other one (CRIT)
  none,         // the menu bar is covered by a title and does not react (the colour-set and port menus)
};

struct RoundRules {
  ClickTranslation translation = ClickTranslation::everyPress;
  // When set, a right-button press also ends the wait, and a right press
  // without the left button is given to it (the CRIT screen's lower limits).
  void (*rightPress)() = nullptr;
  // The keys a step of the mouse wheel stands for, away from the user and
  // towards; a round without them throws turns of the wheel away.
  uint8_t wheelAway = 0, wheelTowards = 0;
};

// The rules of a screen that pages: every press translated, the wheel PgUp and PgDn.
inline constexpr RoundRules kWheelPages{ClickTranslation::everyPress, nullptr, kKeyPgUp, kKeyPgDn};

// What the start of a round found.
struct RoundInput {
  bool clicked = false;  // the left button was still down after the wait: a click
  bool keyed = false;    // a key was read into typedChar and PendingCommand
  bool over = false;     // the screen's own test took the click; the round is over
};

// Steps 1 to 7 of the cycle: pointer shown, wait for a key or a left press
// (or a right press or a turn of the wheel, see RoundRules), pointer hidden; PendingCommand := 0 and
// typedChar := kNothingTyped; clickX, clickY := the last left press. For a
// click: TranslateClick by the rules, then `ownClick` (the screen's own
// buttons, with clickX and clickY). When `ownClick` returns true it has used
// the press up: the round waits for the release and is over, no key is read.
// Else a waiting key is read; with none, one step of the wheel reads as its
// key (typedChar 0, PendingCommand the key), as if that key had been pressed.
RoundInput BeginRound(const RoundRules& rules = {}, const std::function<bool()>& ownClick = {});

// What F8 and the screen keys do on a screen.
struct ScreenKeys {
  uint8_t ownKey = 0;   // the screen's own key, which does nothing; 0 when every screen key leaves (LIST)
  bool prints = false;  // F8 prints the screen; else "THIS SCREEN DOES NOT PRINT."
};

enum class SharedKey {
  notShared,  // no key of the shared ones: the screen acts on it
  stay,       // F8 was answered, or the screen's own key: the next round
  leave,      // a key that selects another screen: PendingCommand holds it
};

// The keys every screen shares: F8 prints the screen (through printScreen) or
// says that it does not print; the screen's own key does nothing; F1 to F9
// but F8 leave.
SharedKey ActOnScreenKey(uint8_t key, const ScreenKeys& keys);

// The print-screen command F8 runs on a screen that prints; registered by
// printing when the printer library starts (ui knows nothing of printers).
// Empty: F8 does nothing.
extern void (*printScreen)();

// How a loop of rounds leaves the left button between rounds.
enum class AfterRound {
  released,   // every round ends with the button up, leaving included, so a
              // press (also one that closed a message box) acts once
  leftAlone,  // the round waits for the releases it needs itself (CRIT, whose
              // keyboard editing leaves a press for the next round)
};

// A screen's input loop: runs `round` again and again until it returns true,
// which leaves the screen.
void RunInputLoop(bool (*round)(), AfterRound after = AfterRound::released);

}  // namespace ui
