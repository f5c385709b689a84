// Fuzz target for the running program: the input is read as a user's session
// of keys, typed characters, clicks, presses, moves and releases on any screen,
// in VGA or EGA, with a ready printer on LPT1. The program runs headless on the
// sample data in a scratch directory; any crash, read outside a table or hang
// of a screen stops the run. Every run starts from the same files. Give
// -artifact_prefix an absolute path: a finding is written from the scratch
// directory.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/require.h"
#include "common/scratch_run.h"
#include "app/sim_script.h"
#include "cli/cli.h"

using fuzzdata::Require;

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxEvents = 48;  // keeps one run short
// clang-format off
constexpr const char* kKeys[] = {
  "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
  "UP", "DOWN", "LEFT", "RIGHT", "PGUP", "PGDN", "CTRL-PGUP", "CTRL-PGDN",
  "ENTER", "ESC", "BKSP", "TAB",
};
// clang-format on
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

fs::path scratch;  // where the program runs

// Reads the input byte by byte; 0 once it is used up.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  unsigned next() { return at_ < size_ ? data_[at_++] : 0; }
  // Two bytes, high byte first.
  unsigned word() {
    const unsigned high = next();
    return high << 8 | next();
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

std::string Position(Bytes& in, int height) {
  const unsigned x = in.word() % 640;
  const unsigned y = in.word() % static_cast<unsigned>(height);
  return std::to_string(x) + " " + std::to_string(y);
}

// A visible character other than '#', which starts a comment in a script.
char Printable(unsigned byte) {
  const char c = static_cast<char>(33 + byte % 94);
  return c == '#' ? '!' : c;
}

// The script text of the session the bytes describe.
std::string SessionScript(Bytes& in) {
  const bool ega = in.next() & 1;
  const int height = ega ? 350 : 480;
  std::string script = ega ? "mode ega\n" : "mode vga\n";
  script += "port LPT1 lpt1.out\n";
  for (size_t n = 0; n < kMaxEvents && !in.empty(); ++n) {
    const unsigned op = in.next();
    switch (op % 8) {
      case 0: case 1: script += std::string("key ") + kKeys[in.next() % kKeyCount] + "\n"; break;
      case 2: script += "type " + std::string(1, Printable(in.next())) + "\n"; break;
      case 3: script += "click " + Position(in, height) + (op & 8 ? " right\n" : "\n"); break;
      case 4: script += "press " + Position(in, height) + (op & 8 ? " right\n" : "\n"); break;
      case 5: script += std::string("release") + (op & 8 ? " right\n" : "\n"); break;
      case 6: script += "move " + Position(in, height) + "\n"; break;
      default: script += "click " + Position(in, height) + "\n"; break;
    }
  }
  return script;
}

// Back to the two files the program starts with.
void ResetScratch() {
  for (const auto& entry : fs::directory_iterator(scratch)) {
    const std::string name = entry.path().filename().string();
    if (name != "VELTRAND.DAT" && name != "VELTRAND.PDT") fs::remove_all(entry.path());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = fuzzdata::MakeScratchDirectory("veltrand-session");
  Require(!scratch.empty());
  fs::copy_file(VELTRAND_SAMPLE_DAT, scratch / "VELTRAND.DAT");
  fs::copy_file(VELTRAND_PRINTER_TABLE, scratch / "VELTRAND.PDT");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetScratch();
  Bytes in(data, size);
  const sim::ParseResult parsed = sim::ParseScript(SessionScript(in));
  Require(parsed.ok);
  const sim::RunResult run = fuzzdata::RunIn(scratch, parsed.script);
  // A session may end the program through EXIT PROGRAM before its last event;
  // the harness then names the first event not carried out and the run failed.
  Require(run.endedEarly ? run.exitCode == cli::kExitFailed : run.exitCode == 0 && run.error.empty());
  return 0;
}
