// Saving and restoring screen rectangles with ImageSize, GetImage and PutImage.
#include <vector>

#include "tests/platform/graph_fixture.h"

namespace {

using testgraph::Box;
using testgraph::GraphTest;
using namespace graph;

// A recognisable picture: every pixel's colour depends on its position.
void Pattern(int x1, int y1, int x2, int y2) {
  // The colour steps by 3 to the right and by 5 downwards, modulo 16, so an image put back one
  // pixel off in a row or column mismatches everywhere.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) PutPixel(x, y, (x * 3 + y * 5) % 16);
}

TEST_F(GraphTest, ImageSizeCoversEveryPixelOfTheRectangle) {
  EXPECT_EQ(ImageSize(0, 0, 0, 0), 5u);
  // Both corners belong to the rectangle: 10 to 19 is 10 columns and 20 to 24 is 5 rows, one byte
  // for each pixel after 4 leading bytes, 54 in all.
  EXPECT_EQ(ImageSize(10, 20, 19, 24), 4u + 10u * 5u);
  EXPECT_EQ(ImageSize(19, 24, 10, 20), ImageSize(10, 20, 19, 24));
  // 307204 bytes, more than 16 bits can count, so the size has to be computed and returned in a
  // wider type.
  EXPECT_EQ(ImageSize(0, 0, 639, 479), 4u + 640u * 480u);
}

TEST_F(GraphTest, GetImageThenPutImageRestoresTheRectangle) {
  Pattern(0, 0, 100, 100);
  std::vector<uint8_t> before(graph::FramebufferPixels(), graph::FramebufferPixels() + 640 * 480);
  std::vector<uint8_t> saved(ImageSize(20, 30, 60, 50));
  GetImage(20, 30, 60, 50, saved.data());
  SetFillStyle(SolidFill, 0);
  Bar(10, 10, 90, 90);  // a message box over it
  PutImage(20, 30, saved.data(), NormalPut);
  for (int y = 30; y <= 50; ++y)
    for (int x = 20; x <= 60; ++x) ASSERT_EQ(At(x, y), before[y * 640 + x]) << x << "," << y;
  EXPECT_EQ(At(15, 15), 0) << "outside the saved rectangle stays as drawn since";
}

TEST_F(GraphTest, PutImageElsewhereCopiesAndIsViewportRelative) {
  Pattern(0, 0, 9, 9);
  std::vector<uint8_t> saved(ImageSize(0, 0, 9, 9));
  GetImage(0, 0, 9, 9, saved.data());
  // Set after the grab, so only the put is shifted: (5, 5) lands on screen pixel (205, 105).
  SetViewPort(200, 100, 400, 300, ClipOn);
  PutImage(5, 5, saved.data(), NormalPut);
  for (int y = 0; y <= 9; ++y)
    for (int x = 0; x <= 9; ++x) ASSERT_EQ(At(205 + x, 105 + y), At(x, y));
}

// 1010 against 0110 meets all four pairs of bits, so each operator gives a different result; Not
// ignores the screen and inverts the image within four bits.
struct PutCase {
  const char* name;
  int op, screen, image, want;
};
class PutImageOpTest : public GraphTest, public ::testing::WithParamInterface<PutCase> {};
TEST_P(PutImageOpTest, CombinesWithTheScreen) {
  const PutCase& c = GetParam();
  PutPixel(0, 0, c.image);
  std::vector<uint8_t> saved(ImageSize(0, 0, 0, 0));
  GetImage(0, 0, 0, 0, saved.data());
  PutPixel(5, 5, c.screen);
  PutImage(5, 5, saved.data(), c.op);
  EXPECT_EQ(At(5, 5), c.want);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Ops, PutImageOpTest, ::testing::Values(
    PutCase{"Normal", NormalPut, 0b1010, 0b0110, 0b0110},
    PutCase{"Xor",    XORPut,    0b1010, 0b0110, 0b1100},
    PutCase{"Or",     OrPut,     0b1010, 0b0110, 0b1110},
    PutCase{"And",    AndPut,    0b1010, 0b0110, 0b0010},
    PutCase{"Not",    NotPut,    0b1010, 0b0110, 0b1001}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(GraphTest, ImagesPartlyOffTheScreenAreClippedNotOverrun) {
  Pattern(600, 440, 639, 479);
  std::vector<uint8_t> saved(ImageSize(600, 440, 660, 500));
  GetImage(600, 440, 660, 500, saved.data());  // the part off the screen reads as 0
  // The image is 61 columns wide and its top row starts at byte 4, so this is column 660, past the
  // last screen column 639.
  EXPECT_EQ(saved[4 + 60], 0);
  PutImage(620, 460, saved.data(), NormalPut);
  PutImage(-30, -30, saved.data(), NormalPut);
  EXPECT_EQ(At(620, 460), (600 * 3 + 440 * 5) % 16);
  // With the image's corner at -30, its column and row 39 land on 9: that is old pixel (639, 479),
  // colour 4312 % 16 = 8.
  EXPECT_EQ(At(9, 9), (639 * 3 + 479 * 5) % 16);
}

}  // namespace
