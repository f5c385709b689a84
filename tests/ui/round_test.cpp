// The one input round: what it clears, which presses it translates, the
// screen's own click, the right button; the keys every screen shares; and the
// loop that ends each round with the button up.
#include "ui/round.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "tests/ui/ui_fixture.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/input.h"

namespace {

class RoundTest : public uitest::ToolkitTest {
 protected:
  void TearDown() override {
    ui::printScreen = nullptr;
    uitest::ToolkitTest::TearDown();
  }
};

// Middle of a button.
int MidX(const ui::Button& b) { return (b.x1 + b.x2) / 2; }
int MidY(const ui::Button& b) { return (b.y1 + b.y2) / 2; }

bool Drawn(const std::string& text) {
  const std::vector<std::string> texts = headless::TextsDrawn();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(RoundTest, ARoundStartsWithNoCommandAndNothingTyped) {
  // What an earlier round left must not act again: a press that nothing
  // translates (the colour-set menu covers the bar) and no key leave the
  // command empty and no digit typed.
  ui::PendingCommand = ui::kKeyF3;
  ui::typedChar = '1';
  const ui::Button& plot = ui::controls.menu[ui::kMenuPlot];
  headless::QueuePress(MidX(plot), MidY(plot));
  const ui::RoundInput input = ui::BeginRound({ui::ClickTranslation::none});
  EXPECT_TRUE(input.clicked);
  EXPECT_FALSE(input.keyed);
  EXPECT_EQ(ui::PendingCommand, 0);
  EXPECT_EQ(ui::typedChar, ui::kNothingTyped);
  EXPECT_EQ(ui::clickX, MidX(plot));  // the press position is read all the same
  EXPECT_EQ(ui::clickY, MidY(plot));
}

TEST_F(RoundTest, TheRulesSayWhichPressesAreTranslated) {
  const ui::Controls& c = ui::controls;
  struct Case {
    const char* what;
    ui::ClickTranslation translation;
    const ui::Button& at;
    uint8_t command;  // PendingCommand after the round
  };
  const Case cases[] = {
      {"every press, menu bar", ui::ClickTranslation::everyPress, c.menu[ui::kMenuStat], ui::kKeyF3},
      {"every press, B", ui::ClickTranslation::everyPress, c.back, ui::kKeyPgUp},
      {"menu bar only, menu bar", ui::ClickTranslation::menuBarOnly, c.menu[ui::kMenuStat], ui::kKeyF3},
      {"menu bar only, B", ui::ClickTranslation::menuBarOnly, c.back, 0},
      {"none, menu bar", ui::ClickTranslation::none, c.menu[ui::kMenuStat], 0},
  };
  for (const Case& k : cases) {
    headless::QueuePress(MidX(k.at), MidY(k.at));
    int own = 0;
    const ui::RoundInput input = ui::BeginRound({k.translation}, [&own] {
      ++own;
      return false;
    });
    EXPECT_TRUE(input.clicked) << k.what;
    EXPECT_EQ(own, 1) << k.what << ": the screen's own buttons see every click";
    EXPECT_EQ(ui::PendingCommand, k.command) << k.what;
    headless::QueueRelease(0, 0);
    ui::WaitForRelease();
  }
}

TEST_F(RoundTest, AClickTheScreenUsesUpEndsTheRoundAfterItsRelease) {
  // A key arrives with the press; the click is taken, the round waits for the
  // release and leaves the key for the next round.
  headless::QueuePress(100, 200);
  headless::QueueChar('x');
  headless::WithPrevious();
  headless::QueueRelease(100, 200);
  const ui::RoundInput input = ui::BeginRound({}, [] { return ui::clickX == 100; });
  EXPECT_TRUE(input.over);
  EXPECT_FALSE(input.keyed);
  EXPECT_FALSE(ui::LeftButtonDown());
  EXPECT_TRUE(ui::KeyWaiting());

  const ui::RoundInput next = ui::BeginRound();
  EXPECT_FALSE(next.clicked);
  EXPECT_TRUE(next.keyed);
  EXPECT_EQ(ui::typedChar, 'x');
}

TEST_F(RoundTest, ARightPressEndsTheWaitOnlyWhereTheRoundTakesIt) {
  static int rightPresses = 0;
  rightPresses = 0;
  void (*count)() = [] { ++rightPresses; };

  headless::QueuePress(300, 300, 1);
  const ui::RoundInput taken = ui::BeginRound({ui::ClickTranslation::menuBarOnly, count});
  EXPECT_EQ(rightPresses, 1);
  EXPECT_FALSE(taken.clicked);
  headless::QueueRelease(300, 300, 1);
  ui::WaitUntil([] { return !ui::RightButtonDown(); });

  // Without a right-press rule the round waits on for a key or a left press.
  headless::QueuePress(300, 300, 1);
  headless::QueueChar('a');
  const ui::RoundInput ignored = ui::BeginRound();
  EXPECT_EQ(rightPresses, 1);
  EXPECT_TRUE(ignored.keyed);
  EXPECT_EQ(ui::typedChar, 'a');
}

TEST_F(RoundTest, TheSharedKeys) {
  static int prints = 0;
  prints = 0;
  ui::printScreen = [] { ++prints; };
  const ui::ScreenKeys stat{ui::kKeyF3, true};
  const ui::ScreenKeys list{0, true};
  const ui::ScreenKeys tag{ui::kKeyF7, false};
  struct Case {
    uint8_t key;
    const ui::ScreenKeys& keys;
    ui::SharedKey outcome;
    int prints;  // prints so far
  };
  // clang-format off
  const Case cases[] = {
    {ui::kKeyF8,  stat, ui::SharedKey::stay,      1},  // a screen that prints
    {ui::kKeyF3,  stat, ui::SharedKey::stay,      1},  // its own key: nothing
    {ui::kKeyF1,  stat, ui::SharedKey::leave,     1},
    {ui::kKeyF9,  stat, ui::SharedKey::leave,     1},
    {ui::kKeyF1,  list, ui::SharedKey::leave,     1},  // LIST: F1 leaves too
    {ui::kKeyF10, stat, ui::SharedKey::notShared, 1},  // selects nothing
    {ui::kKeyPgUp, stat, ui::SharedKey::notShared, 1},
    {0,           list, ui::SharedKey::notShared, 1},  // no command
    {ui::kKeyF7,  tag,  ui::SharedKey::stay,      1},
    {ui::kKeyF2,  tag,  ui::SharedKey::leave,     1},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(ui::ActOnScreenKey(c.key, c.keys), c.outcome) << int(c.key);
    EXPECT_EQ(prints, c.prints) << int(c.key);
  }
  EXPECT_FALSE(Drawn("THIS SCREEN DOES NOT PRINT."));

  // A screen that does not print says so, in a box any key closes.
  headless::QueueChar(' ');
  EXPECT_EQ(ui::ActOnScreenKey(ui::kKeyF8, tag), ui::SharedKey::stay);
  EXPECT_EQ(prints, 1);
  EXPECT_TRUE(Drawn("THIS SCREEN DOES NOT PRINT."));
}

TEST_F(RoundTest, ALoopOfRoundsEndsEachRoundWithTheButtonUp) {
  // A round that leaves with the button still down: the loop waits for the
  // release, unless the screen looks after its presses itself.
  for (ui::AfterRound after : {ui::AfterRound::released, ui::AfterRound::leftAlone}) {
    headless::QueuePress(100, 200);
    headless::QueueRelease(100, 200);
    ui::RunInputLoop([] {
      ui::BeginRound();
      return true;
    }, after);
    EXPECT_EQ(ui::LeftButtonDown(), after == ui::AfterRound::leftAlone);
    headless::Reset();
    uitest::StartGraphics(graph::VGA);
  }
}

}  // namespace
