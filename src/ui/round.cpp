// One round of an input loop, the keys every screen shares, and the loop of
// rounds.
#include "ui/round.h"

#include "ui/command.h"
#include "ui/controls.h"
#include "ui/input.h"
#include "ui/message.h"

namespace ui {

void (*printScreen)() = nullptr;

namespace {

bool OnMenuBar(int y) { return y <= controls.menu[kMenuUtil].y2; }

bool TakesWheel(const RoundRules& rules) { return rules.wheelAway != 0 || rules.wheelTowards != 0; }

// The wait of a round: a key or a left press, and by the rules a right press or the wheel.
void WaitForRoundInput(const RoundRules& rules) {
  const bool right = rules.rightPress != nullptr;
  const bool wheel = TakesWheel(rules);
  if (!right && !wheel) {
    WaitForKeyOrPress();
    return;
  }
  MouseShow();
  WaitUntil([&] {
    return KeyWaiting() || LeftButtonDown() || (right && RightButtonDown()) || (wheel && WheelTurned());
  });
  MouseHide();
}

// One step of the wheel as the key the rules give it (typedChar 0, as for an
// extended key); false when the wheel has not turned.
bool ReadWheelStep(const RoundRules& rules) {
  const int step = TakeWheelStep();
  const uint8_t key = step < 0 ? rules.wheelAway : step > 0 ? rules.wheelTowards : 0;
  if (key == 0) return false;
  typedChar = 0;
  PendingCommand = key;
  return true;
}

void Translate(ClickTranslation translation) {
  if (translation == ClickTranslation::everyPress ||
      (translation == ClickTranslation::menuBarOnly && OnMenuBar(clickY))) {
    TranslateClick();
  }
}

}  // namespace

RoundInput BeginRound(const RoundRules& rules, const std::function<bool()>& ownClick) {
  WaitForRoundInput(rules);
  // A command or character of an earlier round must not act again.
  PendingCommand = 0;
  typedChar = kNothingTyped;
  ReadPressPosition();
  RoundInput input;
  input.clicked = LeftButtonDown();
  if (input.clicked) {
    Translate(rules.translation);
    if (ownClick && ownClick()) {
      WaitForRelease();
      input.over = true;
      return input;
    }
  } else if (rules.rightPress != nullptr && RightButtonDown()) {
    rules.rightPress();
  }
  input.keyed = ReadWaitingKey();
  if (!TakesWheel(rules)) {
    while (TakeWheelStep() != 0) {
    }  // turned where it means nothing: not kept for a later round
  } else if (!input.keyed && !input.clicked) {
    input.keyed = ReadWheelStep(rules);
  }
  return input;
}

SharedKey ActOnScreenKey(uint8_t key, const ScreenKeys& keys) {
  if (key == kKeyF8) {
    if (!keys.prints) {
      ShowMessageWaitAny("THIS SCREEN DOES NOT PRINT.", "");
    } else if (printScreen != nullptr) {
      printScreen();
    }
    return SharedKey::stay;
  }
  if (key != 0 && key == keys.ownKey) return SharedKey::stay;
  return IsScreenKey(key) ? SharedKey::leave : SharedKey::notShared;
}

void RunInputLoop(bool (*round)(), AfterRound after) {
  for (;;) {
    const bool leave = round();
    if (after == AfterRound::released) WaitForRelease();
    if (leave) return;
  }
}

}  // namespace ui
