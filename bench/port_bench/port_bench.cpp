// Cost of a print's printer status checks as the folder grows: a lower-case
// veltrand.ports (found only by scanning the folder) maps LPT1 to a file, and one
// print asks the port's status before each of its 160 blocks (a VGA screen). With
// the port map held for the print, as the print command holds it, the folder is
// scanned once per print instead of at every check (goal: a held print in a folder
// of 2,000 files at least 50x faster than the same checks unheld).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/machine/bios.h"
#include "platform/ports/ports.h"
#include "ratio_reporter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kChecksPerPrint = 160;  // 38 KB of dump in blocks of 256 bytes

// A folder of `files` empty files and the map, made current; removed afterwards.
class Folder {
 public:
  explicit Folder(int files) {
    std::string pattern = (fs::temp_directory_path() / "port-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    for (int i = 0; i < files; ++i) std::ofstream(path_ / ("f" + std::to_string(i)));
    std::ofstream(path_ / "veltrand.ports") << "LPT1 = page.prn\n";
    home_ = fs::current_path();
    fs::current_path(path_);
  }
  ~Folder() {
    fs::current_path(home_);
    fs::remove_all(path_);
  }

 private:
  fs::path path_, home_;
};

// One print's checks with the map held, as the print command holds it.
void HeldPrint(benchmark::State& state, int files) {
  const Folder folder(files);
  for (auto _ : state) {
    const ports::PortMapHold print;
    for (int i = 0; i < kChecksPerPrint; ++i) benchmark::DoNotOptimize(bios::PrinterStatusByte(0));
  }
}

// The same checks with nothing held: every check finds and reads the map again.
void UnheldPrint(benchmark::State& state, int files) {
  const Folder folder(files);
  for (auto _ : state) {
    for (int i = 0; i < kChecksPerPrint; ++i) benchmark::DoNotOptimize(bios::PrinterStatusByte(0));
  }
}

void BM_HeldPrintEmptyFolder(benchmark::State& state) { HeldPrint(state, 0); }
void BM_HeldPrint2000Files(benchmark::State& state) { HeldPrint(state, 2000); }
void BM_HeldPrint20000Files(benchmark::State& state) { HeldPrint(state, 20000); }
void BM_UnheldPrint2000Files(benchmark::State& state) { UnheldPrint(state, 2000); }
BENCHMARK(BM_HeldPrintEmptyFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldPrint2000Files)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldPrint20000Files)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnheldPrint2000Files)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchratio::Reporter reporter(benchratio::Clock::cpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ns = [&reporter](const char* name) { return reporter.Nanoseconds(name); };
  benchratio::PrintRatio("held print / unheld checks, 2,000 files", ns("BM_HeldPrint2000Files"),
                         ns("BM_UnheldPrint2000Files"), 0.02);
  benchmark::Shutdown();
  return 0;
}
