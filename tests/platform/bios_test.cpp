// BIOS clock and delays on the headless host's virtual clock.
#include "platform/machine/bios.h"

#include <gtest/gtest.h>

#include "platform/host/headless/headless.h"

namespace {

// Checks the clock, delay, memory and sound calls against the headless host, where time passes
// only virtually. The tests share that host's state, so each begins with a reset to time 0.
class BiosTest : public ::testing::Test {
 protected:
  void SetUp() override { headless::Reset(); }
};

TEST_F(BiosTest, TicksFollowTheVirtualClockAtTheTimerRate) {
  EXPECT_EQ(bios::TickCount(), 0u);
  bios::Delay(1000);
  EXPECT_EQ(bios::TickCount(), 18u);  // 18.2 a second
  bios::Delay(9000);
  // Ticks come from the total time: 10 seconds give 182, whereas rounding 1 and 9 seconds
  // separately would give 18 + 163 = 181.
  EXPECT_EQ(bios::TickCount(), 182u);
}

TEST_F(BiosTest, TickWordWrapsAt65536) {
  headless::AdvanceClock(3600000);  // an hour: 65543 ticks
  EXPECT_EQ(bios::TickCount(), 65543u);
  // 65543 - 65536 = 7.
  EXPECT_EQ(bios::TickWord(), 7u);
}

TEST_F(BiosTest, WaitForClockMovesOneTickAtATime) {
  uint16_t start = bios::TickWord();
  int checks = 0;
  bios::WaitForClock([&] {
    ++checks;
    // The cast to 16 bits keeps the difference right when the tick word wraps.
    return static_cast<uint16_t>(bios::TickWord() - start) >= 5;
  });
  EXPECT_EQ(bios::TickWord(), start + 5);
  // One check before any waiting and one after each of five ticks.
  EXPECT_EQ(checks, 6);
}

TEST_F(BiosTest, WaitForClockGivesUpOnAConditionThatNeverHolds) {
  constexpr uint64_t day = 24ull * 60 * 60 * 1000;
  bios::WaitForClock([] { return false; });
  EXPECT_GE(headless::VirtualMilliseconds(), day);
  EXPECT_LT(headless::VirtualMilliseconds(), day + 100);
  // The next wait has a day of its own.
  uint32_t start = bios::TickCount();
  bios::WaitForClock([&] { return bios::TickCount() - start >= 3; });
  EXPECT_EQ(bios::TickCount() - start, 3u);
}

TEST_F(BiosTest, FreeMemoryIsWhatTheHostWasTold) {
  headless::SetFreeMemory(49999);
  EXPECT_EQ(bios::FreeMemory(), 49999u);
}

TEST_F(BiosTest, TonesAreLoggedWithTheirTime) {
  bios::Sound(440);
  bios::Delay(200);
  bios::NoSound();
  ASSERT_EQ(headless::ToneLog().size(), 2u);
  EXPECT_EQ(headless::ToneLog()[0].hertz, 440u);
  EXPECT_EQ(headless::ToneLog()[1].atMilliseconds, 200u);
  EXPECT_EQ(headless::ToneLog()[1].hertz, 0u);
}

}  // namespace
