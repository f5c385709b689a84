// Full redraws of the PLOT screen on the headless host with the sample data:
// one SINGLE chart (one evaluation), and DUAL (the stock and the industry
// composite: two evaluations, two charts). A held PgDn pages smoothly when a
// DUAL redraw takes well under 3 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/selection.h"
#include "app/startup.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "screens/plot_screen.h"

namespace {

// Start-up of the real program on the sample data, once per process, in a
// scratch directory.
void StartOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  std::string dir = (std::filesystem::temp_directory_path() / "chart-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) std::abort();
  std::filesystem::copy_file(VELTRAND_SAMPLE_DATA, dir + "/VELTRAND.DAT");
  std::filesystem::current_path(dir);
  headless::Reset();
  app::StartUp();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(dir);
}

void Redraw(benchmark::State& state, int16_t kind, int16_t layout) {
  StartOnce();
  screens::plotKind = kind;
  screens::plotLayout = layout;
  int position = 1;
  for (auto _ : state) {
    // Paging: a different stock each time, as with a held PgDn.
    selection::selectedPosition = static_cast<int16_t>(position);
    position = position % selection::selectedCount + 1;
    screens::plotPane = screens::Pane::kBoth;
    screens::RedrawPlot();
    benchmark::DoNotOptimize(graph::FramebufferPixels()[1000]);
    // The headless host logs every text drawn; a redraw's texts are not wanted
    // here, and keeping them all grows the process by a hundred megabytes a run.
    headless::ClearTextLog();
  }
}

void BM_SingleRedraw(benchmark::State& state) { Redraw(state, screens::kPlotHilo, screens::kLayoutSingle); }
void BM_DualRedraw(benchmark::State& state) { Redraw(state, screens::kPlotHilo, screens::kLayoutDual); }
void BM_DualPercentRedraw(benchmark::State& state) { Redraw(state, screens::kPlotPercent, screens::kLayoutDual); }

BENCHMARK(BM_SingleRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DualRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DualPercentRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
