// The test card must match its golden picture pixel for pixel, in VGA and EGA.
// To accept a deliberate change, run the test with VELTRAND_UPDATE_GOLDEN=1: it
// then writes the pictures into the source tree instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/graph.h"
#include "platform/host/headless/headless.h"
#include "tests/support/png_read.h"
#include "tools/testcard/testcard.h"

namespace {

// One run of the test: the adapter to simulate and the golden file's name, which is also the stem
// of the picture written for comparison.
struct Case {
  int adapter;
  const char* golden;
};

// Googletest prints the parameter through this operator, so a failing case shows its file name.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.golden; }

class TestCardTest : public ::testing::TestWithParam<Case> {};

TEST_P(TestCardTest, MatchesTheGoldenPicture) {
  headless::Reset();
  // The adapter is set before InitGraph, because Detect leaves the choice of driver to what is
  // found there.
  headless::SetAdapter(GetParam().adapter);
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
  ASSERT_EQ(graph::GraphResult(), graph::grOk);
  testcard::DrawTestCard();

  std::string golden = std::string(VELTRAND_SOURCE_DIR "/tests/platform/") + GetParam().golden;
  std::string error;
  // Updating ends in a skip, so a run that compared nothing is not reported as passed.
  if (std::getenv("VELTRAND_UPDATE_GOLDEN")) {
    ASSERT_TRUE(headless::WritePng(golden, &error)) << error;
    GTEST_SKIP() << "wrote " << golden;
  }
  std::string actual = std::string(GetParam().golden) + ".actual.png";
  ASSERT_TRUE(headless::WritePng(actual, &error)) << error;
  testpng::Picture want, got;
  ASSERT_TRUE(testpng::Read(golden, want, error)) << golden << ": " << error;
  ASSERT_TRUE(testpng::Read(actual, got, error)) << error;
  // The loop below indexes both pictures by the size of got, so unequal sizes must end the test
  // here.
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  EXPECT_EQ(got.palette, want.palette);
  int differing = 0, firstX = -1, firstY = -1;
  for (int i = 0; i < got.width * got.height; ++i) {
    if (got.pixels[static_cast<size_t>(i)] == want.pixels[static_cast<size_t>(i)]) continue;
    // Only the first difference is kept: at width 640, index 1283 is x = 3, y = 2.
    if (differing++ == 0) firstX = i % got.width, firstY = i / got.width;
  }
  EXPECT_EQ(differing, 0) << "first difference at (" << firstX << ", " << firstY << "); see " << actual;
}

INSTANTIATE_TEST_SUITE_P(Adapters, TestCardTest,
                         ::testing::Values(Case{graph::VGA, "testcard_vga.png"}, Case{graph::EGA, "testcard_ega.png"}),
                         [](const auto& info) { return info.param.adapter == graph::VGA ? "VGA" : "EGA"; });

}  // namespace
