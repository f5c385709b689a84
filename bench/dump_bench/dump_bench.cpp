// Speed of the screen dump: a full VGA screen dumped to a memory sink through the
// delivered Epson 8-pin and LaserJet 300 dpi records, side by side with netpbm's
// pbmtoepson and pbmtolj converting a PBM of the same picture. The dump runs in
// this process; a converter is a new process each time, so its start-up is taken
// out: it converts a PBM of the screen repeated kScreens times and a PBM of one
// row, and one screen's work is the difference divided by kScreens. The ratios
// of the dump to that work are printed at the end (goal: within 2x). Beside them,
// the LaserJet 300 dpi stream of the screen rendered to a Letter PDF (goal: under
// 50 ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ports/sim/sim_ports.h"
#include "platform/ports/ports.h"
#include "printdev/patterns.h"
#include "printdev/printdev.h"
#include "pagerender/page.h"
#include "pagerender/files/page_files.h"
#include "ratio_reporter.h"

extern char** environ;

namespace {

constexpr int kWidth = 640, kHeight = 480;
std::vector<uint8_t> screen;  // colours of a chart-like screen
std::vector<uint8_t> sink;    // the bytes a dump sent

void DrawScreen() {
  screen.assign(kWidth * kHeight, 1);  // blue background: blank in the print patterns
  auto fill = [](int x1, int y1, int x2, int y2, uint8_t c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) screen[y * kWidth + x] = c;
  };
  fill(0, 0, 639, 20, 7);                                      // menu bar
  for (int i = 0; i < 8; ++i) fill(8 + i * 79, 2, 78 + i * 79, 18, i == 2 ? 15 : 3);
  fill(40, 40, 600, 440, 0);                                   // chart area
  for (int x = 40; x <= 600; x += 40) fill(x, 40, x, 440, 8);  // grid
  for (int x = 40; x < 600; ++x) {
    const int y = 240 + ((x * 37) % 160) - 80;
    fill(x, y, x, y + 2, 14);                                  // price line
    fill(x, 300 + (x % 50), x, 302 + (x % 50), 10);
  }
  fill(0, 460, 639, 479, 12);                                  // status line
}

int ScreenPixel(int x, int y) { return screen[y * kWidth + x]; }
void SinkByte(uint8_t byte) { sink.push_back(byte); }

std::string TablePath() { return VELTRAND_PDT_PATH; }

constexpr int kScreens = 10;  // screens in the tall PBM
constexpr int kOneRow = 240;  // the screen row of the one-row PBM: through the chart

// A scratch directory of this run for the PBM files; main removes it.
const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::string d = (std::filesystem::temp_directory_path() / "dump-bench-XXXXXX").string();
    if (mkdtemp(d.data()) == nullptr) std::abort();
    return d;
  }();
  return dir;
}

// A PBM of `rows` screen rows as they print, from `first` on, wrapping round the
// screen: a dot is black where the pattern has ink. Returns its path.
std::string WritePbm(const std::string& name, int first, int rows) {
  const std::string path = ScratchDir() + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out << "P4\n" << kWidth << " " << rows << "\n";
  for (int r = 0; r < rows; ++r) {
    const int y = (first + r) % kHeight;
    for (int x = 0; x < kWidth; x += 8) {
      uint8_t byte = 0;
      for (int b = 0; b < 8; ++b) {
        const int c = screen[y * kWidth + x + b];
        if ((printdev::screenPatternTable[c][y & 7] >> (7 - b)) & 1) byte |= static_cast<uint8_t>(0x80 >> b);
      }
      out.put(static_cast<char>(byte));
    }
  }
  return path;
}

// Prints the screen through `record` into the sink; false when the table did not open.
bool DumpToSink(int record) {
  using namespace printdev;
  sink.clear();
  InitPrinterLibrary(ScreenPixel, patternSetDescending, patternSetAscending, "VOVO.PDT");
  SetDeviceTableName(TablePath());
  SetOutputFunction(SinkByte);
  if (!OpenPrinter("LPT1", record)) return false;
  SetPatternTable(screenPatternTable);
  DumpRegion(0, 0, kWidth - 1, kHeight - 1);
  ClosePrinter(1);
  return true;
}

