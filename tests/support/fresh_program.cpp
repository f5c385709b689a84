// The fresh program of the tests.
#include "tests/support/fresh_program.h"

#include "app/startup.h"
#include "platform/host/headless/headless.h"
#include "platform/ports/sim/sim_ports.h"
#include "tests/support/stock_store.h"
#include "ui/input.h"

namespace support {

namespace {

void ClearMachine() {
  ui::waitHook = nullptr;
  headless::Reset();
  ports::ResetSimulation();
}

}  // namespace

void StartFresh() {
  ClearMachine();
  testdata::ResetAll();
  app::ResetProgramState();
}

void FreshProgram::SetUp() { StartFresh(); }

// The program's state and the test data stay as the test left them until the next SetUp, which
// resets those as well as what is cleared here.
void FreshProgram::TearDown() { ClearMachine(); }

}  // namespace support
