// veltrand-testcard: shows the test card in a window until a key or a mouse button
// is pressed.
#include <cstdio>

#include "platform/graph.h"
#include "platform/host.h"
#include "platform/input.h"
#include "tools/testcard/testcard.h"

int main() {
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
  int result = graph::GraphResult();
  if (result != graph::grOk) {
    std::fprintf(stderr,
                 "veltrand-testcard: %s: no window can be opened (is there a display?).\n"
                 "The test card is also drawn headless by the tests: scripts/test.sh\n",
                 graph::GraphErrorMsg(result).c_str());
    return 1;
  }
  testcard::DrawTestCard();
  input::ResetMouse();
  input::ShowPointer();
  host::WaitForInput([] { return input::KeyWaiting() || input::MouseStatus().buttons != 0; });
  graph::CloseGraph();
  return 0;
}