void DumpThrough(benchmark::State& state, int record) {
  ports::Simulate("LPT1", 0x90);
  sink.reserve(1 << 20);
  for (auto _ : state) {
    if (!DumpToSink(record)) {
      state.SkipWithError("the printer table did not open");
      break;
    }
    benchmark::DoNotOptimize(sink.data());
  }
  state.counters["bytes"] = static_cast<double>(sink.size());
}

// The page the LaserJet 300 dpi record's stream of the screen prints, rendered and
// made a Letter PDF.
void BM_RenderLaserJet300Pdf(benchmark::State& state) {
  ports::Simulate("LPT1", 0x90);
  if (!DumpToSink(5)) return state.SkipWithError("the printer table did not open");
  const std::vector<uint8_t> stream = sink;
  const pagerender::Printer printer{pagerender::Language::Pcl, 300, 300};
  size_t bytes = 0;
  for (auto _ : state) {
    const auto pages = pagerender::RenderStream(stream.data(), stream.size(), printer, pagerender::Paper::Letter);
    const std::string pdf = pagerender::PagesPdf(pages, pagerender::Paper::Letter);
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pdf bytes"] = static_cast<double>(bytes);
}

// Runs the converter on a PBM of `rows` rows from screen row `first`, once an iteration.
void RunTool(benchmark::State& state, std::vector<std::string> args, int first, int rows) {
  args.push_back(WritePbm(args[0] + "-" + std::to_string(rows) + ".pbm", first, rows));
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("netpbm is not installed");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the converter failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

void BM_DumpEpson8Pin(benchmark::State& state) { DumpThrough(state, 1); }
void BM_DumpLaserJet300(benchmark::State& state) { DumpThrough(state, 5); }

const std::vector<std::string> epson = {"pbmtoepson", "-dpi=120"};
const std::vector<std::string> laserJet = {"pbmtolj", "-resolution", "300"};
void BM_PbmtoepsonScreens(benchmark::State& state) { RunTool(state, epson, 0, kScreens * kHeight); }
void BM_PbmtoepsonOneRow(benchmark::State& state) { RunTool(state, epson, kOneRow, 1); }
void BM_PbmtoljScreens(benchmark::State& state) { RunTool(state, laserJet, 0, kScreens * kHeight); }
void BM_PbmtoljOneRow(benchmark::State& state) { RunTool(state, laserJet, kOneRow, 1); }

BENCHMARK(BM_DumpEpson8Pin)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PbmtoepsonScreens)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PbmtoepsonOneRow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DumpLaserJet300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderLaserJet300Pdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PbmtoljScreens)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PbmtoljOneRow)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints what one screen costs the converter without its start-up, and the
// dump's ratio to it.
void PrintAgainst(const benchratio::Reporter& reporter, const char* dump, const char* tool, const std::string& name) {
  const double ours = reporter.Nanoseconds(dump);
  const double screens = reporter.Nanoseconds(name + "Screens"), oneRow = reporter.Nanoseconds(name + "OneRow");
  if (ours <= 0 || screens <= 0 || oneRow <= 0) return;
  const double work = (screens - oneRow) / kScreens;
  std::printf("%s: %.3f ms a run of one row (start-up), %.3f ms a screen without it\n", tool, oneRow / 1e6,
              work / 1e6);
  if (work <= 0) {
    std::printf("%s: its start-up hides its work on this machine; no ratio\n", tool);
    return;
  }
  benchratio::PrintRatio((std::string(dump) + " / " + tool + " without start-up").c_str(), ours, work, 2.0);
}

}  // namespace

int main(int argc, char** argv) {
  DrawScreen();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchratio::Reporter reporter(benchratio::Clock::real);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainst(reporter, "BM_DumpEpson8Pin", "pbmtoepson", "BM_Pbmtoepson");
  PrintAgainst(reporter, "BM_DumpLaserJet300", "pbmtolj", "BM_Pbmtolj");
  benchmark::Shutdown();
  ports::ResetSimulation();
  std::filesystem::remove_all(ScratchDir());
  return 0;
}
