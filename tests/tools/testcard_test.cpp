// The test card must match its golden picture pixel for pixel, in VGA and EGA
// (golden/testcard_*.png).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "tests/support/golden.h"
#include "tools/testcard/testcard.h"

namespace {

// Draws the test card on the headless host for one adapter at a time, saves the screen as a PNG
// and compares that file with the golden picture named in the same Case.
struct Case {
  int adapter;
  const char* golden;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.golden; }

class TestCardTest : public ::testing::TestWithParam<Case> {};

TEST_P(TestCardTest, MatchesTheGoldenPicture) {
  headless::Reset();
  headless::SetAdapter(GetParam().adapter);
  // Detect leaves the choice of driver to InitGraph, so Reset and SetAdapter have to come first.
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
  ASSERT_EQ(graph::GraphResult(), graph::grOk);
  testcard::DrawTestCard();

  const std::string actual = std::string(GetParam().golden) + ".actual.png";
  std::string error;
  ASSERT_TRUE(headless::WritePng(actual, &error)) << error;
  // The comparison answers with a text, empty for a match, which gtest prints on failure.
  EXPECT_EQ(golden::CompareWithGolden(actual, GetParam().golden), "") << "see " << actual;
}

INSTANTIATE_TEST_SUITE_P(Adapters, TestCardTest,
                         ::testing::Values(Case{graph::VGA, "testcard_vga.png"}, Case{graph::EGA, "testcard_ega.png"}),
                         [](const auto& info) { return info.param.adapter == graph::VGA ? "VGA" : "EGA"; });

}  // namespace
