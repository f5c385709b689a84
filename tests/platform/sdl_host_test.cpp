// The SDL window host on SDL's offscreen video driver: opening, presenting with the
// pointer shown (which never reaches the framebuffer), real-time pauses, tones on
// the speaker, and a display that cannot be opened reported as a graphics error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/machine/bios.h"
#include "platform/graph/graph.h"
#include "platform/host/host.h"
#include "platform/machine/input.h"
#include "tests/platform/sdl_fixture.h"

#include <SDL.h>

namespace {

TEST_F(SdlHostTest, OpensAVgaScreen) {
  EXPECT_EQ(graph::GetMaxX(), 639);
  EXPECT_EQ(graph::GetMaxY(), 479);
}

// The window lets the desktop blank and lock the screen, and names the program.
TEST_F(SdlHostTest, TheScreensaverIsAllowedAndTheProgramNamed) {
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_APP_NAME), "VELTRAND");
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

// The speaker on SDL's disk audio driver, which writes what it plays to a file:
// 16-bit samples at 44100 a second, a square wave of +-3000 while a tone sounds.
class SdlSpeakerTest : public SdlHostTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  void SetUp() override {
    // One file a process: test runs of other builds at the same time must not share it.
    path_ = ::testing::TempDir() + "veltrand-speaker-" + std::to_string(::getpid()) + "-" +
            std::to_string(GetParam()) + ".raw";
    std::remove(path_.c_str());
    ::setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    SdlHostTest::SetUp();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);  // read when the first tone opens the speaker
  }
  void TearDown() override {
    SdlHostTest::TearDown();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::remove(path_.c_str());
  }
  // Every sample written, after the display (and so the speaker) is closed.
  std::vector<int16_t> Played() {
    graph::CloseGraph();
    std::vector<int16_t> samples;
    if (FILE* in = std::fopen(path_.c_str(), "rb")) {
      int16_t sample;
      while (std::fread(&sample, sizeof sample, 1, in) == 1) samples.push_back(sample);
      std::fclose(in);
    }
    return samples;
  }
  long FileBytes() const {
    struct stat info {};
    return ::stat(path_.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
  }
  std::string path_;
};

TEST_P(SdlSpeakerTest, AToneIsASquareWaveOfItsFrequency) {
  const unsigned hertz = GetParam();
  bios::Sound(hertz);
  // SDL's audio thread writes the file as it plays; on a busy machine it may
  // start late, so wait for a tenth of a second of sound rather than a time.
  for (int waited = 0; waited < 10000 && FileBytes() < 2 * 4410; waited += 50) bios::Delay(50);
  bios::NoSound();
  bios::Delay(60);
  const std::vector<int16_t> samples = Played();
  std::vector<size_t> rises;  // where the wave goes from low to high
  for (size_t i = 0; i < samples.size(); ++i) {
    ASSERT_TRUE(samples[i] == 0 || samples[i] == 3000 || samples[i] == -3000) << i << ": " << samples[i];
    if (i > 0 && samples[i - 1] == -3000 && samples[i] == 3000) rises.push_back(i);
  }
  ASSERT_GE(rises.size(), 10u) << samples.size() << " samples";
  const double period = 44100.0 / hertz;
  for (size_t k = 1; k < rises.size(); ++k) {
    EXPECT_NEAR(static_cast<double>(rises[k] - rises[k - 1]), period, 1.0) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Tones, SdlSpeakerTest, ::testing::Values(440u, 880u, 2000u),
                         [](const auto& info) { return std::to_string(info.param) + "_hertz"; });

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
