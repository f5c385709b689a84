// The headless host's waiting: one event per step, delivered only when a wait's
// condition is false; the end of the run; type-ahead; the PNG snapshot.
#include "platform/host/headless/headless.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/machine/bios.h"
#include "platform/graph/graph.h"
#include "platform/host/host.h"
#include "platform/machine/input.h"
#include "tests/support/png_read.h"

namespace {

// Drives the headless host with queued events and checks how far each wait advances the queue. A
// test queues moves, clicks or keys, waits on a condition, then compares PendingEvents() and the
// input services with what should have arrived. The queue, the clock and the graphics state live
// outside the fixture, so it resets them before and after each test and opens a graphics mode by
// detection. Later tests cover the virtual clock, the reset itself and the PNG made from the
// screen.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    int driver = graph::Detect, mode = 0;
    graph::InitGraph(driver, mode, "");
  }
  void TearDown() override { headless::Reset(); }
};

bool KeyOrButton() { return input::KeyWaiting() || (input::MouseStatus().buttons & input::LeftButtonBit); }
bool ButtonUp() { return !(input::MouseStatus().buttons & input::LeftButtonBit); }

// QueueClick adds a press and a release, so four events are queued. The first wait takes the move
// and the press, the second the release, the third the key.
TEST_F(HeadlessTest, APressEndsTheWaitForAButtonAndItsReleaseTheWaitForTheRelease) {
  headless::QueueMove(100, 100);
  headless::QueueClick(40, 50);
  headless::QueueChar('q');
  host::WaitForInput(KeyOrButton);
  EXPECT_EQ(headless::PendingEvents(), 2u) << "the move, then the press";
  EXPECT_FALSE(ButtonUp());
  host::WaitForInput(ButtonUp);
  EXPECT_EQ(headless::PendingEvents(), 1u);
  host::WaitForInput(KeyOrButton);
  EXPECT_EQ(input::ReadChar(), 'q');
}

TEST_F(HeadlessTest, AConditionThatHoldsTakesNoEvent) {
  headless::QueueChar('a');
  // The condition is tested before an event is taken, so a true one leaves the count at 1.
  host::WaitForInput([] { return true; });
  EXPECT_EQ(headless::PendingEvents(), 1u);
}

TEST_F(HeadlessTest, RunEndsWhenTheQueueIsEmptyAndTheConditionIsFalse) {
  headless::QueueChar('a');
  EXPECT_THROW(host::WaitForInput([] { return false; }), headless::RunEnded);
  EXPECT_EQ(headless::PendingEvents(), 0u);
  EXPECT_EQ(input::ReadChar(), 'a') << "delivered before the run ended";
  // The key buffer is empty now, so this read has to wait, and with nothing queued that ends the
  // run.
  EXPECT_THROW(input::ReadChar(), headless::RunEnded);
}

TEST_F(HeadlessTest, TheEndOfRunHandlerIsCalledFirst) {
  struct Finished {};
  int calls = 0;
  headless::SetEndOfRunHandler([&] {
    ++calls;
    throw Finished{};
  });
  EXPECT_THROW(host::WaitForInput(KeyOrButton), Finished);
  EXPECT_EQ(calls, 1);
  // The host throws RunEnded itself when the handler comes back, so a wait that cannot be met
  // still ends.
  headless::SetEndOfRunHandler([&] { ++calls; });  // a handler that returns
  EXPECT_THROW(host::WaitForInput(KeyOrButton), headless::RunEnded);
  EXPECT_EQ(calls, 2);
}

TEST_F(HeadlessTest, KeysTypedAheadArriveTogether) {
  headless::QueueExtendedKey(0x42);  // F8
  headless::QueueChar(27);           // Esc, typed while it prints
  // Joins the Esc to the key before it, so one step delivers both. Without this the wait would
  // stop after the first key and leave 1 pending.
  headless::WithPrevious();
  host::WaitForInput(KeyOrButton);
  EXPECT_EQ(headless::PendingEvents(), 0u);
  EXPECT_EQ(input::ReadChar(), 0);
  EXPECT_EQ(input::ReadChar(), 0x42);
  EXPECT_TRUE(input::KeyWaiting());
  EXPECT_EQ(input::ReadChar(), 27);
}

TEST_F(HeadlessTest, ClockWaitsAndPausesMoveTheClockNotTheQueue) {
  headless::QueueChar('a');
  uint16_t start = bios::TickWord();
  bios::WaitForClock([&] { return bios::TickWord() - start >= 18; });
  bios::Delay(250);
  EXPECT_EQ(headless::PendingEvents(), 1u);
  EXPECT_FALSE(input::KeyWaiting());
  // 18 ticks of about 54.9 ms make 988.7 ms, rounded up to 989; the pause adds 250.
  EXPECT_GE(headless::VirtualMilliseconds(), 989u + 250u);
}

TEST_F(HeadlessTest, ResetGivesAFreshMachine) {
  headless::QueueChar('a');
  headless::SetAdapter(graph::EGA);
  headless::SetFreeMemory(1);
  headless::SetMouse(headless::Mouse::NoDriver);
  graph::OutTextXY(0, 0, "X");
  bios::Delay(100);
  headless::Reset();
  EXPECT_EQ(headless::PendingEvents(), 0u);
  EXPECT_TRUE(headless::TextLog().empty());
  EXPECT_EQ(headless::VirtualMilliseconds(), 0u);
  EXPECT_EQ(bios::FreeMemory(), 400000u);
  EXPECT_TRUE(input::MouseDriverPresent());
  EXPECT_FALSE(graph::GraphActive());
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
  // Detection finds VGA, which shows that the EGA adapter set above was forgotten.
  EXPECT_EQ(driver, graph::VGA);
}

TEST_F(HeadlessTest, SnapshotHoldsTheColourNumbersAndTheShownPalette) {
  graph::PutPixel(0, 0, 4);
  graph::PutPixel(639, 479, 15);
  graph::SetBkColor(graph::Blue);
  std::string path = ::testing::TempDir() + "headless_snapshot.png";
  std::string error;
  ASSERT_TRUE(headless::WritePng(path, &error)) << error;
  testpng::Picture picture;
  ASSERT_TRUE(testpng::Read(path, picture, error)) << error;
  std::remove(path.c_str());
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 480);
  EXPECT_EQ(picture.pixels[0], 4);
  EXPECT_EQ(picture.pixels[640 * 480 - 1], 15);
  // Setting the background changes palette entry 0, not the pixels: an untouched pixel keeps
  // number 0 while entry 0 turns blue.
  EXPECT_EQ(picture.pixels[1], 0);
  ASSERT_EQ(picture.palette.size(), 16u);
  EXPECT_EQ(picture.palette[0], 0x0000AAu) << "colour 0 shows as the background colour";
  EXPECT_EQ(picture.palette[4], 0xAA0000u);
  EXPECT_EQ(picture.palette[14], 0xFFFF55u);
}

TEST_F(HeadlessTest, SnapshotFailuresAreReported) {
  std::string error;
  EXPECT_FALSE(headless::WritePng("/nonexistent-dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
  // With graphics closed there is no screen to write, so even a usable path gives false.
  graph::CloseGraph();
  EXPECT_FALSE(headless::WritePng(::testing::TempDir() + "closed.png", &error));
}

}  // namespace
