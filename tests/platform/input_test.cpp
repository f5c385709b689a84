// The BIOS keyboard and the mouse driver services, fed by the headless host's queue.
#include "platform/machine/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/graph/graph.h"
#include "platform/host/host.h"
#include "platform/host/headless/headless.h"

namespace {

// Checks what a program sees of the keyboard and mouse after the host has fed them. Most tests
// queue events on the headless host, let waits deliver them, and then query the input services;
// the buffer and quick-press tests call the Host functions directly and so bypass the queue. The
// keyboard part follows a key from the queue into the BIOS buffer and out through ReadChar. The
// mouse part covers driver detection, press counts, the pointer's visibility, and presses that are
// already released when the program looks. All of this state is shared, so the fixture resets it
// around each test.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    int driver = graph::Detect, mode = 0;
    graph::InitGraph(driver, mode, "");
  }
  void TearDown() override { headless::Reset(); }

  // Delivers everything queued, as waits would.
  static void DeliverAll() {
    while (headless::PendingEvents() > 0) host::InputWaitStep();
  }
};

// ---- keyboard ----

struct KeyCase {
  const char* name;
  uint8_t character, scanCode;      // what the BIOS buffer holds
  // One entry for a key with a character, two for an extended key: F1 is held as 0 and 0x3B and
  // reads as 0, then 0x3B. CtrlBreak is held as 0 and 0 but reads as the single value 3.
  std::vector<uint8_t> reads;       // what ReadChar returns, call by call
};

class KeyTest : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, ReadCharGivesTheCharacterOrZeroThenTheScanCode) {
  const KeyCase& c = GetParam();
  headless::QueueKey(c.character, c.scanCode);
  EXPECT_FALSE(input::KeyWaiting()) << "nothing is delivered before a wait";
  DeliverAll();
  for (size_t i = 0; i < c.reads.size(); ++i) {
    // Checked before the second read of an extended key too: after the 0 of F1 the scan code is
    // still owed, and that must count as a key waiting.
    EXPECT_TRUE(input::KeyWaiting()) << "before read " << i;
    EXPECT_EQ(input::ReadChar(), c.reads[i]) << "read " << i;
  }
  EXPECT_FALSE(input::KeyWaiting());
}

