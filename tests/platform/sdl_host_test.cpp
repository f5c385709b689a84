// The SDL window host on SDL's offscreen video driver: opening, presenting with the
// pointer shown (which never reaches the framebuffer), real-time pauses, and a
// display that cannot be opened reported as a graphics error.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/graph.h"
#include "platform/host.h"
#include "platform/input.h"

namespace {

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    int driver = graph::Detect, mode = 0;
    graph::InitGraph(driver, mode, "");
    if (graph::GraphResult() != graph::grOk) GTEST_SKIP() << "SDL has no offscreen video driver here";
  }
  void TearDown() override { graph::CloseGraph(); }
};

TEST_F(SdlHostTest, OpensAVgaScreen) {
  EXPECT_EQ(graph::GetMaxX(), 639);
  EXPECT_EQ(graph::GetMaxY(), 479);
}

TEST_F(SdlHostTest, ThePointerIsDrawnOverThePictureNotIntoIt) {
  graph::SetFillStyle(graph::SolidFill, graph::Cyan);
  graph::Bar(0, 0, 100, 100);
  std::vector<uint8_t> before(graph::FramebufferPixels(), graph::FramebufferPixels() + 640 * 480);
  input::ResetMouse();
  input::HostMouseMove(50, 50);
  input::ShowPointer();
  ASSERT_TRUE(input::PointerVisible());
  host::Present();
  std::vector<uint8_t> after(graph::FramebufferPixels(), graph::FramebufferPixels() + 640 * 480);
  EXPECT_EQ(after, before);
  EXPECT_EQ(graph::GetPixel(50, 50), graph::Cyan);
  EXPECT_EQ(graph::GetPixel(51, 52), graph::Cyan);
  input::HidePointer();
}

TEST_F(SdlHostTest, PresentingWithThePointerShownAfterAPauseReturns) {
  // Reading the pointer's position polls the host, and a poll after a pause
  // presents: this once recursed without end.
  input::ResetMouse();
  input::ShowPointer();
  ASSERT_TRUE(input::PointerVisible());
  bios::Delay(60);
  host::Present();
  EXPECT_FALSE(input::KeyWaiting());
  input::HidePointer();
}

TEST(SdlHostFallback, TheInvisibleOffscreenDriverIsNoDisplayUnlessAskedFor) {
  ::unsetenv("SDL_VIDEODRIVER");
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
  EXPECT_EQ(graph::GraphResult(), graph::grNotDetected);
  graph::CloseGraph();
  if (display) ::setenv("DISPLAY", saved.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

TEST_F(SdlHostTest, PausesAndTickWaitsTakeRealTime) {
  auto start = std::chrono::steady_clock::now();
  bios::Delay(60);
  uint16_t tick = bios::TickWord();
  bios::WaitForClock([&] { return static_cast<uint16_t>(bios::TickWord() - tick) >= 2; });
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_GE(elapsed.count(), 60 + 55);
  EXPECT_LT(elapsed.count(), 2000);
}

TEST_F(SdlHostTest, TonesStartAndStopWithoutAudioHardware) {
  bios::Sound(880);
  bios::Delay(20);
  bios::NoSound();
}

TEST(SdlHostNoDisplay, AWindowThatCannotOpenIsAGraphicsError) {
  ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
  int result = graph::GraphResult();
  EXPECT_EQ(result, graph::grNotDetected);
  EXPECT_EQ(driver, graph::grNotDetected);
  EXPECT_EQ(graph::GraphErrorMsg(result), "Graphics hardware not detected");
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

}  // namespace
