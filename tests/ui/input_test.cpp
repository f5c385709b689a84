// The input cycle's key reading and the mouse check.
#include "ui/input.h"

#include <gtest/gtest.h>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "tests/ui/ui_fixture.h"
#include "ui/command.h"
#include "ui/message.h"

namespace {

// Feeds keys, presses and mouse states to the headless host and checks what the input functions
// make of them. Results come back through globals in ui: a key ends up in typedChar and
// PendingCommand, a press in clickX and clickY. The events are queued first and then taken in by a
// wait.
class InputTest : public uitest::ToolkitTest {};

TEST_F(InputTest, ReadWaitingKeySplitsOrdinaryAndExtendedKeys) {
  struct Case {
    uint8_t character, scanCode;
    uint8_t typedChar, pendingCommand;
  };
  const Case cases[] = {
      {'a', 0x1E, 'a', 0},      // ordinary key: its character, no command
      {0, 0x3C, 0, 0x3C},       // F2: 0, then its scan code
      {0, 0x51, 0, 0x51},       // PgDn
      {13, 0x1C, 13, 0},        // Enter
  };
  for (const Case& c : cases) {
    // 0x77 differs from every expected value, so a variable that ReadWaitingKey failed to write
    // would show, even where 0 is expected.
    ui::PendingCommand = 0x77;
    ui::typedChar = 0x77;
    headless::QueueKey(c.character, c.scanCode);
    // ReadWaitingKey does not wait itself but returns false when no key is there, so the queued
    // key must have arrived first.
    ui::WaitUntil([] { return ui::KeyWaiting(); });
    EXPECT_TRUE(ui::ReadWaitingKey());
    EXPECT_EQ(ui::typedChar, c.typedChar) << int(c.scanCode);
    EXPECT_EQ(ui::PendingCommand, c.pendingCommand) << int(c.scanCode);
  }
  ui::PendingCommand = 0x77;
  EXPECT_FALSE(ui::ReadWaitingKey());  // nothing waiting: nothing changes
  EXPECT_EQ(ui::PendingCommand, 0x77);
}

TEST_F(InputTest, PressPositionIsTheLastLeftPress) {
  headless::QueuePress(123, 45);
  ui::WaitForKeyOrPress();
  EXPECT_TRUE(ui::LeftButtonDown());
  ui::ReadPressPosition();
  EXPECT_EQ(ui::clickX, 123);
  EXPECT_EQ(ui::clickY, 45);
  headless::QueueRelease(200, 200);
  ui::WaitForRelease();
  EXPECT_FALSE(ui::LeftButtonDown());
}

TEST_F(InputTest, MouseCheckEndsTheProgramWithoutADriverOrMouse) {
  struct Case {
    headless::Mouse mouse;
    const char* line1;
  };
  const Case cases[] = {
      {headless::Mouse::NoDriver, "MOUSE DRIVER NOT FOUND. YOU MUST HAVE"},
      {headless::Mouse::IretVector, "MOUSE DRIVER NOT FOUND. YOU MUST HAVE"},  // a bare IRET is no driver
      {headless::Mouse::NotAttached, "MOUSE NOT ATTACHED. YOU MUST HAVE A MOUSE"},
  };
  for (const Case& c : cases) {
    // Graphics start anew for each case, because the check has closed them by the time it ends the
    // program.
    uitest::StartGraphics(graph::VGA);
    headless::SetMouse(c.mouse);
    headless::QueueChar(' ');
    // Stays -1 if CheckMouse returns without throwing, which then fails the comparison with 1.
    int code = -1;
    try {
      ui::CheckMouse();
    } catch (const ui::ProgramEnded& ended) {
      code = ended.exitCode;
    }
    EXPECT_EQ(code, 1);
    const std::vector<std::string> texts = headless::TextsDrawn();
    // Stops here when nothing was drawn, since texts[0] would then read past the end.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], c.line1);
    EXPECT_FALSE(graph::GraphActive());
  }
}

TEST_F(InputTest, MouseCheckPassesWithAMouse) {
  EXPECT_NO_THROW(ui::CheckMouse());
  EXPECT_TRUE(headless::TextsDrawn().empty());
}

}  // namespace
