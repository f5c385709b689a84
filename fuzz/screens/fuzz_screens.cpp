// Fuzz target for VELTRAND.DAT as the screens show it: the input (the file, or
// the packed form of common/packed_stocks.h when it is shorter) becomes the
// data file of the program, which then runs headless through a fixed tour: the
// three charts alone and with the composite, every method and projection style,
// paging, the statistics of a stock and of the composite, the page of
// recommendations, the industries and each tagging option. Prices, dates and
// counts a file can hold must not crash a screen, read outside a table or hang
// a chart; a damaged file must end in the program's own message. An odd-sized
// input runs in EGA, an even-sized one in VGA. Give -artifact_prefix an
// absolute path: a finding is written from the scratch directory.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/packed_stocks.h"
#include "common/require.h"
#include "common/scratch_run.h"
#include "app/sim_script.h"

using fuzzdata::Require;

namespace {

namespace fs = std::filesystem;

// clang-format off
constexpr const char* kTour =
  "key F2\n"                               // PLOT: HILO, the first stock
  "type SS\n" "type P\n" "type P\n"         // styles; % and P/E charts
  "type P\n" "type FFF\n" "key UP\n"        // back to HILO; each method; a window
  "type M\n" "type P\n" "type P\n" "type P\n" "type F\n"  // DUAL with each chart
  "key PGDN\n" "key PGUP\n" "key PGUP\n"
  "key F3\n" "type FFFF\n" "key DOWN\n"     // STAT: methods, window
  "key PGUP\n" "key PGDN\n"                 // the composite and back
  "key F5\n" "key PGDN\n"                   // PAGE
  "key F6\n" "key PGDN\n" "key F1\n"        // INDS: the next industry alone
  "key F7\n" "type 1\n" "type 2\n" "type 3\n" "type 4\n"  // TAG: every option
  "key F1\n" "key PGDN\n" "key F1\n";       // LIST: paging, the other order
// clang-format on

fs::path scratch;  // where the program runs

const sim::Script& Tour(bool ega) {
  static const sim::Script vga = sim::ParseScript(std::string("mode vga\n") + kTour).script;
  static const sim::Script egaScript = sim::ParseScript(std::string("mode ega\n") + kTour).script;
  return ega ? egaScript : vga;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = fuzzdata::MakeScratchDirectory("veltrand-screens");
  Require(!scratch.empty());
  Require(!Tour(false).commands.empty() && !Tour(true).commands.empty());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file = size >= static_cast<size_t>(stock::kStockFileSize)
                                        ? std::vector<uint8_t>(data, data + size)
                                        : fuzzdata::UnpackStocks(data, size);
  {
    std::ofstream out(scratch / "VELTRAND.DAT", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    Require(static_cast<bool>(out));
  }
  const sim::RunResult run = fuzzdata::RunIn(scratch, Tour(size & 1));
  // A data file the program refuses ends it at start, before the tour.
  Require(run.error.empty() || run.endedEarly);
  return 0;
}