// clang-format off
const KeyCase keyCases[] = {
    KeyCase{"LetterA",    'a', 0x1E, {'a'}},
    KeyCase{"CapitalC",   'C', 0x2E, {'C'}},
    KeyCase{"Digit7",     '7', 0x08, {'7'}},
    KeyCase{"Enter",       13, 0x1C, {13}},
    KeyCase{"Esc",         27, 0x01, {27}},
    KeyCase{"Backspace",    8, 0x0E, {8}},
    KeyCase{"CtrlC",        3, 0x2E, {3}},
    KeyCase{"CtrlBreak",    0, 0x00, {3}},
    KeyCase{"F1",           0, 0x3B, {0, 0x3B}},
    KeyCase{"F10",          0, 0x44, {0, 0x44}},
    KeyCase{"Up",           0, 0x48, {0, 0x48}},
    KeyCase{"Down",         0, 0x50, {0, 0x50}},
    KeyCase{"Left",         0, 0x4B, {0, 0x4B}},
    KeyCase{"Right",        0, 0x4D, {0, 0x4D}},
    KeyCase{"PgUp",         0, 0x49, {0, 0x49}},
    KeyCase{"PgDn",         0, 0x51, {0, 0x51}},
    KeyCase{"CtrlPgUp",     0, 132,  {0, 132}},
    KeyCase{"CtrlPgDn",     0, 118,  {0, 118}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The click is two events, so five are queued. With no key in the buffer, ReadChar itself waits
// and takes the move, the press, the release and 'x', leaving only 'y'. The mouse events it passes
// still reach the driver, so the press is counted.
TEST_F(InputTest, ReadCharWaitsForTheNextKeyPastMouseEvents) {
  headless::QueueMove(5, 5);
  headless::QueueClick(10, 10);
  headless::QueueChar('x');
  headless::QueueChar('y');
  EXPECT_EQ(input::ReadChar(), 'x');
  EXPECT_EQ(headless::PendingEvents(), 1u) << "the wait stops at the key it needed";
  EXPECT_EQ(input::MousePressInfo(input::LeftButton).count, 1);
}

TEST_F(InputTest, QueueCharUsesTheKeysScanCode) {
  EXPECT_EQ(input::ScanCodeOf('c'), 0x2E);
  EXPECT_EQ(input::ScanCodeOf('C'), 0x2E);
  EXPECT_EQ(input::ScanCodeOf('1'), 0x02);
  EXPECT_EQ(input::ScanCodeOf('?'), 0x35);
  EXPECT_EQ(input::ScanCodeOf(' '), 0x39);
  EXPECT_EQ(input::ScanCodeOf('\r'), 0x1C);
}

TEST_F(InputTest, TheBiosBufferHoldsFifteenKeys) {
  // HostKey fills the buffer directly, without a wait. The BIOS buffer is a ring of 16 entries
  // with one kept free to tell full from empty, so of the 20 keys 'a' to 't' the first 15, 'a' to
  // 'o', are kept and the last five are dropped.
  for (int i = 0; i < 20; ++i) input::HostKey(static_cast<uint8_t>('a' + i), 0);
  int read = 0;
  while (input::KeyWaiting()) {
    EXPECT_EQ(input::ReadChar(), 'a' + read);
    ++read;
  }
  EXPECT_EQ(read, 15);
}

// ---- mouse ----

struct MouseCase {
  const char* name;
  headless::Mouse setup;
  bool driverPresent;
  // Separate from driverPresent because a driver can be loaded without a mouse: NotAttached passes
  // the presence check, yet its reset reports 0.
  uint16_t resetStatus;
};

class MouseSetupTest : public InputTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseSetupTest, ThePresenceCheckAndTheResetReportTheDriver) {
  headless::SetMouse(GetParam().setup);
  EXPECT_EQ(input::MouseDriverPresent(), GetParam().driverPresent);
  EXPECT_EQ(input::ResetMouse().status, GetParam().resetStatus);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Setups, MouseSetupTest, ::testing::Values(
    MouseCase{"Attached",    headless::Mouse::Attached,    true,  0xFFFF},
    MouseCase{"NoDriver",    headless::Mouse::NoDriver,    false, 0},
    MouseCase{"IretVector",  headless::Mouse::IretVector,  false, 0},
    MouseCase{"NotAttached", headless::Mouse::NotAttached, true,  0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(InputTest, IretVectorIsSeenThroughTheVector) {
  headless::SetMouse(headless::Mouse::IretVector);
  input::Vector v = input::MouseVector();
  // A vector that is not null does not prove a driver. 0xCF is the x86 IRET instruction, so this
  // handler returns at once, and the presence check has to look at the first byte as well as the
  // address.
  EXPECT_NE(v.segment, 0);
  EXPECT_EQ(v.firstByte, 0xCF);
}

// One row: events to deliver, then what the services report.
struct PressCase {
  const char* name;
  std::vector<headless::Event> events;
  int button;              // queried with the press-information service
  uint16_t count;          // presses since the last query
  int x, y;                // position of the last press
  uint16_t buttons;        // state now
  // Differs from `buttons` when a press has come and gone before the program looked: OneClick has
  // 0 for the state now but 1 here.
  uint16_t firstRead;      // what the first status read after them reports
};

// The fields are filled by position, so these helpers depend on the order of the members in
// headless::Event. Button 0 is the left one and 1 the right, which the status reports as bits 1
// and 2.
headless::Event Press(int x, int y, int b = 0) { return {headless::Event::Kind::Press, 0, 0, b, x, y, false}; }
headless::Event Release(int x, int y, int b = 0) { return {headless::Event::Kind::Release, 0, 0, b, x, y, false}; }
headless::Event Move(int x, int y) { return {headless::Event::Kind::Move, 0, 0, 0, x, y, false}; }
headless::Event Key(uint8_t c) { return {headless::Event::Kind::Key, c, 0, 0, 0, 0, false}; }

class PressInfoTest : public InputTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressInfoTest, ReportsCountAndPositionOfTheLastPress) {
  const PressCase& c = GetParam();
  input::ResetMouse();
  for (const auto& e : c.events) headless::Queue(e);
  DeliverAll();
  // Queried before the first status read, to show that asking for press information does not use
  // up an unseen press. For TwoClicks it gives count 2 at (3, 4) with buttons 0, and the status
  // read after it still reports 1.
  input::PressInfo info = input::MousePressInfo(c.button);
  EXPECT_EQ(info.count, c.count);
  EXPECT_EQ(info.x, c.x);
  EXPECT_EQ(info.y, c.y);
  EXPECT_EQ(info.buttons, c.buttons);
  EXPECT_EQ(input::MouseStatus().buttons, c.firstRead) << "a press not seen yet reads as down";
  info = input::MousePressInfo(c.button);
  EXPECT_EQ(info.count, 0) << "the count clears when read";
  EXPECT_EQ(info.x, c.x) << "the position stays";
}

// clang-format off
const PressCase pressCases[] = {
    PressCase{"NoPress",          {Move(30, 40)},                                      0, 0, 0,   0,   0, 0},
    PressCase{"OneClick",         {Press(10, 20), Release(10, 20)},                    0, 1, 10,  20,  0, 1},
    PressCase{"Held",             {Press(10, 20)},                                     0, 1, 10,  20,  1, 1},
    PressCase{"PressThenDrag",    {Press(10, 20), Move(50, 60)},                       0, 1, 10,  20,  1, 1},
    PressCase{"ReleasedElsewhere",{Press(10, 20), Release(90, 90)},                    0, 1, 10,  20,  0, 1},
    PressCase{"TwoClicks",        {Press(1, 2), Release(1, 2), Press(3, 4), Release(3, 4)}, 0, 2, 3, 4, 0, 1},
    PressCase{"RightIsSeparate",  {Press(5, 6, 1), Release(5, 6, 1)},                  0, 0, 0,   0,   0, 2},
    PressCase{"RightClick",       {Press(5, 6, 1), Release(5, 6, 1)},                  1, 1, 5,   6,   0, 2},
    PressCase{"BothHeld",         {Press(5, 6, 1), Press(7, 8, 0)},                    0, 1, 7,   8,   3, 3},
    PressCase{"KeysDoNotCount",   {Key('a'), Press(2, 2), Key('b')},                   0, 1, 2,   2,   1, 1},
    PressCase{"ClampedToScreen",  {Press(9999, -5)},                                   0, 1, 639, 0,   1, 1},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Presses, PressInfoTest, ::testing::ValuesIn(pressCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A press and its release that reach the driver together (a touchpad's tap)
// read as a press held until the program next waits for input. Steps: 'P' and
// 'U' press and release `button` at (x, y) as a host feeds them between two
// reads, 'S' a status read that must report `buttons` at (x, y), 'W' the program
// waits for input, 'H' the host reads the pointer, '0' a reset of the driver.
struct ReadStep {
  char op;
  uint16_t buttons = 0;  // S, H: expected state; P, U: the button (0 left, 1 right)
  int x = 0, y = 0;
};
struct QuickPressCase {
  const char* name;
  std::vector<ReadStep> steps;
};

class QuickPressTest : public InputTest, public ::testing::WithParamInterface<QuickPressCase> {};

// In the first case the press at (10, 20) and the release at (90, 90) both arrive before a read.
// Both reads then give button 1 at (10, 20), the place of the press; after the wait the read gives
// 0 at (90, 90). In SecondTapShowsTheReleaseFirst no wait separates the taps, so one read reports
// 0 before the new press shows as 1, and the program can tell two presses apart.
TEST_P(QuickPressTest, StatusReadsSeeEveryPressOnce) {
  input::ResetMouse();
  int i = 0;
  for (const ReadStep& step : GetParam().steps) {
    SCOPED_TRACE(::testing::Message() << "step " << i++ << " '" << step.op << "'");
    switch (step.op) {
      case 'P':
      case 'U':
        // The move comes first so that the button change is recorded at the step's own position
        // and not at the previous one.
        input::HostMouseMove(step.x, step.y);
        input::HostButton(step.buttons, step.op == 'P');
        break;
      // A wait ends the held reading only if the program has already seen the press.
      // AWaitBeforeTheReadKeepsTheTap waits before it reads, and the read must still report 1.
      case 'W': input::HostInputWait(); break;
      case '0': input::ResetMouse(); break;
      case 'S':
      case 'H': {
        // MouseStatus marks a press as seen, so reading it affects later steps. HostPointer gives
        // the real state and changes nothing: after a tap it reports 0, and the program's next
        // read still reports 1.
        const input::Status s = step.op == 'S' ? input::MouseStatus() : input::HostPointer();
        EXPECT_EQ(s.buttons, step.buttons);
        EXPECT_EQ(s.x, step.x);
        EXPECT_EQ(s.y, step.y);
        break;
      }
      default: FAIL() << "unknown step";
    }
  }
}

// clang-format off
const QuickPressCase quickPressCases[] = {
    {"TapReadsDownUntilTheNextWait",   {{'P', 0, 10, 20}, {'U', 0, 90, 90},
                                        {'S', 1, 10, 20}, {'S', 1, 10, 20}, {'W'}, {'S', 0, 90, 90}}},
    {"HeldPressStaysDownAcrossWaits",  {{'P', 0, 10, 20}, {'S', 1, 10, 20}, {'W'}, {'S', 1, 10, 20},
                                        {'U', 0, 10, 20}, {'S', 0, 10, 20}}},
    {"SecondTapShowsTheReleaseFirst",  {{'P', 0, 10, 20}, {'U', 0, 10, 20}, {'S', 1, 10, 20},
                                        {'P', 0, 30, 40}, {'U', 0, 30, 40},
                                        {'S', 0, 30, 40}, {'S', 1, 30, 40}, {'W'}, {'S', 0, 30, 40}}},
    {"PressAfterAHeldOneShowsTheRelease", {{'P', 0, 10, 20}, {'S', 1, 10, 20}, {'W'},
                                        {'U', 0, 10, 20}, {'P', 0, 30, 40},
                                        {'S', 0, 30, 40}, {'S', 1, 30, 40}}},
    {"TwoTapsNeverLookedAtReadAsOne",  {{'P', 0, 1, 2}, {'U', 0, 1, 2}, {'P', 0, 3, 4}, {'U', 0, 3, 4},
                                        {'S', 1, 3, 4}, {'W'}, {'S', 0, 3, 4}}},
    {"RightTap",                       {{'P', 1, 5, 6}, {'U', 1, 5, 6}, {'S', 2, 5, 6}, {'W'}, {'S', 0, 5, 6}}},
    {"TapWhileTheOtherButtonIsHeld",   {{'P', 1, 5, 6}, {'P', 0, 7, 8}, {'U', 0, 9, 9},
                                        {'S', 3, 7, 8}, {'W'}, {'S', 2, 9, 9}}},
    {"AWaitBeforeTheReadKeepsTheTap",  {{'P', 0, 10, 20}, {'U', 0, 10, 20}, {'W'}, {'S', 1, 10, 20}}},
    {"TheHostsReadTakesNothing",       {{'P', 0, 10, 20}, {'U', 0, 10, 20}, {'H', 0, 10, 20}, {'S', 1, 10, 20}}},
    {"AResetForgetsATap",              {{'P', 0, 10, 20}, {'U', 0, 10, 20}, {'0'}, {'S', 0, 320, 240}}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Taps, QuickPressTest, ::testing::ValuesIn(quickPressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, AWaitAfterATapLooksAgainAtOnceEvenWithNothingQueued) {
  input::ResetMouse();
  headless::QueueClick(10, 20);
  // Joins the release to the press, so both arrive in one step and the first wait can only succeed
  // on the held reading. The second wait finds the button still down, and waiting itself then lets
  // the release show, so its condition turns true without an event.
  headless::WithPrevious();
  host::WaitForInput([] { return (input::MouseStatus().buttons & input::LeftButtonBit) != 0; });
  EXPECT_EQ(headless::PendingEvents(), 0u);
  // The queue is empty: a wait that had to take the next event would end the run.
  EXPECT_NO_THROW(host::WaitForInput([] { return input::MouseStatus().buttons == 0; }));
}

TEST_F(InputTest, ResetClearsThePressesAndHidesThePointer) {
  input::ResetMouse();
  headless::QueueClick(10, 10);
  DeliverAll();
  input::ShowPointer();
  EXPECT_TRUE(input::PointerVisible());
  // The reset must undo everything set up above: the shown pointer, the counted click that no
  // query has read, and the position (10, 10), which goes back to (320, 240), the centre of the
  // 640 by 480 screen.
  input::ResetMouse();
  EXPECT_FALSE(input::PointerVisible());
  EXPECT_EQ(input::MousePressInfo(input::LeftButton).count, 0);
  input::Status s = input::MouseStatus();
  EXPECT_EQ(s.x, 320);
  EXPECT_EQ(s.y, 240);
}

TEST_F(InputTest, ShowAndHideNestLikeTheDriversCounter) {
  input::ResetMouse();
  EXPECT_FALSE(input::PointerVisible());
  input::ShowPointer();
  EXPECT_TRUE(input::PointerVisible());
  input::ShowPointer();  // never above 0
  input::HidePointer();
  EXPECT_FALSE(input::PointerVisible());
  // The pointer shows only while the counter is 0. The reset leaves it at -1, the first show makes
  // it 0 and the second cannot raise it. The two hides take it to -2, so one show gives -1, still
  // hidden, and the next gives 0.
  input::HidePointer();
  input::ShowPointer();
  EXPECT_FALSE(input::PointerVisible()) << "two hides need two shows";
  input::ShowPointer();
  EXPECT_TRUE(input::PointerVisible());
}

}  // namespace
