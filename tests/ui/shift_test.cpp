// Colour-shift drawing: the stepping line, wrap-round, exact restoring.
#include "ui/shift.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/graph/graph.h"
#include "tests/ui/ui_fixture.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// Collects the points in the order ForEachLinePoint visits them, so the comparison below checks
// the sequence and not just the set. The callback's third argument is ignored.
Points LinePoints(int x1, int y1, int x2, int y2) {
  Points points;
  ui::ForEachLinePoint(x1, y1, x2, y2, [&](int x, int y, bool) { points.emplace_back(x, y); });
  return points;
}

TEST(ShiftLinePoints, StepsAlongTheMajorAxisAndStopsBeforeTheEnd) {
  struct Case {
    int x1, y1, x2, y2;
    Points expected;
  };
  // The end point is missing from each list: 0,0 to 4,2 gives four points, x 0 to 3. The start
  // need not appear either, as 0,0 to 2,2 begins at 0,1.
  const Case cases[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {5, 5, 5, 5, {}},                              // zero length: nothing
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}}},        // mostly vertical
      {3, 0, 0, 0, {{3, 0}, {2, 0}, {1, 0}}},        // leftwards
      {0, 0, 2, 2, {{0, 1}, {1, 2}}},                // diagonal: counts as horizontal, steps y at once
  };
  for (const Case& c : cases) EXPECT_EQ(LinePoints(c.x1, c.y1, c.x2, c.y2), c.expected);
}

class ShiftTest : public uitest::ToolkitTest {
 protected:
  // The base set-up has to run first, because it enters the graphics mode that the viewport and
  // the pixels need. The viewport covers the whole screen, so test coordinates are screen
  // coordinates.
  void SetUp() override {
    uitest::ToolkitTest::SetUp();
    graph::SetViewPort(0, 0, 639, 479, graph::ClipOn);
    // A picture of every colour so that any pixel left shifted shows.
    for (int y = 0; y < 480; y += 3) {
      // Bands seven pixels wide, so a row of 640 runs through all 16 colours several times; x = 0
      // to 6 on row 0 is colour 0, x = 7 is colour 1.
      for (int x = 0; x < 640; ++x) graph::PutPixel(x, y, (x / 7 + y) % 16);
    }
  }
};

TEST_F(ShiftTest, DeltaAndItsNegationRestoreEveryPixel) {
  const std::vector<uint8_t> before = uitest::ScreenPixels();
  ui::ShiftRect(10, 20, 30, 200, 90);
  ui::ShiftLine(10, 5, 400, 300, 350);
  ui::ShiftThickLine(10, 600, 10, 580, 300);
  ui::ShiftHLine(10, 90, 10, 450);
  ui::ShiftVLine(10, 630, 470, 400);
  // Without this check, shift functions that draw nothing would pass the test.
  EXPECT_NE(uitest::ScreenPixels(), before);
  ui::ShiftVLine(-10, 630, 470, 400);
  ui::ShiftHLine(-10, 90, 10, 450);
  ui::ShiftThickLine(-10, 600, 10, 580, 300);
  ui::ShiftLine(-10, 5, 400, 300, 350);
  ui::ShiftRect(-10, 20, 30, 200, 90);
  EXPECT_EQ(uitest::ScreenPixels(), before);
}

TEST_F(ShiftTest, WrapsRoundAndShiftsCornersTwice) {
  graph::PutPixel(50, 50, graph::White);
  ui::ShiftPixel(10, 50, 50);
  EXPECT_EQ(graph::GetPixel(50, 50), graph::LightBlue);  // 15 + 10 = 25 = 9 mod 16
  graph::SetFillStyle(graph::SolidFill, graph::Blue);
  graph::Bar(100, 100, 120, 120);
  ui::ShiftRect(10, 100, 100, 120, 120);
  // A corner belongs to two sides and is shifted by each: 1 + 10 + 10 = 21, which wraps to 5.
  EXPECT_EQ(graph::GetPixel(100, 100), (1 + 20) % 16);  // corner
  EXPECT_EQ(graph::GetPixel(110, 100), 1 + 10);         // edge
  EXPECT_EQ(graph::GetPixel(110, 110), 1);              // inside untouched
}

TEST_F(ShiftTest, ThickLineShiftsNeighboursAcrossTheLine) {
  graph::SetFillStyle(graph::SolidFill, 0);
  // On a background of 0 a shift by 1 leaves the number of shifts in the pixel, so a 1 below also
  // proves that it was not shifted twice.
  graph::Bar(0, 0, 100, 100);
  ui::ShiftThickLine(1, 10, 50, 20, 50);  // horizontal: above and below
  EXPECT_EQ(graph::GetPixel(15, 49), 1);
  EXPECT_EQ(graph::GetPixel(15, 51), 1);
  EXPECT_EQ(graph::GetPixel(14, 50), 1);
  ui::ShiftThickLine(1, 70, 10, 70, 20);  // vertical: left and right
  EXPECT_EQ(graph::GetPixel(69, 15), 1);
  EXPECT_EQ(graph::GetPixel(71, 15), 1);
  EXPECT_EQ(graph::GetPixel(70, 9), 0);
  EXPECT_EQ(graph::GetPixel(70, 20), 0);  // the end point is not shifted
}

TEST_F(ShiftTest, WorksInViewportCoordinates) {
  graph::SetViewPort(100, 100, 200, 200, graph::ClipOn);
  graph::PutPixel(0, 0, 2);
  ui::ShiftPixel(3, 0, 0);
  // Back to the full screen, so that the read at 100,100 finds the pixel drawn as 0,0 in the small
  // viewport: 2 + 3 = 5.
  graph::SetViewPort(0, 0, 639, 479, graph::ClipOff);
  EXPECT_EQ(graph::GetPixel(100, 100), 5);
}

}  // namespace
