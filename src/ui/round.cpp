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

void WaitForKeyOrEitherPress() {
  MouseShow();
  WaitUntil([] { return KeyWaiting() || LeftButtonDown() || RightButtonDown(); });
  MouseHide();
}

void Translate(ClickTranslation translation) {
  if (translation == ClickTranslation::everyPress ||
      (translation == ClickTranslation::menuBarOnly && OnMenuBar(clickY))) {
    TranslateClick();
  }
}

}  // namespace

RoundInput BeginRound(const RoundRules& rules, const std::function<bool()>& ownClick) {
  if (rules.rightPress != nullptr) {
    WaitForKeyOrEitherPress();
  } else {
    WaitForKeyOrPress();
  }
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
