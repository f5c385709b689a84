// The window's first scale: the largest whole multiple of the picture that
// fits the usable screen with room for the window's frame, never below 1; the
// picture's place and scaling in a window of any size; and, on SDL's offscreen
// driver, the picture and the pointer in a large window, the window's own keys
// and its closing.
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

struct FitCase {
  int width, height;          // the picture
  int areaWidth, areaHeight;  // the window
  sdlhost::Placement placed;
};

TEST(FitPicture, LargestOfTheSameShapeCentred) {
  // clang-format off
  const FitCase cases[] = {
    {640, 480, 1920, 1080, { 240,  0, 1440, 1080}},  // full screen at 1920 x 1080
    {640, 480, 1366,  768, { 171,  0, 1024,  768}},  // and at 1366 x 768
    {640, 350, 1920, 1080, {   0, 15, 1920, 1050}},  // EGA: the width decides
    {640, 350, 1366,  768, {   0, 10, 1366,  747}},
    {640, 480, 1280,  960, {   0,  0, 1280,  960}},  // a whole multiple
    {640, 480, 1280, 1000, {   0, 20, 1280,  960}},
    {640, 480,  640,  480, {   0,  0,  640,  480}},
    {640, 480,  600,  400, {   0,  0,  640,  480}},  // smaller than the picture: 1x
  };
  // clang-format on
  for (const FitCase& c : cases) {
    const sdlhost::Placement p = sdlhost::FitPicture(c.width, c.height, c.areaWidth, c.areaHeight);
    EXPECT_EQ((std::vector<int>{p.x, p.y, p.width, p.height}),
              (std::vector<int>{c.placed.x, c.placed.y, c.placed.width, c.placed.height}))
        << c.width << "x" << c.height << " in " << c.areaWidth << "x" << c.areaHeight;
  }
}

TEST(ScaleAxis, WholeMultiplesAreNearestNeighbourAlone) {
  for (int m : {1, 2, 3}) {
    const sdlhost::ScaleAxis axis = sdlhost::MakeScaleAxis(480, 480 * m);
    for (int o = 0; o < 480 * m; ++o) {
      ASSERT_EQ(axis.first[static_cast<size_t>(o)], o / m) << m << "x, pixel " << o;
      ASSERT_EQ(axis.weight[static_cast<size_t>(o)], 0) << m << "x, pixel " << o;
    }
  }
}

TEST(ScaleAxis, EveryPicturePixelCoversItsShareAndBlendsOnlyWithANeighbour) {
  // Each picture pixel gets target / source window pixels of cover, a blend
  // of at most two neighbours at each edge of it, so none is drawn wider than
  // another by more than one blended pixel.
  const std::pair<int, int> cases[] = {{640, 1440}, {480, 1080}, {350, 1050}, {640, 1366}, {350, 747}, {480, 500}};
  for (auto [source, target] : cases) {
    const sdlhost::ScaleAxis axis = sdlhost::MakeScaleAxis(source, target);
    std::vector<int> cover(static_cast<size_t>(source), 0);  // in 1/256 window pixels
    int previous = 0;
    for (int o = 0; o < target; ++o) {
      const int first = axis.first[static_cast<size_t>(o)];
      const int w = axis.weight[static_cast<size_t>(o)];
      ASSERT_TRUE(first == previous || first == previous + 1) << source << " to " << target << ", pixel " << o;
      previous = first;
      cover[static_cast<size_t>(first)] += 256 - w;
      if (w > 0) cover[static_cast<size_t>(first + 1)] += w;
    }
    const double share = 256.0 * target / source;
    for (int i = 0; i < source; ++i)
      EXPECT_NEAR(cover[static_cast<size_t>(i)], share, 2.0) << source << " to " << target << ", picture pixel " << i;
  }
}

TEST(Blend, MixesEachByteByTheWeight) {
  EXPECT_EQ(sdlhost::Blend(0xFF000000u, 0xFFFFFFFFu, 0), 0xFF000000u);
  EXPECT_EQ(sdlhost::Blend(0xFF000000u, 0xFFFFFFFFu, 256), 0xFFFFFFFFu);
  EXPECT_EQ(sdlhost::Blend(0xFF0000FFu, 0xFFFF0000u, 128), 0xFF7F007Fu);
  EXPECT_EQ(sdlhost::Blend(0x00102030u, 0x40506070u, 64), 0x10203040u);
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

// The window as large as a 1920 x 1080 screen: the picture is 1440 x 1080 between
// black bars, a framebuffer pixel where the scaling does not blend is its colour,
// and the pointer follows window positions mapped back onto the picture.
TEST_F(SdlWindowTest, ALargeWindowShowsThePictureScaledBetweenBlackBars) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 1920, 1080);
  host::Poll();
  graph::SetFillStyle(graph::SolidFill, graph::Yellow);
  graph::Bar(0, 0, 639, 479);
  graph::SetFillStyle(graph::SolidFill, graph::Blue);
  graph::Bar(320, 240, 639, 479);
  host::Present();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->w, 1920);
  ASSERT_EQ(surface->format->BytesPerPixel, 4);
  auto at = [&](int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    Uint8 r, g, b;
    SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[x], surface->format, &r, &g, &b);
    return (r << 16) | (g << 8) | b;
  };
  const int yellow = static_cast<int>(graph::DisplayRGB(graph::Yellow)), blue = static_cast<int>(graph::DisplayRGB(graph::Blue));
  EXPECT_EQ(at(0, 540), 0) << "left bar";
  EXPECT_EQ(at(239, 0), 0);
  EXPECT_EQ(at(1680, 1079), 0) << "right bar";
  EXPECT_EQ(at(240, 0), yellow);
  EXPECT_EQ(at(959, 539), yellow);  // the last window pixel of picture pixel (319, 239)
  EXPECT_EQ(at(961, 541), blue);
  EXPECT_EQ(at(1679, 1079), blue);

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 240 + 720;  // the middle of the picture
  motion.motion.y = 540;
  SDL_PushEvent(&motion);
  host::Poll();
  EXPECT_EQ(input::HostPointer().x, 320);
  EXPECT_EQ(input::HostPointer().y, 240);
  motion.motion.x = 100;  // on the left bar: the picture's edge
  SDL_PushEvent(&motion);
  host::Poll();
  EXPECT_EQ(input::HostPointer().x, 0);
}

TEST_F(SdlWindowTest, TheWheelCountsStepsTowardsTheUserAsPositive) {
  while (input::TakeWheelStep() != 0) {
  }
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  wheel.wheel.y = -2;  // SDL: towards the user
  SDL_PushEvent(&wheel);
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  wheel.wheel.y = 1;  // the system flips it: towards the user too
  SDL_PushEvent(&wheel);
  host::Poll();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(input::TakeWheelStep(), 1) << "step " << i;
  EXPECT_EQ(input::TakeWheelStep(), 0);
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  wheel.wheel.y = 1;  // away
  SDL_PushEvent(&wheel);
  host::Poll();
  EXPECT_EQ(input::TakeWheelStep(), -1);
}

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
