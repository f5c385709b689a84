// Pixel-exact tests of viewports, clipping, lines, rectangles, circles, polygon
// fills and the background colour.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "platform/graph/graph_state.h"
#include "tests/platform/graph_fixture.h"

namespace {

using testgraph::Box;
using testgraph::GraphTest;
using namespace graph;

using ViewportTest = GraphTest;

// The viewport spans columns 100 to 199 and rows 50 to 149, both ends included, so (99, 99) is its
// last pixel and lands on screen pixel (199, 149). At reads absolute screen positions while
// PutPixel and GetPixel count from the viewport corner, which is why the same dot is checked once
// as (100, 50) and once as (0, 0).
TEST_F(ViewportTest, DrawingIsRelativeToTheViewportCorner) {
  SetViewPort(100, 50, 199, 149, ClipOn);
  PutPixel(0, 0, 9);
  PutPixel(99, 99, 10);
  EXPECT_EQ(At(100, 50), 9);
  EXPECT_EQ(At(199, 149), 10);
  EXPECT_EQ(GetPixel(0, 0), 9);
  ViewPortType v;
  GetViewSettings(v);
  EXPECT_EQ(v.x1, 100);
  EXPECT_EQ(v.y2, 149);
  EXPECT_TRUE(v.clip);
}

TEST_F(ViewportTest, ClippingStopsDrawingAtTheEdges) {
  SetViewPort(100, 50, 199, 149, ClipOn);
  SetColor(14);
  // On screen this is row 60, cut to columns 100 to 199. The next line is column 120, cut to rows
  // 50 to 149. Each leaves 100 pixels and they share (120, 60), hence the 100 + 100 - 1 below.
  Line(-50, 10, 300, 10);   // runs out on both sides
  Line(20, -30, 20, 400);
  // These two dots fall on screen columns 99 and 200, one pixel outside either edge, so an
  // off-by-one in the clip test would widen the bounds.
  PutPixel(-1, 0, 14);
  PutPixel(100, 0, 14);
  EXPECT_EQ(Bounds(), (Box{100, 50, 199, 149}));
  EXPECT_EQ(Lit().size(), 100u + 100u - 1u);
}

TEST_F(ViewportTest, WithoutClippingDrawingGoesPastTheEdgesButNotOffTheScreen) {
  SetViewPort(100, 50, 199, 149, ClipOff);
  PutPixel(-1, -1, 12);
  EXPECT_EQ(At(99, 49), 12);
  SetColor(12);
  // In screen coordinates the line runs from x = -100 to 1100 on row 50, so it is cut to 0 to 639.
  // Row 49 enters the bounds only through the single dot above.
  Line(-200, 0, 1000, 0);  // the whole screen row, nothing beyond
  EXPECT_EQ(Bounds(), (Box{0, 49, 639, 50}));
}

TEST_F(ViewportTest, AViewportOffTheScreenIsRefused) {
  SetViewPort(10, 10, 20, 20, ClipOn);
  // The right edge 640 is one past the last column, 639. The second bad viewport has its left edge
  // right of its right edge. Reading GraphResult resets it, so each check sees the error of its
  // own call.
  SetViewPort(600, 0, 640, 10, ClipOn);
  EXPECT_EQ(GraphResult(), grError);
  SetViewPort(30, 30, 20, 40, ClipOn);
  EXPECT_EQ(GraphResult(), grError);
  ViewPortType v;
  GetViewSettings(v);
  // A refused call must leave the earlier viewport in force, so the settings still describe 10 to
  // 20.
  EXPECT_EQ(v.x1, 10);
  EXPECT_EQ(v.x2, 20);
}

TEST_F(ViewportTest, ClearViewPortClearsOnlyTheViewportToColourZero) {
  SetFillStyle(SolidFill, 5);
  Bar(0, 0, GetMaxX(), GetMaxY());
  SetViewPort(10, 20, 29, 39, ClipOn);
  ClearViewPort();
  EXPECT_EQ(At(10, 20), 0);
  EXPECT_EQ(At(29, 39), 0);
  EXPECT_EQ(At(9, 20), 5);
  EXPECT_EQ(At(30, 39), 5);
  EXPECT_EQ(At(10, 40), 5);
  size_t cleared = 0;
  // Counting zeros over the whole screen catches stray clearing that the five sampled points would
  // miss. Columns 10 to 29 and rows 20 to 39 make 20 by 20.
  for (int y = 0; y <= GetMaxY(); ++y)
    for (int x = 0; x <= GetMaxX(); ++x) cleared += At(x, y) == 0;
  EXPECT_EQ(cleared, 20u * 20u);
  // A viewport as wide as the screen clears its rows only.
  SetViewPort(0, 100, GetMaxX(), 109, ClipOn);
  ClearViewPort();
  // The framebuffer is stored row after row, so (639, 99) and (0, 110) are the direct neighbours
  // in memory of the cleared block. They would change first if the cleared run were one pixel too
  // long at either end.
  EXPECT_EQ(At(639, 99), 5);
  EXPECT_EQ(At(0, 100), 0);
  EXPECT_EQ(At(639, 109), 0);
  EXPECT_EQ(At(0, 110), 5);
}

TEST_F(GraphTest, BackgroundColourChangesWhatColourZeroLooksLikeNotThePixels) {
  PutPixel(1, 1, 4);
  // Pixels hold colour numbers, and the background colour only alters what number 0 is displayed
  // as. GetPixel therefore still returns 0 and 4 while DisplayRGB(0) turns blue.
  SetBkColor(Blue);
  EXPECT_EQ(GetBkColor(), Blue);
  EXPECT_EQ(GetPixel(0, 0), 0);
  EXPECT_EQ(GetPixel(1, 1), 4);
  EXPECT_EQ(DisplayRGB(0), 0x0000AAu);
  EXPECT_EQ(DisplayRGB(4), 0xAA0000u);
  // Clearing writes number 0, not the number of the background colour, so the dot reads 0 even
  // though it now shows as blue.
  ClearViewPort();
  EXPECT_EQ(GetPixel(1, 1), 0);
}

// ---- lines ----

struct LineCase {
  const char* name;
  int x1, y1, x2, y2, thickness;
  std::vector<std::pair<int, int>> pixels;  // exactly these, screen pixels
};

class LineTest : public GraphTest, public ::testing::WithParamInterface<LineCase> {};

// Comparing the full set of lit pixels fails on extra dots as well as missing ones. Order and
// repeats in the table do not matter, since both sides are sets.
TEST_P(LineTest, DrawsExactlyItsPixels) {
  const LineCase& c = GetParam();
  SetColor(15);
  SetLineStyle(SolidLn, 0, c.thickness);
  Line(c.x1, c.y1, c.x2, c.y2);
  std::set<std::pair<int, int>> want(c.pixels.begin(), c.pixels.end());
  EXPECT_EQ(Lit(), want);
}

// clang-format off
const LineCase lineCases[] = {
    LineCase{"Point",          5, 5, 5, 5, NormWidth,  {{5, 5}}},
    LineCase{"Flat",           2, 3, 5, 3, NormWidth,  {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
    LineCase{"Backwards",      5, 3, 2, 3, NormWidth,  {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
    LineCase{"Diagonal",       1, 1, 4, 4, NormWidth,  {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    LineCase{"Shallow",        0, 0, 4, 2, NormWidth,  {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
    LineCase{"ThickFlat",      2, 5, 4, 5, ThickWidth, {{2, 4}, {3, 4}, {4, 4}, {2, 5}, {3, 5}, {4, 5}, {2, 6}, {3, 6}, {4, 6}}},
    LineCase{"ThickSteep",     5, 2, 5, 3, ThickWidth, {{4, 2}, {5, 2}, {6, 2}, {4, 3}, {5, 3}, {6, 3}}},
    LineCase{"ThickAtTheEdge", 0, 0, 1, 0, ThickWidth, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Lines, LineTest, ::testing::ValuesIn(lineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines against their definition, drawn point by point into a model screen:
// Bresenham's steps from the first end to the second (both included), a point
// where its bit of the line pattern is set, a thick point with its neighbours
// across the line, and every pixel kept only inside the clip rectangle.
struct ClipCase {
  const char* name;
  ViewPortType view;
};

// GoogleTest uses this operator to print the parameter of a failing test, so the report shows the
// case name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ClipCase& c) { return out << c.name; }

class LineModelTest : public GraphTest, public ::testing::WithParamInterface<ClipCase> {
 protected:
  // Same layout as the real framebuffer, row after row. The 480 rows match the VGA mode that the
  // fixture enters in SetUp.
  std::vector<uint8_t> screen = std::vector<uint8_t>(ScreenWidth * 480, 0);  // the model's pixels

  template <typename Draw, typename Model>
  void ExpectModel(Draw draw, Model model);

  // Takes viewport coordinates and applies two separate limits after the shift: the viewport
  // rectangle only when clipping is on, the screen edges in every case. With the corner at (100,
  // 50), the point (-5, -5) becomes (95, 45), which is dropped when clipping is on and kept when
  // it is off.
  void ModelPixel(int x, int y, int color) {
    const ViewPortType& v = GetParam().view;
    x += v.x1;
    y += v.y1;
    if (v.clip && (x < v.x1 || x > v.x2 || y < v.y1 || y > v.y2)) return;
    if (x < 0 || y < 0 || x >= ScreenWidth || y >= 480) return;
    screen[static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(x)] = static_cast<uint8_t>(color);
  }

  // Walks every point of the line, even those far off the screen, because clipping must change
  // neither the path nor the position in the pattern. For (0, 0) to (4, 2) the error starts at 2
  // and the points are (0, 0), (1, 0), (2, 1), (3, 1), (4, 2), as in the Shallow case above.
  void ModelLine(int x1, int y1, int x2, int y2, bool thick, uint16_t pattern, int color) {
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // An exact diagonal counts as not steep, so its thick neighbours go above and below.
    const bool steep = dy > dx;
    int error = dx - dy;
    for (int bit = 0;; ++bit) {
      // The highest bit belongs to the first point, and the pattern repeats after 16 steps. 0xF0F0
      // lights steps 0 to 3 and 8 to 11; 0x8001 lights steps 0, 15, 16 and 31. The step counter
      // also advances over unlit and clipped points.
      if (pattern & (0x8000 >> (bit % 16))) {
        ModelPixel(x1, y1, color);
        if (thick) {
          // The bool counts as 0 or 1, so a steep line gains its left and right neighbours and any
          // other line those above and below. They go through ModelPixel and are clipped one by
          // one, so a thick line just outside an edge can still leave a row inside.
          ModelPixel(x1 - steep, y1 - !steep, color);
          ModelPixel(x1 + steep, y1 + !steep, color);
        }
      }
      // The test comes after the drawing, so the second end is included and a line whose ends
      // coincide still gives one point.
      if (x1 == x2 && y1 == y2) break;
      // Both comparisons must use the value from before either step. On a diagonal with dx = dy =
      // 3 the error is 0, both conditions hold, and x and y move together.
      const int twice = 2 * error;
      if (twice > -dy) error -= dy, x1 += sx;
      if (twice < dx) error += dx, y1 += sy;
    }
  }
};

// Ends inside, on the edges, just outside, far outside and huge, in viewport
// coordinates of a viewport w x h.
std::vector<Point> TestEnds(int w, int h) {
  // Callers pass x2 - x1 and y2 - y1, one less than the size in pixels, so {w, h} is the last
  // pixel inside and w + 1 the first one outside. For a viewport of 100 by 100 both are 99. In the
  // one-pixel viewport both are 0 and some ends coincide, which adds point-like lines and bars.
  return {{0, 0},   {w, h},      {w / 2, -3},  {w + 4, h / 2}, {-1, h + 1},   {w / 3, h / 5},
          {-5, -5}, {w + 1, -1}, {-30000, 10}, {10, 30000},    {-2000, -1500}};
}

// Draws with `draw` and the model with `model` in both thicknesses and three
// patterns, each time on a cleared screen, and compares every pixel.
template <typename Draw, typename Model>
void LineModelTest::ExpectModel(Draw draw, Model model) {
  const ViewPortType& v = GetParam().view;
  for (int thickness : {NormWidth, ThickWidth}) {
    for (uint16_t pattern : {0xFFFF, 0xF0F0, 0x8001}) {
      SCOPED_TRACE(::testing::Message() << "thickness " << thickness << ", pattern " << std::hex << pattern);
      // ClearViewPort clears only the current viewport, so the whole screen is selected first.
      // Otherwise the dots an unclipped case leaves outside its viewport would carry over into the
      // next round, while the model starts from zeros.
      SetViewPort(0, 0, GetMaxX(), GetMaxY(), ClipOn);
      ClearViewPort();
      std::fill(screen.begin(), screen.end(), 0);
      SetViewPort(v.x1, v.y1, v.x2, v.y2, v.clip);
      // The style is set once for the round, so the draw callbacks may change colours but must
      // leave the line style alone.
      SetLineStyle(UserBitLn, pattern, thickness);
      draw();
      model(thickness == ThickWidth, pattern);
      // The counter is raised only for a pixel that differs, and the position is stored when it
      // was still 0. One failure then reports the first mismatch in row order, not one message for
      // each of up to 307,200 pixels.
      int differing = 0, firstX = -1, firstY = -1;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
          if (At(x, y) != screen[static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(x)] && differing++ == 0)
            firstX = x, firstY = y;
      EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
    }
  }
}

// The colour of the n-th line, rectangle or polygon drawn: a new one each time,
// so that drawing order shows too.
int NthColor(int n) { return n % 15 + 1; }

TEST_P(LineModelTest, EveryLineDrawsItsDefinedPointsInsideTheClipRectangle) {
  const ViewPortType& v = GetParam().view;
  const std::vector<Point> ends = TestEnds(v.x2 - v.x1, v.y2 - v.y1);
  // Pairs each of the 11 ends with each, itself included, for 121 lines. Every pair occurs in both
  // directions, which matters because the pattern starts at the first end. The counter starts at 0
  // on each call, so the real drawing and the model use the same colours in the same order.
  auto each = [&](auto line) {
    int n = 0;
    for (const Point& a : ends)
      for (const Point& b : ends) line(a, b, NthColor(n++));
  };
  ExpectModel(
      [&] {
        each([](Point a, Point b, int color) {
          SetColor(color);
          Line(a.x, a.y, b.x, b.y);
        });
      },
      [&](bool thick, uint16_t pattern) {
        each([&](Point a, Point b, int color) { ModelLine(a.x, a.y, b.x, b.y, thick, pattern, color); });
      });
}

// A rectangle and a polygon outline are their edges, each a line of its own (its
// pattern starting afresh), the last edge closing back to the first point.
TEST_P(LineModelTest, OutlinesAreTheLinesOfTheirEdges) {
  const ViewPortType& v = GetParam().view;
  const std::vector<Point> ends = TestEnds(v.x2 - v.x1, v.y2 - v.y1);
  auto modelOutline = [&](const std::vector<Point>& points, bool thick, uint16_t pattern, int color) {
    for (size_t i = 0; i < points.size(); ++i) {
      // The modulo leads from the last point back to the first: with four points, edge 3 runs from
      // point 3 to point 0. One point gives a line onto itself, and two points give a line there
      // and another back.
      const Point &a = points[i], &b = points[(i + 1) % points.size()];
      ModelLine(a.x, a.y, b.x, b.y, thick, pattern, color);
    }
  };
  // Rectangles between pairs of ends, then polygons through the ends taken 1, 2,
  // 3 ... 11 at a time.
  auto rectangles = [&](auto draw) {
    int n = 0;
    for (size_t i = 0; i + 1 < ends.size(); ++i) draw(ends[i], ends[i + 1], NthColor(n++));
  };
  auto polygons = [&](auto draw) {
    for (size_t count = 1; count <= ends.size(); ++count)
      draw(std::vector<Point>(ends.begin(), ends.begin() + static_cast<ptrdiff_t>(count)), NthColor(int(count)));
  };
  ExpectModel(
      [&] {
        rectangles([](Point a, Point b, int color) {
          SetColor(color);
          Rectangle(a.x, a.y, b.x, b.y);
        });
        polygons([](const std::vector<Point>& points, int color) {
          SetColor(color);
          Outline(static_cast<int>(points.size()), points.data());
        });
      },
      [&](bool thick, uint16_t pattern) {
        rectangles([&](Point a, Point b, int color) {
          // The order of the corners fixes where each edge begins and so where its pattern starts:
          // along a.y first, then down b.x, back along b.y and up a.x. Another order would give
          // the same solid outline but different dashes.
          modelOutline({{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}, thick, pattern, color);
        });
        polygons([&](const std::vector<Point>& points, int color) { modelOutline(points, thick, pattern, color); });
      });
}

// A solid bar is every point between its corners, clipped as lines are.
TEST_P(LineModelTest, SolidBarsFillEveryPointBetweenTheirCornersInsideTheClipRectangle) {
  // The model ignores thickness and pattern, so the bars must come out the same in all six rounds
  // whatever the line style.
  const ViewPortType& v = GetParam().view;
  const std::vector<Point> ends = TestEnds(v.x2 - v.x1, v.y2 - v.y1);
  auto bars = [&](auto draw) {
    int n = 0;
    for (size_t i = 0; i + 1 < ends.size(); ++i) draw(ends[i], ends[i + 1], NthColor(n++));
  };
  ExpectModel(
      [&] {
        bars([](Point a, Point b, int color) {
          SetFillStyle(SolidFill, color);
          Bar(a.x, a.y, b.x, b.y);
        });
      },
      [&](bool, uint16_t) {
        bars([&](Point a, Point b, int color) {
          // Only the part that can reach the screen, so the model stays small.
          const int left = std::max(std::min(a.x, b.x), -v.x1 - 1), right = std::min(std::max(a.x, b.x), 640);
          // The corners come in any order, so they are sorted first and then limited. With the
          // viewport at x = 100 the left limit is -101, screen column -1, so nothing visible is
          // lost. A bar wholly beyond a limit gets a start past its end and the loops do not run.
          const int top = std::max(std::min(a.y, b.y), -v.y1 - 1), bottom = std::min(std::max(a.y, b.y), 480);
          for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) ModelPixel(x, y, color);
        });
      });
}

// clang-format off
const ClipCase clipCases[] = {
    ClipCase{"FullScreen",       {0, 0, 639, 479, ClipOn}},
    ClipCase{"ClippedViewport",  {100, 50, 199, 149, ClipOn}},
    ClipCase{"UnclippedViewport", {100, 50, 199, 149, ClipOff}},
    ClipCase{"CornerViewport",   {600, 440, 639, 479, ClipOn}},
    ClipCase{"OnePixel",         {320, 240, 320, 240, ClipOn}},
    ClipCase{"TwoRows",          {100, 200, 299, 201, ClipOn}},
    ClipCase{"ThreeColumns",     {300, 100, 302, 299, ClipOn}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Viewports, LineModelTest, ::testing::ValuesIn(clipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphTest, DashedLinesFollowTheirPatternAlongTheLine) {
  SetColor(15);
  SetLineStyle(UserBitLn, 0xF0F0, NormWidth);
  Line(0, 0, 15, 0);
  // 0xF0F0 repeats every 8 points: four lit, four dark.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(At(x, 0), (x % 8) < 4 ? 15 : 0) << x;
  // The pattern argument is 0 here and has no effect, because only UserBitLn takes its bits from
  // it. The checks show that the thick rows follow the dots too: the row above is lit at step 0
  // and the row below is dark at step 2.
  SetLineStyle(DottedLn, 0, ThickWidth);
  Line(0, 10, 7, 10);
  EXPECT_EQ(At(0, 9), 15);
  EXPECT_EQ(At(2, 11), 0);
}

TEST_F(GraphTest, RectangleIsItsOutlineOnly) {
  SetColor(7);
  Rectangle(10, 10, 14, 13);
  // Two rows of 5 dots plus the 2 inner dots of each side column, 14 in all, so corners are
  // counted once.
  EXPECT_EQ(Lit().size(), 2u * 5u + 2u * 2u);
  EXPECT_EQ(Bounds(), (Box{10, 10, 14, 13}));
  EXPECT_EQ(At(12, 11), 0);
}

// ---- circles ----

TEST_F(GraphTest, CircleLiesOnItsRadiusAndIsSymmetric) {
  for (int r : {0, 1, 5, 9, 40}) {
    // Lit and Bounds look at the whole screen, so the previous circle has to go before the next is
    // measured.
    ClearDevice();
    SetColor(15);
    Circle(100, 100, r);
    auto lit = Lit();
    ASSERT_FALSE(lit.empty()) << r;
    EXPECT_EQ(Bounds(), (Box{100 - r, 100 - r, 100 + r, 100 + r})) << r;
    for (auto [x, y] : lit) {
      // Radius 0 must pass too, as a single dot at the centre.
      double d = std::hypot(x - 100, y - 100);
      EXPECT_NEAR(d, r, 0.75) << "r=" << r << " at " << x << "," << y;
      // Checks the mirror images left to right, top to bottom and across the diagonal. Since this
      // is done for every lit dot, the three together imply all eight symmetric positions.
      EXPECT_TRUE(lit.count({200 - x, y}) && lit.count({x, 200 - y}) && lit.count({100 + (y - 100), 100 + (x - 100)}))
          << "r=" << r << " not symmetric at " << x << "," << y;
    }
  }
}

TEST_F(GraphTest, ThickCircleAddsTheRingsInsideAndOutside) {
  SetColor(15);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Circle(100, 100, 10);
  // Radii 9, 10 and 11 are drawn, so the bounds grow to 100 ± 11 and the dot at radius 8 stays
  // dark.
  EXPECT_EQ(Bounds(), (Box{89, 89, 111, 111}));
  EXPECT_EQ(At(109, 100), 15);
  EXPECT_EQ(At(110, 100), 15);
  EXPECT_EQ(At(111, 100), 15);
  EXPECT_EQ(At(108, 100), 0);
}

// ---- filled polygons ----

TEST_F(GraphTest, FillPolyFillsThenOutlinesInTheLineColour) {
  SetFillStyle(SolidFill, Blue);
  SetColor(Yellow);
  const Point square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  FillPoly(4, square);
  for (int y = 10; y <= 20; ++y)
    for (int x = 10; x <= 20; ++x) {
      // The border must be yellow, so the outline has to be drawn after the fill; the other way
      // round the fill could cover it.
      bool edge = x == 10 || x == 20 || y == 10 || y == 20;
      EXPECT_EQ(At(x, y), edge ? Yellow : Blue) << x << "," << y;
    }
  EXPECT_EQ(Bounds(), (Box{10, 10, 20, 20}));
}

TEST_F(GraphTest, FillPolyOutlineTakesTheLineThickness) {
  SetFillStyle(SolidFill, Blue);
  SetColor(Yellow);
  SetLineStyle(SolidLn, 0, ThickWidth);
  const Point square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  FillPoly(4, square);
  EXPECT_EQ(Bounds(), (Box{9, 9, 21, 21}));
  // The thick edge at x = 10 covers columns 9 to 11, so the fill first shows at column 12.
  EXPECT_EQ(At(11, 15), Yellow);
  EXPECT_EQ(At(12, 15), Blue);
}

TEST_F(GraphTest, EmptyFillFillsWithTheBackground) {
  SetFillStyle(SolidFill, Red);
  Bar(0, 0, 50, 50);
  SetFillStyle(EmptyFill, Green);
  SetColor(White);
  const Point square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  FillPoly(4, square);
  // EmptyFill ignores the green it is given and writes 0 over the red bar, so it erases what lies
  // under the polygon.
  EXPECT_EQ(At(15, 15), 0);
  EXPECT_EQ(At(10, 15), White);
  EXPECT_EQ(At(25, 15), Red);
}

TEST_F(GraphTest, ConcavePolygonLeavesItsNotchEmpty) {
  // A U shape: the notch between the arms stays unfilled.
  SetFillStyle(SolidFill, Green);
  SetColor(Green);
  // Row 10 crosses the outline at x = 0, 10, 20 and 30, so it fills 0 to 10 and 20 to 30 and skips
  // the notch. Row 25 lies below the notch and crosses only at 0 and 30.
  const Point u[] = {{0, 0}, {10, 0}, {10, 20}, {20, 20}, {20, 0}, {30, 0}, {30, 30}, {0, 30}};
  FillPoly(8, u);
  EXPECT_EQ(At(15, 10), 0);
  EXPECT_EQ(At(5, 10), Green);
  EXPECT_EQ(At(25, 10), Green);
  EXPECT_EQ(At(15, 25), Green);
}

TEST_F(GraphTest, TriangleRowsAreSymmetric) {
  SetFillStyle(SolidFill, Cyan);
  SetColor(Cyan);
  // The sides move half a pixel per row, so row 11 crosses at 49.5 and 50.5. Rounding both the
  // same way would make the triangle lopsided, which the loop below detects about the axis x = 50.
  const Point tri[] = {{50, 10}, {80, 70}, {20, 70}};
  FillPoly(3, tri);
  for (int y = 10; y <= 70; ++y)
    for (int dx = 0; dx <= 30; ++dx) EXPECT_EQ(At(50 - dx, y), At(50 + dx, y)) << dx << "," << y;
}

TEST_F(GraphTest, HugeCoordinatesAreClippedWithoutHarm) {
  SetFillStyle(SolidFill, Magenta);
  SetColor(Magenta);
  const Point big[] = {{-30000, -30000}, {30000, -30000}, {30000, 30000}, {-30000, 30000}};
  FillPoly(4, big);
  EXPECT_EQ(Lit().size(), 640u * 480u);
  // The calls from here on have no expected picture; they only have to return. A count of 0 comes
  // with a null pointer, so no point may be read then.
  Circle(0, 0, 30000);
  FillPoly(0, nullptr);
  FillPoly(1, big);
}

}  // namespace
