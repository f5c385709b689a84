// The toolkit tests' machine.
#include "tests/ui/ui_fixture.h"

#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "ui/colors.h"
#include "ui/command.h"
#include "ui/controls.h"
#include "ui/frame.h"

namespace uitest {

// Brings the headless host and the toolkit's global state to a fixed starting point, so that no
// test sees what an earlier one left. The adapter is set before InitGraph detects it, and the
// toolkit is set up only once graphics mode is confirmed.
void StartGraphics(int adapter) {
  headless::Reset();
  headless::SetAdapter(adapter);
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
  ASSERT_EQ(graph::GraphResult(), graph::grOk);
  ui::colors = ui::ColorSet{};
  ui::ResetCommandState();
  ui::InitLayout();
  ui::InitControls();
  ui::SelectFullArea();
}

// A copy, so later drawing leaves it unchanged.
std::vector<uint8_t> ScreenPixels() {
  const uint8_t* p = graph::FramebufferPixels();
  return std::vector<uint8_t>(p, p + graph::FramebufferWidth() * graph::FramebufferHeight());
}

void ToolkitTest::SetUp() { StartGraphics(graph::VGA); }
void ToolkitTest::TearDown() { headless::Reset(); }

}  // namespace uitest
