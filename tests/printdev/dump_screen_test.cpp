// DumpScreen: the whole graphics screen through the graphics interface's GetPixel,
// whatever viewport is set, which it gives back afterwards.
#include <gtest/gtest.h>

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "platform/ports/sim/sim_ports.h"
#include "platform/ports/ports.h"
#include "printdev/patterns.h"
#include "printdev/printdev.h"
#include "printdev/state.h"
#include "tests/support/record_builder.h"

using namespace printdev;
using namespace printdev_test;

namespace {

// Gives the library a plain function of two ints. GetPixel counts from the viewport's corner, so
// the dump must deal with the viewport itself.
int ScreenPixel(int x, int y) { return graph::GetPixel(x, y); }

class DumpScreenTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    headless::Reset();
    headless::SetAdapter(GetParam());
    int driver = graph::Detect, mode = 0;
    graph::InitGraph(driver, mode, "");
    // InitGraph writes the driver it chose back into the variable; a negative one stops the test
    // before its body runs.
    ASSERT_GE(driver, 0);
  }
  void TearDown() override {
    graph::CloseGraph();
    ports::ResetSimulation();
  }
};

TEST_P(DumpScreenTest, DumpsTheWholeScreenAndRestoresTheViewport) {
  RecordSpec spec;
  // Mode F sends each row at full width without trimming, so all lines have the same length and
  // the total can be computed.
  spec.mode = 'F';
  spec.pinsPerPass = 1;
  spec.sequences[4] = "<W>:";
  spec.sequences[5] = "\n";
  static std::vector<uint8_t> table;
  table = BuildRecord(spec);
  InitPrinterLibrary(ScreenPixel, patternSetDescending, patternSetAscending, "VOVO.PDT");
  ports::Simulate("LPT1", 0x90);
  UseMemoryTable(table.data(), 1);
  SetOutputFunction(CaptureByte);
  ASSERT_TRUE(OpenPrinter("LPT1", 1));
  // Cleared after opening, so that only the dump's own bytes are counted.
  sent.clear();
  graph::PutPixel(0, 0, 15);                                   // top left of the screen
  graph::PutPixel(graph::GetMaxX(), graph::GetMaxY(), 15);     // bottom right
  // Both marked corners lie outside this viewport; a dump that kept to it would miss them.
  graph::SetViewPort(100, 100, 200, 150, graph::ClipOn);
  ASSERT_TRUE(DumpScreen());
  graph::ViewPortType after;
  graph::GetViewSettings(after);
  EXPECT_EQ(after.x1, 100);
  EXPECT_EQ(after.y2, 150);
  EXPECT_TRUE(after.clip);
  const int rows = graph::GetMaxY() + 1;
  EXPECT_EQ(state.lineCount, rows);
  const size_t line = 3 + 80 + 1;  // "80:", the bytes, "\n"
  // A line takes 84 bytes, so 480 rows make 40320.
  ASSERT_EQ(sent.size(), rows * line);
  // Index 3 is the first byte after "80:", and its high bit is the leftmost dot.
  EXPECT_EQ(sent[3], 0x80);                // pixel (0, 0)
  EXPECT_EQ(sent[sent.size() - 2], 0x01);  // pixel (maximum x, maximum y)
}

INSTANTIATE_TEST_SUITE_P(Adapters, DumpScreenTest, ::testing::Values(graph::VGA, graph::EGA),
                         [](const auto& info) { return std::string(info.param == graph::VGA ? "vga" : "ega"); });

}  // namespace
