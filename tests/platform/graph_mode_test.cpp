// Graphics mode: registration, InitGraph with autodetection, errors and their texts.
#include <gtest/gtest.h>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "tests/support/case_name.h"

namespace {

// The headless host is state shared by all tests in the process, so it is reset both before and
// after each one. A failing display or an open graphics mode then cannot leak into the next test.
class GraphModeTest : public ::testing::Test {
 protected:
  void SetUp() override { headless::Reset(); }
  void TearDown() override { headless::Reset(); }
};

// Registration answers with a number: 0 or more means accepted, below 0 means refused. A null
// pointer must be refused rather than read.
TEST_F(GraphModeTest, RegistersTheLinkedInDriverAndFontOnly) {
  EXPECT_GE(graph::RegisterBGIdriver(&graph::EGAVGADriverProc), 0);
  EXPECT_GE(graph::RegisterBGIfont(&graph::SmallFontProc), 0);
  EXPECT_LT(graph::RegisterBGIdriver(nullptr), 0);
  EXPECT_LT(graph::RegisterBGIfont(nullptr), 0);
}

struct ModeCase {
  const char* what;
  int adapter;       // what the headless host detects
  int driver, mode;  // passed to InitGraph
  // After a failure, wantDriver is the error code itself, because InitGraph writes it into the
  // driver variable. In those rows wantMode and maxY are mere fillers that the test does not
  // compare.
  int wantDriver, wantMode, wantResult, maxY;
};

class InitGraphTest : public ::testing::TestWithParam<ModeCase> {
 protected:
  // There is no SetUp here: the test body resets the host itself, just before it chooses the
  // adapter.
  void TearDown() override { headless::Reset(); }
};

TEST_P(InitGraphTest, ChoosesTheModeOrReportsWhy) {
  const ModeCase& c = GetParam();
  headless::Reset();
  headless::SetAdapter(c.adapter);
  // InitGraph writes its choice back into both variables, so it works on copies of the constant
  // parameters.
  int driver = c.driver, mode = c.mode;
  graph::InitGraph(driver, mode, "");
  // Reading the result also resets it, so it is read once here, and the last line of the test
  // relies on nothing else having set it in between.
  EXPECT_EQ(graph::GraphResult(), c.wantResult);
  EXPECT_EQ(driver, c.wantDriver);
  if (c.wantResult == graph::grOk) {
    EXPECT_EQ(mode, c.wantMode);
    EXPECT_EQ(graph::GetMaxX(), 639);
    EXPECT_EQ(graph::GetMaxY(), c.maxY);
  }
  EXPECT_EQ(graph::GraphResult(), graph::grOk) << "reading the result resets it";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, InitGraphTest, ::testing::Values(
    //       what             adapter     driver        mode          driver after   mode after    result                maxY
    ModeCase{"detect_vga",    graph::VGA, graph::Detect, 0,           graph::VGA,    graph::VGAHi, graph::grOk,          479},
    ModeCase{"detect_ega",    graph::EGA, graph::Detect, 0,           graph::EGA,    graph::EGAHi, graph::grOk,          349},
    ModeCase{"ega_hi_on_vga", graph::VGA, graph::EGA,    graph::EGAHi, graph::EGA,   graph::EGAHi, graph::grOk,          349},
    ModeCase{"vga_mode_7",    graph::VGA, graph::VGA,    7,           graph::grInvalidMode, 0,     graph::grInvalidMode, 0},
    ModeCase{"driver_42",     graph::VGA, 42,            0,           graph::grNotDetected, 0,     graph::grNotDetected, 0}),
    support::NamedBy<&ModeCase::what>);
// clang-format on

TEST_F(GraphModeTest, AFailedWindowIsAGraphicsError) {
  // Must be set before InitGraph, which is the call that runs into the failure. It is reported
  // twice, through GraphResult and in the driver variable, and graphics stays inactive.
  headless::SetDisplayFails(true);
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
  EXPECT_EQ(graph::GraphResult(), graph::grNotDetected);
  EXPECT_EQ(driver, graph::grNotDetected);
  EXPECT_FALSE(graph::GraphActive());
  graph::PutPixel(1, 1, 15);  // no mode: drawing does nothing, and no harm
  EXPECT_EQ(graph::GetPixel(1, 1), 0);
}

struct MessageCase {
  int code;
  const char* text;
};
class GraphErrorMsgTest : public ::testing::TestWithParam<MessageCase> {};
// A code without a text of its own gets a general message with its number, as -99 does.
TEST_P(GraphErrorMsgTest, GivesTheTextOfTheCode) { EXPECT_EQ(graph::GraphErrorMsg(GetParam().code), GetParam().text); }
// clang-format off
INSTANTIATE_TEST_SUITE_P(Codes, GraphErrorMsgTest, ::testing::Values(
    MessageCase{graph::grOk,            "No error"},
    MessageCase{graph::grNoInitGraph,   "(BGI) graphics not installed (use InitGraph)"},
    MessageCase{graph::grNotDetected,   "Graphics hardware not detected"},
    MessageCase{graph::grInvalidDriver, "Invalid device driver file"},
    MessageCase{graph::grInvalidMode,   "Invalid graphics mode for selected driver"},
    MessageCase{graph::grError,         "Graphics error"},
    MessageCase{graph::grInvalidFont,   "Invalid font file"},
    MessageCase{-99,                    "Graphics error #-99"}),
    support::NamedBy<&MessageCase::text>);
// clang-format on

TEST_F(GraphModeTest, CloseGraphEndsDrawingAndTheNextInitGraphStartsClean) {
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
  // Colour, background and pixel are all moved away from their starting values, so each check
  // after the second InitGraph proves that one of them was restored.
  graph::SetColor(3);
  graph::SetBkColor(4);
  graph::PutPixel(5, 5, 9);
  graph::CloseGraph();
  EXPECT_FALSE(graph::GraphActive());
  // The first InitGraph replaced Detect with the driver it found, so autodetection has to be asked
  // for again.
  driver = graph::Detect;
  graph::InitGraph(driver, mode, "");
  EXPECT_EQ(graph::GetPixel(5, 5), 0);
  EXPECT_EQ(graph::GetColor(), 15);
  EXPECT_EQ(graph::GetBkColor(), 0);
}

}  // namespace
