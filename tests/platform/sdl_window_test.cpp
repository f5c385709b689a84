// The window's first scale: the largest whole multiple of the picture that
// fits the usable screen with room for the window's frame, never below 1.
#include <gtest/gtest.h>

#include "platform/host/sdl/sdl_internal.h"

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

}  // namespace
