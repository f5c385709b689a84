// The program fixture of the printing tests.
#include "tests/support/print_fixture.h"

#include <filesystem>

#include "app/startup.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "ui/input.h"

namespace printtest {

// Runs the whole program on the headless host from a scratch directory and copies the screen at
// each wait that still has an event to deliver. SetUp writes 30 stocks and the printer table
// there, a test queues events and calls Run, and then asks for screens, drawn texts or files. Run
// starts a fresh list of screens, while the text look-ups read the host's own log.
std::vector<uint8_t> ScreenPixels() {
  const uint8_t* p = graph::FramebufferPixels();
  return std::vector<uint8_t>(p, p + graph::FramebufferWidth() * graph::FramebufferHeight());
}

std::vector<uint8_t> SettingsFile(const std::string& name, int record, const std::string& port) {
  printing::PrinterSettings settings;
  settings.printerName.Assign(name);
  settings.recordNumber = static_cast<int16_t>(record);
  settings.portText.Assign(port);
  return printerfiles::EncodePrinterSettings(settings);
}

void ProgramTest::SetUp() {
  FreshProgram::SetUp();
  scratch_ = std::make_unique<support::ScratchDirectory>();
  scratch_->Write("VELTRAND.DAT", fixture::StockFileBytes(fixture::NumberedStocks(30)));
  scratch_->Write("VELTRAND.PDT", support::ReadBytes(VELTRAND_PDT_PATH));
}

// The base class is torn down while the scratch directory is still current; the directory goes
// last, the reverse of SetUp.
void ProgramTest::TearDown() {
  FreshProgram::TearDown();
  scratch_.reset();
}

int ProgramTest::Run(int adapter) {
  headless::SetAdapter(adapter);
  beforeEvent_.clear();
  ui::waitHook = [this] {
    // A wait on an empty queue is left out, so entry n - 1 is the screen just before event n.
    if (headless::PendingEvents() > 0) beforeEvent_.push_back(ScreenPixels());
  };
  int code = -1;
  try {
    code = app::RunProgram();
  } catch (const headless::RunEnded&) {
    code = -1;
  }
  // The hook holds this fixture's address, so it is dropped once the run is over.
  ui::waitHook = nullptr;
  return code;
}

const std::vector<uint8_t>& ProgramTest::ScreenBeforeEvent(size_t n) const {
  static const std::vector<uint8_t> none;
  return n >= 1 && n <= beforeEvent_.size() ? beforeEvent_[n - 1] : none;
}

bool ProgramTest::LoggedText(const std::string& text) const {
  for (const std::string& t : headless::TextsDrawn()) {
    if (t == text) return true;
  }
  return false;
}

std::vector<std::string> ProgramTest::TextsStartingWith(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& t : headless::TextsDrawn()) {
    if (t.compare(0, prefix.size(), prefix) == 0) found.push_back(t);
  }
  return found;
}

std::vector<uint8_t> ProgramTest::ReadFile(const std::string& name) const { return support::ReadBytes(name); }

void ProgramTest::RemoveFile(const std::string& name) const { std::filesystem::remove(name); }

}  // namespace printtest
