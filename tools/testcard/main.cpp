// veltrand-testcard: shows the test card in a window until a key or a mouse button
// is pressed.
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "platform/graph/graph.h"
#include "platform/host/host.h"
#include "platform/machine/input.h"
#include "tools/testcard/testcard.h"

namespace {

constexpr const char* kProgram = "veltrand-testcard";
constexpr const char* kUsage =
    "Usage: veltrand-testcard\n"
    "\n"
    "Shows the test card of the drawing calls in a window until a key or a mouse button is pressed.\n";

}  // namespace

// Standard options and bad arguments return before InitGraph is called, so those runs never get as
// far as graphics mode.
int main(int argc, char** argv) {
  if (auto done = cli::StandardOptions(kProgram, kUsage, argc, argv)) return *done;
  const std::optional<cli::Arguments> args = cli::ParseCommandLine(kProgram, {}, argc, argv);
  if (!args) return cli::kExitUsage;
  if (!args->operands.empty()) return cli::UnexpectedArgument(kProgram, args->operands[0]);
  int driver = graph::Detect, mode = 0;
  graph::InitGraph(driver, mode, "");
  // The code is kept in a variable, so the check and the message below speak of the same result.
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
  try {
    // The wait ends on a waiting key, which main does not read, or on a button: the state is
    // compared with 0, so whichever one is down counts.
    host::WaitForInput([] { return input::KeyWaiting() || input::MouseStatus().buttons != 0; });
  } catch (const host::WindowClosed&) {
    // closing the window closes the card as a key would
  }
  // Reached after a key, a button or a closed window alike, so all three give exit code 0.
  graph::CloseGraph();
  return 0;
}
