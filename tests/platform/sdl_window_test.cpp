// The window's first scale: the largest whole multiple of the picture that
// fits the usable screen with room for the window's frame, never below 1; and,
// on SDL's offscreen driver, the window's own keys and its closing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graph/graph.h"
#include "platform/host/host.h"
#include "platform/host/sdl/sdl_internal.h"
#include "platform/machine/input.h"
#include "tests/platform/sdl_fixture.h"

namespace {

struct ScaleCase {
  int width, height;              // the picture
  int usableWidth, usableHeight;  // the screen without its panels
  int scale;
};

TEST(FittingScale, LargestWholeMultipleThatFits) {
  // clang-format off
  const ScaleCase cases[] = {
    {640, 480, 1366,  740, 1},  // a laptop: 960 rows would not fit
    {640, 350, 1366,  740, 2},  // EGA fits twice there
    {640, 480, 1920, 1050, 2},
    {640, 480, 1280, 1000, 2},  // 960 rows and a title bar
    {640, 480, 1280,  990, 1},  // no room left for the title bar
    {640, 480, 3840, 2120, 4},
    {640, 480, 2560, 1400, 2},
    {640, 480,  800,  600, 1},
    {640, 480,  320,  200, 1},  // smaller than the picture: still 1
    {640, 480,    0,    0, 1},  // no usable area reported
  };
  // clang-format on
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(sdlhost::FittingScale(c.width, c.height, c.usableWidth, c.usableHeight), c.scale)
        << c.width << "x" << c.height << " on " << c.usableWidth << "x" << c.usableHeight;
  }
}

class SdlWindowTest : public SdlHostTest {
 protected:
  void SetUp() override {
    SdlHostTest::SetUp();
    if (IsSkipped()) return;
    while (input::KeyWaiting()) input::ReadChar();
  }

  static void PushKey(SDL_Keycode key, Uint16 mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }
};

TEST_F(SdlWindowTest, AltEnterIsTheWindowsOwnKeyAndEnterAloneReachesTheProgram) {
  PushKey(SDLK_RETURN, KMOD_LALT);
  host::Poll();
  EXPECT_FALSE(input::KeyWaiting()) << "Alt+Enter switches to full screen, it is no key of the program";
  PushKey(SDLK_RETURN, KMOD_NONE);
  host::Poll();
  ASSERT_TRUE(input::KeyWaiting());
  EXPECT_EQ(input::ReadChar(), 13);
}

TEST_F(SdlWindowTest, ClosingTheWindowLeavesTheWaitAsWindowClosed) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_THROW(host::WaitForInput([] { return false; }), host::WindowClosed);
}

}  // namespace
